#pragma once

#include "ContestLog.h"
#include "CopyStore.h"
#include "LogJournal.h"

#include <functional>
#include <string>

namespace zelvik {

// Keeps a copy of the log outside the memory while the program runs, so that a crash or a power cut
// loses no QSO: a Cabrillo file by the program's own writer, without END-OF-LOG, since QSO lines keep
// coming. A new QSO is appended and on the disk before the operation that added it returns; anything
// wider rewrites the copy. A failed write never stops the logging: the copy is marked stale, the
// listener is told once, and the next write that succeeds brings the whole copy up to date.
class RecoveryCopy : public LogJournal {
public:
    explicit RecoveryCopy(CopyStore& store);

    void qsoAppended(const ContestLog& log) override;
    void logReplaced(const ContestLog& log) override;
    // The header window was left: its fields may have been edited since the copy was written. Rewrites
    // only when the header the copy holds differs.
    void headerLeft(const ContestLog& log);
    void logSaved(const ContestLog& log) override;
    // The run ends normally: the copy goes and nothing is written after.
    void finish();

    // Whether the last write succeeded.
    bool writing() const { return m_writing; }
    // Told when writes start failing (false) and when one succeeds again (true).
    std::function<void(bool writing)> writingChanged;

private:
    void rewrite(const ContestLog& log);
    bool holdsHeaderOf(const ContestLog& log) const;
    bool attempt(const std::function<void()>& write);
    void setWriting(bool writing);

    CopyStore& m_store;
    bool m_upToDate = false;
    bool m_writing = true;
    bool m_finished = false;
    // What the copy's header lines were written from.
    CabrilloHeader m_header;
    std::string m_ownCall;
};

} // namespace zelvik
