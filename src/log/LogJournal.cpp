/*
 * Passes changes of the log on to the host's journal, if it has one.
 */
#include "LogJournal.h"

#include "Host.h"

namespace zelvik {

void journalQsoAppended(const ContestLog& log, Host& host) {
    // Asked for at each call; null, the host's default, skips the notice.
    if (LogJournal* journal = host.journal())
        journal->qsoAppended(log);
}

void journalLogReplaced(const ContestLog& log, Host& host) {
    if (LogJournal* journal = host.journal())
        journal->logReplaced(log);
}

void journalLogSaved(const ContestLog& log, Host& host) {
    if (LogJournal* journal = host.journal())
        journal->logSaved(log);
}

} // namespace zelvik
