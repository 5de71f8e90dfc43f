#include "ContestScore.h"

#include "CallCountryPart.h"
#include "ContestScoreFiller.h"
#include "QsoLineLayout.h"

#include <algorithm>
#include <cstring>

namespace zelvik {

namespace {
// A whole line, the usual one, gives its date and time in two copies of a known length; a short line gives
// what it reaches, with zeros after.
void putStamp(std::string_view line, std::array<char, kStampLength>& stamp) {
    constexpr LineColumns date = columnsOf(LineField::Date);
    constexpr LineColumns time = columnsOf(LineField::Time);
    if (line.size() >= time.last) {
        std::memcpy(stamp.data(), line.data() + date.first - 1, date.width());
        std::memcpy(stamp.data() + date.width(), line.data() + time.first - 1, time.width());
        return;
    }
    stamp.fill(0);
    const std::string_view dateText = cutColumns(line, date);
    const std::string_view timeText = cutColumns(line, time);
    std::copy(dateText.begin(), dateText.end(), stamp.begin());
    std::copy(timeText.begin(), timeText.end(), stamp.begin() + date.width());
}
} // namespace

ContestScore::Facts ContestScore::Facts::ofLine(std::string_view line, const QsoLineKey& key) {
    return {DupeGroups::Key(key),
            key.bandMode.band,
            key.bandMode.mode,
            cutField(line, LineField::ExchangeReceived),
            cutField(line, LineField::ExchangeSent),
            line};
}

std::size_t ContestScore::bandSlot(int band) {
    return bandAt(band) ? static_cast<std::size_t>(band) : kBands.size();
}

void ContestScore::setUp(ScoreSetup setup, const LogLineList& lines) {
    m_setup = std::move(setup);
    m_rules = contestRulesFor(m_setup.contestName);
    m_own = m_setup.countries ? m_setup.countries->locate(QsoLineKey::ofCall(m_setup.ownCall).call())
                              : std::nullopt;
    const std::optional<int> byHand = m_setup.ownItuZone.forCall(m_setup.ownCall);
    if (m_own && byHand)
        m_own->ituZone = *byHand;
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
    ContestScoreFiller filler(*this, lines.size());
    for (const std::string_view line : lines)
        filler.add(line, QsoLineKey(line));
    filler.finish();
}

const BandScore& ContestScore::onBand(int band) const {
    return m_bands[bandSlot(band)];
}

// The checks that read no table come first: the country file is asked last. The share is made in the
// place it is returned to: a copy would read back as a whole the bytes of the date and time just written
// piece by piece, which waits until they have all left for the cache.
std::optional<QsoContribution> ContestScore::contributionOf(const Facts& facts) const {
    std::optional<QsoContribution> qso;
    if (!countsShares() || !m_rules->counts(facts.band, facts.mode))
        return qso;
    const ReceivedExchange exchange = m_rules->readExchange(facts.exchange);
    if (exchange.kind == ReceivedExchange::Kind::Invalid)
        return qso;
    const auto worked = m_setup.countries->locate(facts.key.text());
    if (!worked && countryPartOf(facts.key.text()).kind != CallCountryPart::Kind::NoCountry)
        return qso;
    CountryLocation own = *m_own;
    if (const int sent = m_rules->zoneSent(facts.exchangeSent))
        own.ituZone = sent;
    const std::optional<int> points = m_rules->points(own, worked ? &*worked : nullptr, exchange);
    QsoContribution& share = qso.emplace();
    putStamp(facts.line, share.stamp);
    share.points = static_cast<std::uint8_t>(points.value_or(0));
    share.pointsToCheck = !points;
    share.multiplier = m_rules->multiplier(exchange);
    return qso;
}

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

void ContestScore::apply(const DupeGroups::Change& change, int band) {
    if (change.before == change.after)
        return;
    if (change.before)
        count(*change.before, band, -1);
    if (change.after)
        count(*change.after, band, +1);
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
        countWithoutShare(facts.band);
        return;
    }
    ++m_totals.qsos;
    ++m_bands[bandSlot(facts.band)].qsos;
    const DupeGroups::Change change = m_groups.add(facts.key, *qso);
    m_totals.dupes += change.before.has_value();
    m_bands[bandSlot(facts.band)].dupes += change.before.has_value();
    apply(change, facts.band);
}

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

// A dupe, a QSO to check and one whose multiplier the band has already bring nothing new.
TypedQsoShare ContestScore::shareOf(const TypedQso& typed) const {
    const Facts facts{DupeGroups::Key(QsoLineKey::ofCall(typed.call, {typed.band, typed.mode})),
                      typed.band,
                      typed.mode,
                      typed.exchangeReceived,
                      typed.exchangeSent,
                      {}};
    const auto qso = contributionOf(facts);
    if (!qso || m_groups.has(facts.key))
        return {};
    return {qso->points, qso->multiplier != 0 && !m_multipliers[bandSlot(typed.band)].has(qso->multiplier)};
}

bool ContestScore::operator==(const ContestScore& other) const {
    return m_rules == other.m_rules && m_own == other.m_own && m_totals == other.m_totals &&
           m_bands == other.m_bands && m_multipliers == other.m_multipliers;
}

} // namespace zelvik
