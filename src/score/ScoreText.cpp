/*
 * Turns a contest score into text for the operator: a one-line summary, a hint for the QSO being
 * typed, and a table by band. The summary and the hint first check that the contest has rules and
 * that nothing needed for counting is missing. The table gathers its rows as numbers first,
 * because column widths depend on all of them.
 */
#include "ScoreText.h"

#include "BandModeTables.h"
#include "Messages.h"

#include <array>
#include <vector>

namespace zelvik {

namespace {
// Why a contest with rules counts no points: nothing places the calls, or the own station.
const char* scoreMissing(const ContestScore& score) {
    // Checked first, so that without a country file the operator is told of the file and not of
    // the own place.
    if (!score.setup().countries)
        return msg::kScoreNoCountryFile;
    if (!score.ownLocation())
        return msg::kScoreOwnPlaceUnknown;
    return nullptr;
}

// The numbers stand in the order of the headings after the band's, so number c belongs to column c
// + 1.
struct TableRow {
    std::string band;
    std::array<std::int64_t, 6> numbers; // QSOs, points, multipliers, score, dupes, to check
};

// The band's score is worked out here in 64 bits: 120 points with 15 multipliers give 1800.
TableRow rowOf(std::string band, const BandScore& counts) {
    return {std::move(band),
            {counts.qsos, counts.points, counts.multipliers, std::int64_t{counts.points} * counts.multipliers,
             counts.dupes, counts.toCheck}};
}

// Each column as wide as its widest cell, the band's left-aligned, the numbers right-aligned.
std::string tableText(const std::vector<TableRow>& rows, const std::array<const char*, 7>& names) {
    // Widths start from the headings and grow with the rows; they count bytes, so columns line up
    // where a character takes one byte.
    std::array<std::size_t, 7> widths{};
    for (std::size_t c = 0; c < names.size(); ++c)
        widths[c] = std::string_view(names[c]).size();
    for (const TableRow& row : rows) {
        widths[0] = std::max(widths[0], row.band.size());
        for (std::size_t c = 0; c < row.numbers.size(); ++c)
            widths[c + 1] = std::max(widths[c + 1], std::to_string(row.numbers[c]).size());
    }
    const auto cell = [&](std::string text, std::size_t column) {
        // The subtraction is unsigned and would wrap for a text wider than its column; the pass
        // above has measured every cell, so none is.
        const std::string fill(widths[column] - text.size(), ' ');
        return column == 0 ? text + fill : "  " + fill + text;
    };
    std::string text;
    for (std::size_t c = 0; c < names.size(); ++c)
        text += cell(names[c], c);
    text += '\n';
    for (const TableRow& row : rows) {
        text += cell(row.band, 0);
        for (std::size_t c = 0; c < row.numbers.size(); ++c)
            text += cell(std::to_string(row.numbers[c]), c + 1);
        text += '\n';
    }
    return text;
}
} // namespace

std::string scoreLineText(const ContestScore& score) {
    if (!score.rules())
        return msg::kScoreNoRules;
    if (const char* missing = scoreMissing(score))
        return missing;
    const ScoreTotals& totals = score.totals();
    std::string text = msg::kScorePoints + std::to_string(totals.points) + "   " + msg::kScoreMultipliers +
                       std::to_string(totals.multipliers) + "   " + msg::kScoreTotal + std::to_string(totals.score);
    // The part about QSOs to check appears only when there are some.
    if (totals.toCheck > 0)
        text += std::string("   ") + msg::kScoreToCheck + std::to_string(totals.toCheck);
    return text;
}

std::string entryScoreHint(const ContestScore& score, const TypedQso& qso) {
    // A text of blanks alone counts as empty, so the hint waits until both the call and the
    // exchange have something typed.
    const auto empty = [](std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; };
    if (!score.rules() || scoreMissing(score) || empty(qso.call) || empty(qso.exchangeReceived))
        return {};
    const TypedQsoShare share = score.shareOf(qso);
    const std::string points = std::to_string(share.points) + msg::kScorePointsUnit;
    return share.newMultiplier ? std::string(msg::kScoreNewMultiplier) + "   " + points : points;
}

std::string scoreTable(const ContestScore& score) {
    std::vector<TableRow> rows;
    // Bands come in the order of kBands, and one without QSOs gets no row.
    for (int band = 0; band < static_cast<int>(kBands.size()); ++band)
        if (score.onBand(band).qsos > 0)
            rows.push_back(rowOf(std::string(kBands[static_cast<std::size_t>(band)].name), score.onBand(band)));
    // Index -1 holds the QSOs on none of the listed bands; their row comes after the others.
    if (score.onBand(-1).qsos > 0)
        rows.push_back(rowOf(msg::kScoreOtherBand, score.onBand(-1)));
    const ScoreTotals& totals = score.totals();
    // The last row takes the totals as the score holds them and does not sum the rows above. It is
    // added even for an empty log, so the table then has its headings and this row.
    rows.push_back({msg::kScoreAllBands,
                    {totals.qsos, totals.points, totals.multipliers, totals.score, totals.dupes, totals.toCheck}});
    return tableText(rows, {msg::kScoreBand, msg::kScoreQsos, msg::kScoreBandPoints, msg::kScoreBandMultipliers,
                            msg::kScoreBandScore, msg::kScoreDupes, msg::kScoreToCheckColumn});
}

} // namespace zelvik
