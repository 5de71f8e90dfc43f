#pragma once

#include "LogLineList.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

namespace zelvik {

// The QSOs of each operator per band, as the score window shows them for a shared log (Windows-1250): a
// row per operator in the order of calls, the QSOs without one in a row of their own, a column per band
// that has QSOs and the sum. Empty for a log without QSO lines.
std::string operatorBandTable(const LogLineList& lines, const std::function<QString(std::size_t line)>& operatorOf);

} // namespace zelvik
