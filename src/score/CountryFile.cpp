#include "CountryFile.h"

#include "CallCountryPart.h"
#include "ItuZones.h"
#include "Messages.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zelvik {

namespace {
using ErrorKind = CountryFileError::Kind;

constexpr std::array<std::string_view, 7> kContinentCodes{"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
// The fields of an entity's line, each ended by ':'.
constexpr std::size_t kEntityFields = 8;
constexpr std::size_t kLongestCall = 32;

// Blanks between the country file's items: spaces, tabs and line ends.
bool isFileBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmedItem(std::string_view text) {
    while (!text.empty() && isFileBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isFileBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isCallCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
}

bool isCall(std::string_view text) {
    return !text.empty() && text.size() <= kLongestCall &&
           std::all_of(text.begin(), text.end(), isCallCharacter);
}

std::optional<int> numberIn(std::string_view text, int least, int most) {
    text = trimmedItem(text);
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() || value < least ||
        value > most)
        return std::nullopt;
    return value;
}

// Latitude, longitude and UTC offset: read by no rule here, but a number all the same.
bool isDecimal(std::string_view text) {
    text = trimmedItem(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    const auto decimal = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    return !text.empty() && std::all_of(text.begin(), text.end(), decimal);
}

bool isName(std::string_view text) {
    const auto printable = [](char c) { return c >= ' ' && c <= '~'; };
    return !text.empty() && std::all_of(text.begin(), text.end(), printable);
}
} // namespace

const char* countryFileFaultReason(CountryFileError::Kind kind) {
    static constexpr std::array<const char*, 4> kReasons{
        msg::kCountryFileNoEntities, msg::kCountryFileBadEntity, msg::kCountryFileBadPrefix,
        msg::kCountryFileUnterminated};
    return kReasons[static_cast<std::size_t>(kind)];
}

std::optional<Continent> continentOfCode(std::string_view code) {
    const auto found = std::find(kContinentCodes.begin(), kContinentCodes.end(), code);
    if (found == kContinentCodes.end())
        return std::nullopt;
    return static_cast<Continent>(found - kContinentCodes.begin());
}

// Reads the text entity after entity. An entity's prefixes are gathered apart and taken into the tables
// only when its ';' is reached, so that a fault leaves the tables as the last whole entity left them.
class CountryFile::Reader {
public:
    explicit Reader(CountryFile& file) : m_file(file), m_text(file.m_text) {}

    void readAll() {
        // About one prefix or call in fifteen bytes of a real file.
        m_file.m_exactCalls.reserve(m_text.size() / 20);
        m_file.m_prefixes.reserve(m_text.size() / 40);
        while (skipBlanks(), m_at < m_text.size())
            if (!readEntity())
                return;
        if (m_file.m_entities.empty())
            fail(ErrorKind::NoEntities);
    }

private:
    struct Entry {
        std::string_view text;
        bool exact;
        Place place;
    };

    void skipBlanks() {
        while (m_at < m_text.size() && isFileBlank(m_text[m_at]))
            countLine(m_text[m_at++]);
    }
    void countLine(char c) { m_line += c == '\n'; }
    void toEnd() {
        while (m_at < m_text.size())
            countLine(m_text[m_at++]);
    }
    bool fail(ErrorKind kind) {
        m_file.m_error = CountryFileError{kind, m_line};
        return false;
    }

    // The entity's line: eight fields on one line, each ended by ':'.
    bool readEntity() {
        std::array<std::string_view, kEntityFields> fields;
        for (std::string_view& field : fields) {
            const std::size_t end = m_text.find_first_of(":\n;", m_at);
            if (end == std::string_view::npos)
                return toEnd(), fail(ErrorKind::Unterminated);
            if (m_text[end] != ':')
                return fail(ErrorKind::BadEntityLine);
            field = m_text.substr(m_at, end - m_at);
            m_at = end + 1;
        }
        const std::string_view name = trimmedItem(fields[0]);
        const auto cq = numberIn(fields[1], 1, 40);
        const auto itu = numberIn(fields[2], kFirstItuZone, kLastItuZone);
        const auto continent = continentOfCode(trimmedItem(fields[3]));
        // The primary prefix is a name rather than a prefix (3D2/c for Conway Reef; a '*' before a WAE-only
        // entity's): no look-up reads it.
        const std::string_view primary = trimmedItem(fields[7]);
        if (!isName(name) || !cq || !itu || !continent || !isDecimal(fields[4]) || !isDecimal(fields[5]) ||
            !isDecimal(fields[6]) || !isName(primary))
            return fail(ErrorKind::BadEntityLine);
        const auto entity = static_cast<std::uint16_t>(m_file.m_entities.size());
        if (entity == UINT16_MAX)
            return fail(ErrorKind::BadEntityLine);
        const Place place{entity, std::uint8_t(*cq), std::uint8_t(*itu), *continent};
        if (!readPrefixes(place))
            return false;
        m_file.m_entities.push_back({name, place.cqZone, place.ituZone, place.continent});
        takeEntries();
        return true;
    }

    bool readPrefixes(const Place& entity) {
        m_entries.clear();
        while (true) {
            const std::size_t end = m_text.find_first_of(",;", m_at);
            if (end == std::string_view::npos)
                return toEnd(), fail(ErrorKind::Unterminated);
            skipBlanks();
            const std::string_view item = trimmedItem(m_text.substr(m_at, end - m_at));
            for (; m_at <= end; ++m_at)
                countLine(m_text[m_at]);
            if (!readEntry(item, entity))
                return fail(ErrorKind::BadPrefix);
            if (m_text[end] == ';')
                return true;
        }
    }

    // A prefix or "=CALL", then its overrides, each in its own brackets.
    bool readEntry(std::string_view item, Place place) {
        Entry entry{{}, !item.empty() && item.front() == '=', place};
        if (entry.exact)
            item.remove_prefix(1);
        const std::size_t overrides = std::min(item.find_first_of("([<{~"), item.size());
        entry.text = item.substr(0, overrides);
        if (!isCall(entry.text))
            return false;
        item.remove_prefix(overrides);
        while (!item.empty())
            if (!readOverride(item, entry.place))
                return false;
        m_entries.push_back(entry);
        return true;
    }

    static bool readOverride(std::string_view& item, Place& place) {
        static constexpr std::string_view kOpen = "([<{~";
        static constexpr std::string_view kClose = ")]>}~";
        const std::size_t kind = kOpen.find(item.front());
        const std::size_t close = kind == std::string_view::npos ? kind : item.find(kClose[kind], 1);
        if (close == std::string_view::npos)
            return false;
        const std::string_view inside = item.substr(1, close - 1);
        item.remove_prefix(close + 1);
        switch (kOpen[kind]) {
        case '(':
            return setZone(place.cqZone, numberIn(inside, 1, 40));
        case '[':
            return setZone(place.ituZone, numberIn(inside, kFirstItuZone, kLastItuZone));
        case '{': {
            const auto continent = continentOfCode(inside);
            if (continent)
                place.continent = *continent;
            return continent.has_value();
        }
        default: // position and UTC offset: no rule reads them
            return true;
        }
    }

    static bool setZone(std::uint8_t& zone, std::optional<int> value) {
        if (value)
            zone = static_cast<std::uint8_t>(*value);
        return value.has_value();
    }

    void takeEntries() {
        for (const Entry& entry : m_entries) {
            const auto place = static_cast<std::uint32_t>(m_file.m_places.size());
            PlaceTable& table = entry.exact ? m_file.m_exactCalls : m_file.m_prefixes;
            if (!table.emplace(entry.text, place).second)
                continue;
            m_file.m_places.push_back(entry.place);
            if (!entry.exact && entry.text.size() >= 2) {
                std::uint8_t& longest = m_file.m_longestFrom[startOf(entry.text[0], entry.text[1])];
                longest = std::max(longest, static_cast<std::uint8_t>(entry.text.size()));
            }
        }
    }

    CountryFile& m_file;
    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
    std::vector<Entry> m_entries;
};

CountryFile::CountryFile(std::string text) : m_text(std::move(text)) {
    Reader(*this).readAll();
}

const CountryFile::Place* CountryFile::find(const PlaceTable& table, std::string_view text) const {
    const auto found = table.find(text);
    return found == table.end() ? nullptr : &m_places[found->second];
}

std::optional<CountryLocation> CountryFile::locationOf(const Place& place) const {
    return CountryLocation{m_entities[place.entity].name, place.cqZone, place.ituZone, place.continent};
}

std::size_t CountryFile::startOf(char first, char second) {
    const auto code = [](char c) -> std::size_t {
        if (c >= 'A' && c <= 'Z')
            return std::size_t(c - 'A');
        if (c >= '0' && c <= '9')
            return std::size_t(c - '0') + 26;
        return kStartCodes - 1;
    };
    return code(first) * kStartCodes + code(second);
}

const CountryFile::Place* CountryFile::longestPrefixOf(std::string_view part) const {
    const std::size_t longestFrom =
        part.size() < 2 ? 1 : std::max<std::size_t>(1, m_longestFrom[startOf(part[0], part[1])]);
    for (std::size_t length = std::min(part.size(), longestFrom); length > 0; --length)
        if (const Place* place = find(m_prefixes, part.substr(0, length)))
            return place;
    return nullptr;
}

// A part beside a call names the country when the file lists it as a prefix, alone or with a call area
// digit after it (DL, KH6, W6, JA1); any other part (W1ABC/YOTA: "YO" is listed, "YOTA" is not) is a word
// of the station's own and the call counts.
bool CountryFile::isListedPrefix(std::string_view part) const {
    if (m_prefixes.contains(part))
        return true;
    return part.size() > 1 && part.back() >= '0' && part.back() <= '9' &&
           m_prefixes.contains(part.substr(0, part.size() - 1));
}

std::optional<CountryLocation> CountryFile::locate(std::string_view call) const {
    if (call.empty() || call.size() > kLongestCall)
        return std::nullopt;
    std::array<char, kLongestCall> buffer;
    for (std::size_t i = 0; i < call.size(); ++i)
        buffer[i] = call[i] >= 'a' && call[i] <= 'z' ? char(call[i] - 'a' + 'A') : call[i];
    const std::string_view upper(buffer.data(), call.size());
    if (const Place* place = find(m_exactCalls, upper))
        return locationOf(*place);
    const CallCountryPart part = countryPartOf(upper);
    if (part.kind == CallCountryPart::Kind::NoCountry)
        return std::nullopt;
    if (part.kind == CallCountryPart::Kind::Prefix && isListedPrefix(part.part))
        if (const Place* place = longestPrefixOf(part.part))
            return locationOf(*place);
    // The call area written after the call (UA9ABC/3 works from European Russia) wherever the file knows
    // the call in that area; the call at home otherwise.
    if (part.area) {
        std::array<char, kLongestCall> moved;
        if (const Place* place =
                longestPrefixOf(callInArea(part.call, part.area, moved.data(), moved.size())))
            return locationOf(*place);
    }
    // A call left over from a longer one (SP9XYZ/P) may be an exact call of its own.
    if (part.call.size() < upper.size())
        if (const Place* place = find(m_exactCalls, part.call))
            return locationOf(*place);
    if (const Place* place = longestPrefixOf(part.call))
        return locationOf(*place);
    return std::nullopt;
}

} // namespace zelvik
