/*
 * Keeps a count of QSOs for each call beside the searchable text of calls, following the list
 * through its observer calls. A replaced line is counted out before the change and its successor
 * counted in after it, so both notices must arrive, in that order.
 */
#include "LoggedCalls.h"

#include "ContestLog.h"
#include "QsoLineKey.h"

namespace zelvik {

LoggedCalls::LoggedCalls(const ContestLog& log) : m_log(log) {
    countAll();
}

bool LoggedCalls::logged(std::string_view call) const {
    const auto at = m_calls.find(std::string(call));
    return at != m_calls.end() && at->second.qsos > 0;
}

void LoggedCalls::countAll() {
    m_calls.clear();
    m_text.clear();
    m_gone = 0;
    m_calls.reserve(m_log.LogLines.size());
    for (const std::string_view line : m_log.LogLines)
        count(line, 1);
}

// A line with no call (a blank call field) gives no proposal.
void LoggedCalls::count(std::string_view line, int by) {
    const QsoLineKey key(line);
    if (key.call().empty())
        return;
    Count& counted = m_calls[key.text];
    const bool before = counted.qsos > 0;
    counted.qsos += by;
    // A call enters the text once, at its first QSO. Later only the crossing of zero matters:
    // deleting its single QSO takes qsos from 1 to 0 and m_gone up by one, and logging it again
    // takes m_gone back down. Going from 2 to 1 leaves m_gone alone.
    if (!counted.inText && counted.qsos > 0) {
        m_text.add(key.call());
        counted.inText = true;
    } else if (counted.inText && before != (counted.qsos > 0)) {
        m_gone += before ? 1 : -1;
    }
}

// A line going out is read while it is still there.
void LoggedCalls::linesAboutToChange(const LogLinesChange& change) {
    if (change.kind == LogLinesChange::Kind::Remove || change.kind == LogLinesChange::Kind::Replace)
        count(m_log.LogLines[static_cast<std::size_t>(change.index)], -1);
}

void LoggedCalls::linesChanged(const LogLinesChange& change) {
    switch (change.kind) {
    case LogLinesChange::Kind::Reset:
        countAll();
        break;
    case LogLinesChange::Kind::Append:
    case LogLinesChange::Kind::Insert:
    case LogLinesChange::Kind::Replace:
        count(m_log.LogLines[static_cast<std::size_t>(change.index)], 1);
        break;
    // Already counted out in linesAboutToChange; the index no longer names the removed line.
    case LogLinesChange::Kind::Remove:
        break;
    }
}

} // namespace zelvik
