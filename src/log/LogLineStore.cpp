#include "LogLineStore.h"

namespace zelvik {

namespace {
auto at(ContestLog& log, int index) {
    return log.LogLines.begin() + index;
}
} // namespace

void appendLogLine(ContestLog& log, std::string line) {
    log.Worked.add(line);
    log.LogLines.push_back(std::move(line));
}

void replaceLogLines(ContestLog& log, std::vector<std::string> lines) {
    log.LogLines = std::move(lines);
    log.Worked.rebuild(log.LogLines);
    log.LastCorrection = {};
}

void eraseLogLine(ContestLog& log, int index) {
    log.Worked.remove(*at(log, index));
    log.LogLines.erase(at(log, index));
}

void insertLogLine(ContestLog& log, int index, std::string line) {
    log.Worked.add(line);
    log.LogLines.insert(at(log, index), std::move(line));
}

std::string exchangeLogLine(ContestLog& log, int index, std::string line) {
    std::string& place = *at(log, index);
    log.Worked.remove(place);
    log.Worked.add(line);
    std::swap(place, line);
    return line;
}

} // namespace zelvik
