/*
 * Carries out each change of the log's lines in a fixed order: the list is told beforehand, the
 * lines and the counts taken from them change together, then the list and after it the journal are
 * told. The same change record goes out both times, so its index is set before the lines move.
 * Indexes are used as given, so the caller must pass one that fits the lines.
 */
#include "LogLineStore.h"

#include "Host.h"
#include "LogJournal.h"

#include <utility>

namespace zelvik {

namespace {
using Kind = LogLinesChange::Kind;

} // namespace

// What is counted from the lines follows each line that comes in or goes out.
void LogLineStore::counted(std::string_view line) {
    m_log.Worked.add(line);
    m_log.QsoMinutes.add(line);
}

void LogLineStore::uncounted(std::string_view line) {
    m_log.Worked.remove(line);
    m_log.QsoMinutes.remove(line);
}

LogLineStore::LogLineStore(ContestLog& log, Host& host) : LogLineStore(log, &host, host.journal()) {}

LogLineStore::LogLineStore(ContestLog& log, LogLinesObserver* list, LogJournal* journal)
    : m_log(log), m_list(list), m_journal(journal) {}

void LogLineStore::aboutToChange(const LogLinesChange& change) {
    if (m_list)
        m_list->linesAboutToChange(change);
}

void LogLineStore::changed(const LogLinesChange& change) {
    if (m_list)
        m_list->linesChanged(change);
    if (m_journal)
        m_journal->linesChanged(m_log, change);
}

void LogLineStore::append(std::string line) {
    // The size before the append is the place of the new line: with 3 lines it is 3.
    const LogLinesChange change{Kind::Append, static_cast<int>(m_log.LogLines.size())};
    aboutToChange(change);
    // Counted before the move below, which leaves nothing dependable in the string.
    counted(line);
    m_log.LogLines.m_lines.push_back(std::move(line));
    changed(change);
}

void LogLineStore::replaceAll(std::vector<std::string> lines) {
    const LogLinesChange change{Kind::Reset};
    aboutToChange(change);
    m_log.LogLines.m_lines = std::move(lines);
    m_log.Worked.clear(m_log.LogLines.size());
    m_log.QsoMinutes.clear();
    for (const std::string_view line : m_log.LogLines)
        counted(line);
    m_log.LastCorrection = {};
    changed(change);
}

std::string LogLineStore::erase(int index) {
    const LogLinesChange change{Kind::Remove, index};
    aboutToChange(change);
    std::vector<std::string>& lines = m_log.LogLines.m_lines;
    // Taken out before the erase closes the gap, since the text is still needed for uncounting and
    // for the caller.
    std::string line = std::move(lines[static_cast<std::size_t>(index)]);
    lines.erase(lines.begin() + index);
    uncounted(line);
    changed(change);
    return line;
}

void LogLineStore::insert(int index, std::string line) {
    const LogLinesChange change{Kind::Insert, index};
    aboutToChange(change);
    counted(line);
    std::vector<std::string>& lines = m_log.LogLines.m_lines;
    lines.insert(lines.begin() + index, std::move(line));
    changed(change);
}

std::string LogLineStore::exchange(int index, std::string line) {
    const LogLinesChange change{Kind::Replace, index};
    aboutToChange(change);
    // The new line is counted before the old one is uncounted, so when both share a minute its
    // count goes from 1 to 2 and back, and its entry is not dropped and made again.
    counted(line);
    std::string old = std::exchange(m_log.LogLines.m_lines[static_cast<std::size_t>(index)], std::move(line));
    uncounted(old);
    changed(change);
    return old;
}

} // namespace zelvik
