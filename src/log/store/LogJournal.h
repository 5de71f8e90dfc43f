#pragma once

#include "ContestLog.h"
#include "JournalSource.h"
#include "LogLinesObserver.h"

namespace zelvik {

// Follows every change of the log, so that a copy of it outside the memory stays whole. LogLineStore tells
// it of every change of the lines, the operations of the rest; what it keeps and where is its own business.
class LogJournal {
public:
    virtual ~LogJournal() = default;

    // One QSO line was appended to the end of LogLines; nothing else of the log changed.
    virtual void qsoAppended(const ContestLog& log) = 0;
    // Anything wider changed (header, own call, lines other than a new last one): the whole log anew.
    virtual void logReplaced(const ContestLog& log) = 0;
    // One change of the lines, told by LogLineStore once it is made: a new last line is an appended QSO,
    // anything else replaces the whole log. A journal that follows single lines takes the change itself.
    virtual void linesChanged(const ContestLog& log, const LogLinesChange& change) {
        if (change.kind == LogLinesChange::Kind::Append)
            qsoAppended(log);
        else
            logReplaced(log);
    }
    // The operator saved the log to a file: it is safe there as well.
    virtual void logSaved(const ContestLog&) {}
};

// Tells the source's journal, if it has one.
void journalLogReplaced(const ContestLog& log, JournalSource& source);
void journalLogSaved(const ContestLog& log, JournalSource& source);

} // namespace zelvik
