#include "SharedLogBook.h"

#include "Errors.h"
#include "LogLineStore.h"
#include "SharedLogFile.h"

#include <QSet>
#include <QUuid>

#include <deque>
#include <utility>

namespace zelvik {

namespace {
using Kind = LogLinesChange::Kind;

QByteArray bytesOf(std::string_view line) {
    return QByteArray(line.data(), qsizetype(line.size()));
}

// A line from the server is shown as a line of the log: a control character another program or a hand
// wrote into it would break the lines of every file the log goes to, so it shows as a blank.
std::string lineOf(const QByteArray& bytes) {
    std::string line(bytes.constData(), std::size_t(bytes.size()));
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f')
            c = ' ';
    return line;
}

QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Marks a change from the server while it is shown, however the showing ends.
class Applying {
public:
    explicit Applying(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Applying() { m_flag = false; }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

private:
    bool& m_flag;
};
} // namespace

SharedLogBook::SharedLogBook(ContestLog& log, LogLinesObserver* list, LogJournal* inner, SharedLogFile& file,
                             QString station)
    : m_log(log), m_list(list), m_inner(inner), m_file(file), m_station(std::move(station)),
      m_ids(log.LogLines.size()) {}

void SharedLogBook::replay(const std::vector<SharedQso>& versions) {
    // Changes lost in an earlier run were told then.
    std::vector<SharedLostChange> lost;
    for (const SharedQso& version : versions) {
        if (version.sequence == 0)
            m_state.takeOwn(version);
        else
            m_state.takeServer(version, lost);
    }
}

void SharedLogBook::join() {
    const QSet<QString>& present = m_present;
    // The entry's QSOs the lines lack, by their line, to be matched with the lines that are no QSO yet.
    QHash<QByteArray, std::deque<QString>> missingByLine;
    std::vector<QString> missing;
    for (const QString& id : m_state.order()) {
        const SharedQso* version = m_state.shown(id);
        if (version && !present.contains(id)) {
            missing.push_back(id);
            missingByLine[QByteArray::fromStdString(lineOf(version->line))].push_back(id);
        }
    }
    std::vector<std::string> lines;
    std::vector<QString> ids;
    std::vector<std::pair<QString, QByteArray>> made;
    QSet<QString> matched;
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        const std::string_view line = m_log.LogLines[i];
        QString id = m_ids[i];
        if (id.isEmpty()) {
            auto candidates = missingByLine.find(bytesOf(line));
            if (candidates != missingByLine.end() && !candidates->empty()) {
                id = candidates->front();
                candidates->pop_front();
                matched.insert(id);
            } else {
                id = newId();
                made.emplace_back(id, bytesOf(line));
            }
        }
        lines.emplace_back(line);
        ids.push_back(std::move(id));
    }
    for (const QString& id : missing) {
        if (matched.contains(id))
            continue;
        lines.push_back(lineOf(m_state.shown(id)->line));
        ids.push_back(id);
    }
    {
        const Applying applying(m_applying);
        m_ids = std::move(ids);
        m_present = QSet<QString>(m_ids.begin(), m_ids.end());
        LogLineStore(m_log, m_list, this).replaceAll(std::move(lines));
    }
    m_joined = true;
    for (const auto& [id, line] : made)
        makeOwn(id, line, false);
}

void SharedLogBook::takeArrived(const std::vector<SharedQso>& versions) {
    std::vector<SharedLostChange> lost;
    std::vector<SharedShown> shown;
    for (const SharedQso& version : versions)
        if (auto change = m_state.takeServer(version, lost))
            shown.push_back(std::move(*change));
    keep(versions);
    // Before the lines are joined with the entry they are no QSOs of it yet: the join shows all at once.
    if (m_joined)
        showAll(shown);
    if (!lost.empty() && changesLost)
        changesLost(lost);
}

void SharedLogBook::takeRefused(const SharedQso& own, const SharedQso& server) {
    std::vector<SharedLostChange> lost;
    const auto change = m_state.refuseOwn(own, server, lost);
    if (!change)
        return;
    // The file keeps the own version; the server's, when it is fetched, shows that it lost.
    if (m_joined)
        show(*change);
    if (changesLost)
        changesLost(lost);
}

const SharedQso* SharedLogBook::versionOfLine(int index) const {
    if (index < 0 || std::size_t(index) >= m_ids.size() || m_ids[std::size_t(index)].isEmpty())
        return nullptr;
    return m_state.shown(m_ids[std::size_t(index)]);
}

int SharedLogBook::indexOf(const QString& id) const {
    if (!m_present.contains(id))
        return -1;
    // The QSOs changed most are the recent ones, at the end.
    for (std::size_t i = m_ids.size(); i-- > 0;)
        if (m_ids[i] == id)
            return int(i);
    return -1;
}

QString SharedLogBook::lastDeletedIfHidden() const {
    return !m_lastDeleted.isEmpty() && !m_state.shown(m_lastDeleted) && indexOf(m_lastDeleted) < 0
               ? m_lastDeleted
               : QString();
}

// A change from elsewhere takes the undo of this station's last change of the same QSO away, and moves
// the place the undo works on when a line before it goes.
void SharedLogBook::followRemoteChange(int index, bool removed) {
    LogUndo& undo = m_log.LastCorrection;
    if (undo.kind == LogUndo::Kind::Replaced && undo.index == index)
        undo = {};
    else if (removed && undo.kind != LogUndo::Kind::None && undo.index > index)
        --undo.index;
}

void SharedLogBook::show(const SharedShown& change) {
    const int index = indexOf(change.id);
    const Applying applying(m_applying);
    LogLineStore store(m_log, m_list, this);
    if (change.version) {
        if (change.id == m_lastDeleted && m_log.LastCorrection.kind == LogUndo::Kind::Deleted)
            m_log.LastCorrection = {};
        std::string line = lineOf(change.version->line);
        if (index < 0) {
            m_ids.push_back(change.id);
            m_present.insert(change.id);
            store.append(std::move(line));
        } else if (m_log.LogLines[std::size_t(index)] != line) {
            followRemoteChange(index, false);
            store.exchange(index, std::move(line));
        }
    } else if (index >= 0) {
        followRemoteChange(index, true);
        m_ids.erase(m_ids.begin() + index);
        m_present.remove(change.id);
        store.erase(index);
    }
}

// Many new QSOs at once (a station joining mid-contest, a break of the link) come in as one change of the
// lines: one rewrite of the recovery copy instead of a synced append each, one reset of the list. The lines
// there stay where they are, and so does the undo. A few come one by one, as a typed QSO does.
void SharedLogBook::showAll(const std::vector<SharedShown>& changes) {
    std::vector<QString> order;
    QHash<QString, const SharedShown*> newest;
    for (const SharedShown& change : changes) {
        if (!newest.contains(change.id))
            order.push_back(change.id);
        newest[change.id] = &change;
    }
    std::vector<const SharedShown*> added;
    for (const QString& id : order) {
        const SharedShown& change = *newest[id];
        if (m_present.contains(id))
            show(change);
        else if (change.version)
            added.push_back(&change);
    }
    if (added.size() < kManyNewQsos) {
        for (const SharedShown* change : added)
            show(*change);
        return;
    }
    std::vector<std::string> lines(m_log.LogLines.begin(), m_log.LogLines.end());
    lines.reserve(lines.size() + added.size());
    LogUndo undo = m_log.LastCorrection;
    for (const SharedShown* change : added) {
        lines.push_back(lineOf(change->version->line));
        m_ids.push_back(change->id);
        m_present.insert(change->id);
        if (change->id == m_lastDeleted && undo.kind == LogUndo::Kind::Deleted)
            undo = {};
    }
    const Applying applying(m_applying);
    LogLineStore(m_log, m_list, this).replaceAll(std::move(lines));
    m_log.LastCorrection = std::move(undo);
}

void SharedLogBook::makeOwn(const QString& id, const QByteArray& line, bool deleted) {
    const SharedQso version{0, id, m_state.nextRevision(id), m_station, m_operator, line, deleted};
    m_state.takeOwn(version);
    keep({version});
    if (madeOwn)
        madeOwn(version);
}

// The file is appended to; once an append failed, the next write puts the whole state anew.
void SharedLogBook::keep(const std::vector<SharedQso>& versions) {
    if (versions.empty() && !m_fileStale)
        return;
    const bool wasStale = m_fileStale;
    try {
        if (m_fileStale)
            m_file.rewrite(m_state.compacted());
        else
            m_file.append(versions);
        m_fileStale = false;
    } catch (const FileError&) {
        m_fileStale = true;
    }
    if (wasStale != m_fileStale && writingChanged)
        writingChanged(!m_fileStale);
}

void SharedLogBook::linesChanged(const ContestLog& log, const LogLinesChange& change) {
    // The recovery copy first, as without the shared log; the version for the server after it.
    if (m_inner)
        m_inner->linesChanged(log, change);
    if (m_applying)
        return;
    const auto at = std::size_t(change.index);
    switch (change.kind) {
    case Kind::Append: {
        const QString id = newId();
        m_ids.push_back(id);
        m_present.insert(id);
        makeOwn(id, bytesOf(log.LogLines.back()), false);
        break;
    }
    case Kind::Replace:
        if (!m_ids[at].isEmpty())
            makeOwn(m_ids[at], bytesOf(log.LogLines[at]), false);
        break;
    case Kind::Remove: {
        const QString id = m_ids[at];
        m_ids.erase(m_ids.begin() + change.index);
        if (id.isEmpty())
            break;
        m_present.remove(id);
        const SharedQso* version = m_state.shown(id);
        makeOwn(id, version ? version->line : QByteArray(), true);
        m_lastDeleted = id;
        break;
    }
    case Kind::Insert: {
        QString id = lastDeletedIfHidden();
        if (id.isEmpty())
            id = newId();
        m_ids.insert(m_ids.begin() + change.index, id);
        m_present.insert(id);
        makeOwn(id, bytesOf(log.LogLines[at]), false);
        m_lastDeleted.clear();
        break;
    }
    case Kind::Reset:
        // Lines of a file or none: which of them are the entry's is for join() to find.
        m_ids.assign(log.LogLines.size(), QString());
        m_present.clear();
        m_joined = false;
        if (joinWanted)
            joinWanted();
        break;
    }
}

void SharedLogBook::qsoAppended(const ContestLog& log) {
    if (m_inner)
        m_inner->qsoAppended(log);
}

void SharedLogBook::logReplaced(const ContestLog& log) {
    if (m_inner)
        m_inner->logReplaced(log);
}

void SharedLogBook::logSaved(const ContestLog& log) {
    if (m_inner)
        m_inner->logSaved(log);
}

} // namespace zelvik
