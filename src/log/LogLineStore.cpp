/*
 * Changes the log's list of lines and keeps the two tallies, Worked and QsoMinutes, in step with
 * it. A change of one line adjusts the tallies by that line's text alone; replacing the whole list
 * counts anew.
 */
#include "LogLineStore.h"

namespace zelvik {

namespace {
// What is counted from the lines follows each line that comes in or goes out.
void counted(ContestLog& log, std::string_view line) {
    log.Worked.add(line);
    log.QsoMinutes.add(line);
}

void uncounted(ContestLog& log, std::string_view line) {
    log.Worked.remove(line);
    log.QsoMinutes.remove(line);
}
} // namespace

void appendLogLine(ContestLog& log, std::string line) {
    // Counted before the push, because the move leaves nothing dependable in line to count.
    counted(log, line);
    log.LogLines.push_back(std::move(line));
}

void replaceLogLines(ContestLog& log, std::vector<std::string> lines) {
    log.LogLines.assign(std::move(lines));
    log.Worked.rebuild(log.LogLines);
    log.QsoMinutes.rebuild(log.LogLines);
    log.LastCorrection = {};
}

std::string eraseLogLine(ContestLog& log, int index) {
    std::string line = log.LogLines.erase(static_cast<std::size_t>(index));
    uncounted(log, line);
    return line;
}

void insertLogLine(ContestLog& log, int index, std::string line) {
    counted(log, line);
    log.LogLines.insert(static_cast<std::size_t>(index), std::move(line));
}

std::string exchangeLogLine(ContestLog& log, int index, std::string line) {
    // Counting the new line first means that, when both share a minute, its count goes 1, 2, 1 and
    // is never dropped and made again.
    counted(log, line);
    std::string old = log.LogLines.exchange(static_cast<std::size_t>(index), std::move(line));
    uncounted(log, old);
    return old;
}

} // namespace zelvik
