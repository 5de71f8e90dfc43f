/*
 * Keeps a contest's running score: totals, figures for each band, and how many counted QSOs hold
 * each multiplier on a band. A line is read into Facts, contributionOf works out what it would
 * bring, and the dupe groups answer with what the QSO's group counted before and counts after. The
 * figures then move by that difference, so one added or removed line needs no recount. The rules
 * and the own location decide each contribution, so setUp finds both first and then counts the
 * whole log again.
 */
#include "ContestScore.h"

#include "QsoLineLayout.h"

#include <algorithm>

namespace zelvik {

namespace {
bool isBlank(char c) {
    // Without the cast, where char is signed, bytes from 0x80 up, such as Windows-1250's Polish
    // letters, would be negative and count as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The call's field as the dupe index compares calls: in capitals, without the blanks at its ends.
struct CallText {
    std::array<char, kCallKeyLength> text{};
    std::size_t length = 0;

    explicit CallText(std::string_view call) {
        call = trimmed(call.substr(0, std::min(call.size(), kCallKeyLength)));
        for (const char c : call)
            text[length++] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    std::string_view view() const { return {text.data(), length}; }
};

std::array<char, kStampLength> stampOf(std::string_view line) {
    std::array<char, kStampLength> stamp{};
    const std::string_view date = cutField(line, LineField::Date);
    const std::string_view time = cutField(line, LineField::Time);
    std::copy(date.begin(), date.end(), stamp.begin());
    std::copy(time.begin(), time.end(), stamp.begin() + columnsOf(LineField::Date).width());
    return stamp;
}
} // namespace

// What the score reads of one QSO.
struct ContestScore::Facts {
    DupeGroups::Key key;
    int band;
    int mode;
    // A view into the line, so Facts must not outlive it.
    std::string_view exchange;
    std::array<char, kStampLength> stamp{};

    static Facts ofLine(std::string_view line) {
        const int band = bandIndexOfCode(cutPart(line, LinePart::BandCode)).value_or(-1);
        const int mode = modeIndexOfLetters(cutPart(line, LinePart::ModeLetters)).value_or(-1);
        return {DupeGroups::Key(CallText(cutField(line, LineField::WorkedCall)).view(), band, mode), band,
                mode, cutField(line, LineField::ExchangeReceived), stampOf(line)};
    }
};

// Bands outside the table, -1 among them, share one more slot behind the table's own.
std::size_t ContestScore::bandSlot(int band) {
    return bandAt(band) ? static_cast<std::size_t>(band) : kBands.size();
}

void ContestScore::setUp(ScoreSetup setup, const LogLineList& lines) {
    m_setup = std::move(setup);
    m_rules = contestRulesFor(m_setup.contestName);
    // No country data, or no location found for the own call, leaves m_own empty, and then no QSO
    // scores.
    m_own = m_setup.countries ? m_setup.countries->locate(CallText(m_setup.ownCall).view()) : std::nullopt;
    if (m_own && m_setup.ownItuZone)
        m_own->ituZone = *m_setup.ownItuZone;
    rebuild(lines);
}

void ContestScore::clear(std::size_t lines) {
    m_totals = {};
    m_bands = {};
    for (auto& band : m_multipliers)
        band.clear();
    // Without rules add returns before it reaches the groups, so they need no room.
    m_groups.clear(m_rules ? lines : 0);
}

void ContestScore::rebuild(const LogLineList& lines) {
    clear(lines.size());
    for (const std::string_view line : lines)
        add(line);
}

const BandScore& ContestScore::onBand(int band) const {
    return m_bands[bandSlot(band)];
}

// The checks that read no table come first: the country file is asked last.
std::optional<QsoContribution> ContestScore::contributionOf(const Facts& facts) const {
    if (!m_rules || !m_own || !m_rules->counts(facts.band, facts.mode))
        return std::nullopt;
    const ReceivedExchange exchange = m_rules->readExchange(facts.exchange);
    if (exchange.kind == ReceivedExchange::Kind::Invalid)
        return std::nullopt;
    const auto worked = m_setup.countries->locate(facts.key.text());
    if (!worked)
        return std::nullopt;
    // The cast keeps eight bits, so a rule's points must stay within 0..255.
    return QsoContribution{facts.stamp, static_cast<std::uint8_t>(m_rules->points(*m_own, *worked, exchange)),
                           m_rules->multiplier(exchange)};
}

// Only the first and the last QSO with a key move the multiplier figures. Adding two and removing
// both takes the count through 1, 2, 1, 0: the first step gives +1, the last -1, and the two
// between return early.
void ContestScore::countMultiplier(MultiplierKey key, int band, int sign) {
    auto& counts = m_multipliers[bandSlot(band)];
    const auto [at, added] = counts.try_emplace(key, 0);
    at->second += sign;
    if (!added && at->second != 0)
        return;
    // A key at zero must go, because isNewMultiplier asks only whether the key is there.
    if (at->second == 0)
        counts.erase(at);
    m_bands[bandSlot(band)].multipliers += sign;
    m_totals.multipliers += sign;
}

void ContestScore::count(const QsoContribution& qso, int band, int sign) {
    m_bands[bandSlot(band)].points += sign * qso.points;
    m_totals.points += sign * qso.points;
    if (qso.multiplier != 0)
        countMultiplier(qso.multiplier, band, sign);
}

void ContestScore::apply(const DupeGroups::Change& change, int band) {
    if (change.before == change.after)
        return;
    if (change.before)
        count(*change.before, band, -1);
    if (change.after)
        count(*change.after, band, +1);
    // Both factors run over all bands: 100 points and 12 multipliers make 1200. Widened before
    // multiplying, so that a large product fits.
    m_totals.score = std::int64_t{m_totals.points} * m_totals.multipliers;
}

void ContestScore::add(std::string_view line) {
    const Facts facts = Facts::ofLine(line);
    ++m_totals.qsos;
    ++m_bands[bandSlot(facts.band)].qsos;
    if (!m_rules)
        return;
    const auto qso = contributionOf(facts);
    if (!qso) {
        ++m_totals.toCheck;
        ++m_bands[bandSlot(facts.band)].toCheck;
        return;
    }
    const DupeGroups::Change change = m_groups.add(facts.key, *qso);
    // Whichever QSO the group counts now, one that had a counted QSO before gains a dupe: three
    // QSOs of a group make two dupes.
    m_totals.dupes += change.before.has_value();
    m_bands[bandSlot(facts.band)].dupes += change.before.has_value();
    apply(change, facts.band);
}

// Works out the contribution anew, so the line must read as it did when added, under the same
// setup, or other figures would go down than went up.
void ContestScore::remove(std::string_view line) {
    const Facts facts = Facts::ofLine(line);
    --m_totals.qsos;
    --m_bands[bandSlot(facts.band)].qsos;
    if (!m_rules)
        return;
    const auto qso = contributionOf(facts);
    if (!qso) {
        --m_totals.toCheck;
        --m_bands[bandSlot(facts.band)].toCheck;
        return;
    }
    const DupeGroups::Change change = m_groups.remove(facts.key, *qso);
    m_totals.dupes -= change.after.has_value();
    m_bands[bandSlot(facts.band)].dupes -= change.after.has_value();
    apply(change, facts.band);
}

int ContestScore::pointsFor(std::string_view call, int band, int mode, std::string_view exchange) const {
    const Facts facts{DupeGroups::Key(CallText(call).view(), band, mode), band, mode, exchange};
    const auto qso = contributionOf(facts);
    return qso && !m_groups.has(facts.key) ? qso->points : 0;
}

// The mode is not asked for, since multipliers are kept by band alone.
bool ContestScore::isNewMultiplier(int band, std::string_view exchange) const {
    if (!m_rules || !bandAt(band) || !m_rules->bands[std::size_t(band)])
        return false;
    const ReceivedExchange read = m_rules->readExchange(exchange);
    const MultiplierKey key = read.kind == ReceivedExchange::Kind::Invalid ? 0 : m_rules->multiplier(read);
    return key != 0 && !m_multipliers[bandSlot(band)].contains(key);
}

// The dupe groups are left out, so scores that compare equal can still differ in them.
bool ContestScore::operator==(const ContestScore& other) const {
    return m_rules == other.m_rules && m_own == other.m_own && m_totals == other.m_totals &&
           m_bands == other.m_bands && m_multipliers == other.m_multipliers;
}

} // namespace zelvik
