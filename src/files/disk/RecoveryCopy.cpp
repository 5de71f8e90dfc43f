#include "RecoveryCopy.h"

#include "CabrilloWriter.h"
#include "Errors.h"

namespace zelvik {

namespace {
// A fresh log holds nothing that could be lost.
bool holdsNothing(const ContestLog& log) {
    return !log.HeaderComplete && log.LogLines.empty();
}
} // namespace

RecoveryCopy::RecoveryCopy(CopyStore& store) : m_store(store) {}

void RecoveryCopy::qsoAppended(const ContestLog& log) {
    if (m_finished)
        return;
    // The header window stays open beside the main one: its edits may have come in since the last write.
    if (!m_upToDate || log.LogLines.empty() || !holdsHeaderOf(log)) {
        rewrite(log);
        return;
    }
    // The line as the writer writes it. An append that fails may leave part of the line behind; the
    // rewrite that follows replaces the whole copy, so no torn line stays in it.
    const std::string line = std::string(log.LogLines.back()) + "\r\n";
    if (attempt([&] { m_store.append(line); })) {
        setWriting(true);
        return;
    }
    m_upToDate = false;
    rewrite(log);
}

void RecoveryCopy::logReplaced(const ContestLog& log) {
    if (!m_finished)
        rewrite(log);
}

void RecoveryCopy::headerLeft(const ContestLog& log) {
    if (m_finished || !log.HeaderComplete)
        return;
    if (!m_upToDate || !holdsHeaderOf(log))
        rewrite(log);
}

bool RecoveryCopy::holdsHeaderOf(const ContestLog& log) const {
    return log.Header == m_header && log.Entry.EntryOwnCall == m_ownCall;
}

void RecoveryCopy::logSaved(const ContestLog&) {
    if (!m_finished)
        attempt([&] { m_store.logSaved(); });
}

void RecoveryCopy::finish() {
    if (m_finished)
        return;
    m_finished = true;
    attempt([&] { m_store.end(); });
}

void RecoveryCopy::rewrite(const ContestLog& log) {
    m_upToDate = attempt([&] {
        if (holdsNothing(log))
            m_store.remove();
        else
            m_store.replace([&](QIODevice& device) { writeCabrilloWithoutEnd(log, device); });
    });
    setWriting(m_upToDate);
    if (m_upToDate) {
        m_header = log.Header;
        m_ownCall = log.Entry.EntryOwnCall;
    }
}

bool RecoveryCopy::attempt(const std::function<void()>& write) {
    try {
        write();
    } catch (const FileError&) {
        return false;
    }
    return true;
}

void RecoveryCopy::setWriting(bool writing) {
    if (writing == m_writing)
        return;
    m_writing = writing;
    if (writingChanged)
        writingChanged(writing);
}

} // namespace zelvik
