/*
 * Free functions that ask the source for its journal at each call; a source without one is
 * skipped.
 */
#include "LogJournal.h"

namespace zelvik {

void journalLogReplaced(const ContestLog& log, JournalSource& source) {
    if (LogJournal* journal = source.journal())
        journal->logReplaced(log);
}

void journalLogSaved(const ContestLog& log, JournalSource& source) {
    if (LogJournal* journal = source.journal())
        journal->logSaved(log);
}

} // namespace zelvik
