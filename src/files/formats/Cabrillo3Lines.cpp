#include "Cabrillo3Lines.h"

#include "Cabrillo3QsoLine.h"
#include "TextRules.h"

#include <algorithm>
#include <optional>

namespace zelvik {

namespace {
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
constexpr std::string_view kStartTag = "START-OF-LOG";
constexpr std::string_view kVersion = "3.0";

std::string_view withoutByteOrderMark(std::string_view line) {
    if (line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    return line;
}

// Views into the line, which every tagged line of a file is read through.
struct TaggedLine {
    std::string_view tag;   // without the blanks around it, in small or capital letters as the file has it
    std::string_view value; // without the blanks at its ends
};

// The text before the line's first colon and the text after it; nothing for a line without a colon.
std::optional<TaggedLine> taggedLine(std::string_view line) {
    line = withoutByteOrderMark(line);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return TaggedLine{trimmedControl(line.substr(0, colon)), trimmedControl(line.substr(colon + 1))};
}

// The address lines in the order the file's ADDRESS lines fill them.
constexpr std::string CabrilloHeader::*kAddressLines[] = {
    &CabrilloHeader::AddressLine1,
    &CabrilloHeader::AddressLine2,
    &CabrilloHeader::AddressLine3,
};

void appendAfter(std::string& text, std::string_view separator, std::string_view value) {
    if (value.empty())
        return;
    if (!text.empty())
        text += separator;
    text += value;
}
} // namespace

bool blankLine(std::string_view line) {
    line = withoutByteOrderMark(line);
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

bool opensCabrillo3(std::string_view firstLine) {
    const auto line = taggedLine(firstLine);
    return line && equalUpperAscii(line->tag, kStartTag) && line->value == kVersion;
}

Cabrillo3Lines::Cabrillo3Lines(CabrilloContent& content) : m_content(content) {
    CabrilloHeader& header = m_content.header;
    const bool locked = header.OwnCallLocked;
    header = CabrilloHeader{};
    header.OwnCallLocked = locked;
    m_content.entryOwnCall.emplace();
}

struct Cabrillo3Lines::TagRow {
    std::string_view tag;
    std::string CabrilloHeader::*field; // the field the value goes to as it stands, or
    Store store;                        // what is done with it
};

const Cabrillo3Lines::TagRow* Cabrillo3Lines::rowOf(std::string_view tag) {
    static constexpr TagRow rows[] = {
        // Nearly every line of a log is a QSO line: its row comes first.
        {"QSO", nullptr, &Cabrillo3Lines::qso},
        {"START-OF-LOG", nullptr, &Cabrillo3Lines::fixedLine},
        {"END-OF-LOG", nullptr, &Cabrillo3Lines::fixedLine},
        {"CALLSIGN", nullptr, &Cabrillo3Lines::ownCall},
        {"CONTEST", &CabrilloHeader::ContestName, nullptr},
        {"CATEGORY", &CabrilloHeader::Category, nullptr},
        {"NAME", &CabrilloHeader::OperatorName, nullptr},
        {"EMAIL", &CabrilloHeader::Email, nullptr},
        {"CLAIMED-SCORE", &CabrilloHeader::ClaimedScore, nullptr},
        {"ADDRESS", nullptr, &Cabrillo3Lines::address},
        {"OPERATORS", nullptr, &Cabrillo3Lines::operators},
        {"SOAPBOX", nullptr, &Cabrillo3Lines::soapbox},
        // A QSO the file's own program left out of the log.
        {"X-QSO", nullptr, &Cabrillo3Lines::leftOutQso},
    };
    const auto row = std::find_if(std::begin(rows), std::end(rows),
                                  [tag](const TagRow& r) { return equalUpperAscii(tag, r.tag); });
    return row == std::end(rows) ? nullptr : row;
}

void Cabrillo3Lines::line(std::string_view line) {
    // Blank lines stand between the parts of many files; they hold nothing to take or to count.
    if (blankLine(line))
        return;
    const auto tagged = taggedLine(line);
    if (!tagged) {
        ++m_content.ignoredHeaderLines;
        return;
    }
    if (const TagRow* row = rowOf(tagged->tag)) {
        if (row->field)
            m_content.header.*(row->field) = tagged->value;
        else
            (this->*(row->store))(tagged->value);
        return;
    }
    if (!category(tagged->tag, tagged->value))
        ++m_content.ignoredHeaderLines;
}

void Cabrillo3Lines::finish() {
    std::vector<std::string>& soapbox = m_content.header.Soapbox;
    while (!soapbox.empty() && soapbox.back().empty())
        soapbox.pop_back();
    std::string category;
    for (const std::string& value : m_category)
        appendAfter(category, " ", value);
    if (!category.empty())
        m_content.header.Category = upperAscii(category);
}

void Cabrillo3Lines::ownCall(std::string_view value) {
    m_content.header.OwnCall = upperAscii(value);
    m_content.entryOwnCall = m_content.header.OwnCall;
}

void Cabrillo3Lines::address(std::string_view value) {
    const std::size_t n = static_cast<std::size_t>(m_addressLines++);
    if (n < std::size(kAddressLines))
        m_content.header.*kAddressLines[n] = value;
    else
        appendAfter(m_content.header.AddressLine3, ", ", value);
}

void Cabrillo3Lines::operators(std::string_view value) {
    appendAfter(m_content.header.Operators, " ", value);
}

void Cabrillo3Lines::soapbox(std::string_view value) {
    m_content.header.Soapbox.emplace_back(value);
}

void Cabrillo3Lines::qso(std::string_view value) {
    if (const auto line = m_qsoLine.lineOf(value))
        m_content.qsoLines.emplace_back(*line);
    else
        ++m_content.skippedQsoLines;
}

void Cabrillo3Lines::leftOutQso(std::string_view) {
    ++m_content.skippedQsoLines;
}

void Cabrillo3Lines::fixedLine(std::string_view) {}

bool Cabrillo3Lines::category(std::string_view tag, std::string_view value) {
    const auto at =
        std::find_if(kCabrillo3CategoryLists.begin(), kCabrillo3CategoryLists.end(),
                     [tag](const Cabrillo3CategoryList& list) { return equalUpperAscii(tag, list.tag); });
    if (at == kCabrillo3CategoryLists.end())
        return false;
    m_category[static_cast<std::size_t>(at - kCabrillo3CategoryLists.begin())] = value;
    return true;
}

} // namespace zelvik
