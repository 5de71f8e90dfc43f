#pragma once

#include "ContestLog.h"
#include "LogLinesObserver.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

class Host;
class LogJournal;

// The one place that changes LogLines. Each change keeps what is counted from the lines (the dupe index,
// the QSOs per minute) with them and tells everyone who follows the lines (the list, the score) just before
// the change and again after it, then the journal. An operation calls a change here and nothing else.
class LogLineStore {
public:
    // The host's list and journal follow.
    LogLineStore(ContestLog& log, Host& host);
    // Either may be missing.
    LogLineStore(ContestLog& log, LogLinesObserver* list, LogJournal* journal);
    // Nothing follows yet: a log being made before any window shows it.
    explicit LogLineStore(ContestLog& log) : LogLineStore(log, nullptr, nullptr) {}

    void append(std::string line);
    // All lines anew (a new log, a loaded file): nothing is left to undo. What is counted from them is
    // counted in one pass as they are taken.
    void replaceAll(std::vector<std::string> lines);
    // Returns the line taken out.
    std::string erase(int index);
    void insert(int index, std::string line);
    // Returns the line that stood there.
    std::string exchange(int index, std::string line);

private:
    void counted(std::string_view line);
    void uncounted(std::string_view line);
    void aboutToChange(const LogLinesChange& change);
    void changed(const LogLinesChange& change);

    ContestLog& m_log;
    LogLinesObserver* m_list;
    LogJournal* m_journal;
};

} // namespace zelvik
