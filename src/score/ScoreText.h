#pragma once

#include "ContestScore.h"

#include <string>
#include <string_view>

namespace zelvik {

// The score as the operator reads it, in Windows-1250.

// The line under the list: points, multipliers and the score, and the QSOs to check when there are any;
// for a contest with no rules, or a score that cannot be counted, why. Its numbers are plain integers, as
// the table writes them.
std::string scoreLineText(const ContestScore& score);

// Beside the received exchange while a QSO is typed: "nowy mnożnik" when the QSO would add a multiplier on
// its band, then the QSO's points; nothing while the call or the received exchange is empty, or while the
// score cannot be counted.
std::string entryScoreHint(const ContestScore& score, const TypedQso& qso);

// The score per band and in all, one band a line under a line of column names: band, QSOs, points,
// multipliers, score, dupes and QSOs to check. The last line is the total: "Razem" and the numbers as plain
// integers separated by blanks.
std::string scoreTable(const ContestScore& score);

} // namespace zelvik
