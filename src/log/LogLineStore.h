#pragma once

#include "ContestLog.h"

#include <string>
#include <vector>

namespace zelvik {

// The changes of LogLines, each keeping what is counted from the lines (the dupe index, the QSOs per
// minute) with them. They tell no host: the operations do.
void appendLogLine(ContestLog& log, std::string line);
// All lines anew (a new log, a loaded file): nothing is left to undo.
void replaceLogLines(ContestLog& log, std::vector<std::string> lines);
// Returns the line taken out.
std::string eraseLogLine(ContestLog& log, int index);
void insertLogLine(ContestLog& log, int index, std::string line);
// Returns the line that stood there.
std::string exchangeLogLine(ContestLog& log, int index, std::string line);

} // namespace zelvik
