#pragma once

#include "ContestLog.h"

#include <string>
#include <vector>

namespace zelvik {

// The changes of LogLines, each keeping the dupe index with the lines. They tell no host: the operations
// do.
void appendLogLine(ContestLog& log, std::string line);
// All lines anew (a new log, a loaded file): nothing is left to undo.
void replaceLogLines(ContestLog& log, std::vector<std::string> lines);
void eraseLogLine(ContestLog& log, int index);
void insertLogLine(ContestLog& log, int index, std::string line);
// Returns the line that stood there.
std::string exchangeLogLine(ContestLog& log, int index, std::string line);

} // namespace zelvik
