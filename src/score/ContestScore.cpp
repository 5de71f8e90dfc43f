/*
 * Keeps running totals, overall and per band, as log lines come and go. A line is cut into facts,
 * the rules and the country file turn these into a share or nothing, and the dupe groups say which
 * share of a station counts before and after the change; only that difference reaches the points
 * and multipliers. Shares are worked out again on removal, not stored per line, so the setup may
 * change only through setUp, which counts everything afresh.
 */
#include "ContestScore.h"

#include "CallCountryPart.h"
#include "QsoLineLayout.h"

#include <algorithm>

namespace zelvik {

namespace {
// The date and time of a line as written; a short line gives what it reaches, with zeros after.
void putStamp(std::string_view line, std::array<char, kStampLength>& stamp) {
    const std::string_view date = cutColumns(line, columnsOf(LineField::Date));
    const std::string_view time = cutColumns(line, columnsOf(LineField::Time));
    stamp.fill(0);
    std::copy(date.begin(), date.end(), stamp.begin());
    std::copy(time.begin(), time.end(), stamp.begin() + columnsOf(LineField::Date).width());
}
} // namespace

ContestScore::Facts ContestScore::Facts::ofLine(std::string_view line) {
    return {QsoLineKey(line), cutField(line, LineField::ExchangeReceived), cutField(line, LineField::ExchangeSent),
            line};
}

// Codes outside the table share the one slot after the last band, so each line has a slot to be
// counted in.
std::size_t ContestScore::bandSlot(int band) {
    return bandAt(band) ? static_cast<std::size_t>(band) : kBands.size();
}

void ContestScore::setUp(ScoreSetup setup, const LogLineList& lines) {
    m_setup = std::move(setup);
    m_rules = contestRulesFor(m_setup.contestName);
    m_own = m_setup.countries ? m_setup.countries->locate(QsoLineKey::ofCall(m_setup.ownCall).call())
                              : std::nullopt;
    // The zone set by hand only corrects a known place: without a country for the own call, m_own
    // stays empty and no QSO brings a share.
    const std::optional<int> byHand = m_setup.ownItuZone.forCall(m_setup.ownCall);
    if (m_own && byHand)
        m_own->ituZone = *byHand;
    // Comes last, because clearing and counting both read m_rules and m_own.
    rebuild(lines);
}

void ContestScore::clear(std::size_t lines) {
    m_totals = {};
    m_bands = {};
    for (auto& band : m_multipliers)
        band.clear();
    // Only a score that can count a QSO fills the groups: without rules, a country file or the own
    // station's place every line is to be checked, and room for them would lie unused.
    m_groups.clear(countsShares() ? lines : 0);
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
    // Must stay the first test: it ensures that m_rules and m_own are set, and m_own is set only
    // from a country file, so m_setup.countries may be used below.
    if (!countsShares() || !m_rules->counts(facts.key.bandMode.band, facts.key.bandMode.mode))
        return std::nullopt;
    const ReceivedExchange exchange = m_rules->readExchange(facts.exchange);
    if (exchange.kind == ReceivedExchange::Kind::Invalid)
        return std::nullopt;
    const auto worked = m_setup.countries->locate(facts.key.call());
    if (!worked && countryPartOf(facts.key.call()).kind != CallCountryPart::Kind::NoCountry)
        return std::nullopt;
    // A copy, since the zone sent holds for this line alone; a sent zone of 0 leaves the own
    // station's zone as it is.
    CountryLocation own = *m_own;
    if (const int sent = m_rules->zoneSent(facts.exchangeSent))
        own.ituZone = sent;
    const std::optional<int> points = m_rules->points(own, worked ? &*worked : nullptr, exchange);
    QsoContribution share;
    putStamp(facts.line, share.stamp);
    // Points that cannot be told count as 0 and mark the QSO to be checked, yet it still joins its
    // dupe group and can bring its multiplier.
    share.points = static_cast<std::uint8_t>(points.value_or(0));
    share.pointsToCheck = !points;
    share.multiplier = m_rules->multiplier(exchange);
    return share;
}

// The band's counter reports whether this QSO changes the number of multipliers; further QSOs
// under the same key do not. Each band counts for itself, so one zone worked on two bands adds 2
// to the total.
void ContestScore::countMultiplier(MultiplierKey key, int band, int sign) {
    if (!m_multipliers[bandSlot(band)].count(key, sign))
        return;
    m_bands[bandSlot(band)].multipliers += sign;
    m_totals.multipliers += sign;
}

void ContestScore::count(const QsoContribution& qso, int band, int sign) {
    m_bands[bandSlot(band)].points += sign * qso.points;
    m_totals.points += sign * qso.points;
    m_bands[bandSlot(band)].toCheck += sign * qso.pointsToCheck;
    m_totals.toCheck += sign * qso.pointsToCheck;
    if (qso.multiplier != 0)
        countMultiplier(qso.multiplier, band, sign);
}

// Replaces the group's counting QSO. If a 3-point QSO counted and an earlier one with 1 point
// comes in, 3 points go out and 1 comes in, while the later QSO stays in the group as a dupe.
// Where both bring the same multiplier, it is taken out and put back, and the number ends
// unchanged.
void ContestScore::apply(const DupeGroups::Change& change, int band) {
    if (change.before == change.after)
        return;
    if (change.before)
        count(*change.before, band, -1);
    if (change.after)
        count(*change.after, band, +1);
    // Widened before multiplying, so the product is not limited to the range of int.
    m_totals.score = std::int64_t{m_totals.points} * m_totals.multipliers;
}

void ContestScore::add(std::string_view line) {
    const Facts facts = Facts::ofLine(line);
    countIn(facts, contributionOf(facts));
}

void ContestScore::countWithoutShare(int band) {
    ++m_totals.qsos;
    ++m_bands[bandSlot(band)].qsos;
    if (!m_rules)
        return;
    ++m_totals.toCheck;
    ++m_bands[bandSlot(band)].toCheck;
}

void ContestScore::countIn(const Facts& facts, const std::optional<QsoContribution>& qso) {
    if (!qso) {
        countWithoutShare(facts.band());
        return;
    }
    ++m_totals.qsos;
    ++m_bands[bandSlot(facts.band())].qsos;
    const DupeGroups::Change change = m_groups.add(facts.key.call(), facts.key.bandMode, *qso);
    // A group that already had a QSO gains one dupe, whichever of the two now counts.
    m_totals.dupes += change.before.has_value();
    m_bands[bandSlot(facts.band())].dupes += change.before.has_value();
    apply(change, facts.band());
}

// Mirrors the counting in step by step. The line must be one that was added, with the same text
// and under the present setup, or the share worked out here differs from the one counted and the
// totals drift.
void ContestScore::remove(std::string_view line) {
    const Facts facts = Facts::ofLine(line);
    --m_totals.qsos;
    --m_bands[bandSlot(facts.band())].qsos;
    if (!m_rules)
        return;
    const auto qso = contributionOf(facts);
    if (!qso) {
        --m_totals.toCheck;
        --m_bands[bandSlot(facts.band())].toCheck;
        return;
    }
    const DupeGroups::Change change = m_groups.remove(facts.key.call(), facts.key.bandMode, *qso);
    // If a QSO is left in the group, one dupe fewer remains, even when the line removed was the
    // one that counted and another takes its place.
    m_totals.dupes -= change.after.has_value();
    m_bands[bandSlot(facts.band())].dupes -= change.after.has_value();
    apply(change, facts.band());
}

// A dupe, a QSO to check and one whose multiplier the band has already bring nothing new.
TypedQsoShare ContestScore::shareOf(const TypedQso& typed) const {
    const Facts facts{QsoLineKey::ofCall(typed.call, {typed.band, typed.mode}), typed.exchangeReceived,
                      typed.exchangeSent, {}};
    const auto qso = contributionOf(facts);
    // Any logged QSO in the group makes the typed one a dupe; its time is not compared, and its
    // stamp is unused.
    if (!qso || m_groups.has(facts.key.call(), facts.key.bandMode))
        return {};
    return {qso->points, qso->multiplier != 0 && !m_multipliers[bandSlot(typed.band)].has(qso->multiplier)};
}

bool ContestScore::operator==(const ContestScore& other) const {
    return m_rules == other.m_rules && m_own == other.m_own && m_totals == other.m_totals &&
           m_bands == other.m_bands && m_multipliers == other.m_multipliers;
}

} // namespace zelvik
