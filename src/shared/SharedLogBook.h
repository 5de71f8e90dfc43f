#pragma once

#include "LogJournal.h"
#include "SharedLogState.h"

#include <QSet>
#include <QString>

#include <functional>
#include <vector>

namespace zelvik {

class SharedLogFile;

// The log of a station in a shared entry. Follows every change of the log's lines as its journal: a QSO
// typed, corrected, deleted or restored here becomes a version of it, kept in the station's file before the
// change returns and handed on for the server. Versions from the server go into the same lines through
// LogLineStore, so the list, the dupe mark and the score follow them as they follow a typed QSO. Every
// change is told on to the journal it stands in front of (the recovery copy).
class SharedLogBook : public LogJournal {
public:
    // From this many new QSOs in one answer of the server on, they come into the lines as one change.
    static constexpr std::size_t kManyNewQsos = 50;

    SharedLogBook(ContestLog& log, LogLinesObserver* list, LogJournal* inner, SharedLogFile& file,
                  QString station);

    // Takes what the station's file held, as it was written; nothing shows until join().
    void replay(const std::vector<SharedQso>& versions);
    // Puts the log's lines and the entry's together: each line that is no QSO of the entry yet (one logged
    // while the shared log was off, or a restored copy's) becomes one, and every QSO of the entry the lines
    // lack is added. A line the entry holds already is not doubled.
    void join();

    // The operator at this station from now on; goes with each version made here.
    void setOperator(const QString& call) { m_operator = call; }
    const QString& station() const { return m_station; }

    // What the server sent, in its order.
    void takeArrived(const std::vector<SharedQso>& versions);
    // The server holds another station's change where an own one was to go.
    void takeRefused(const SharedQso& own, const SharedQso& server);

    // The version the line shows; none for a line that is no QSO of the entry yet.
    const SharedQso* versionOfLine(int index) const;
    qint64 lastSequence() const { return m_state.lastSequence(); }
    const std::vector<SharedQso>& pending() const { return m_state.pending(); }
    // Whether the station's file holds all it should.
    bool writing() const { return !m_fileStale; }

    // Each version made here, once it is in the file.
    std::function<void(const SharedQso&)> madeOwn;
    // Own changes the server refused: another station changed the same QSO first.
    std::function<void(const std::vector<SharedLostChange>&)> changesLost;
    // Writes to the station's file failed (false), or succeeded again (true).
    std::function<void(bool writing)> writingChanged;
    // The log's lines were replaced whole (a new log, a file loaded): join() is wanted once that is done.
    std::function<void()> joinWanted;

    void linesChanged(const ContestLog& log, const LogLinesChange& change) override;
    void qsoAppended(const ContestLog& log) override;
    void logReplaced(const ContestLog& log) override;
    void logSaved(const ContestLog& log) override;

private:
    void makeOwn(const QString& id, const QByteArray& line, bool deleted);
    void keep(const std::vector<SharedQso>& versions);
    void show(const SharedShown& shown);
    void showAll(const std::vector<SharedShown>& changes);
    void followRemoteChange(int index, bool removed);
    int indexOf(const QString& id) const;
    QString lastDeletedIfHidden() const;

    ContestLog& m_log;
    LogLinesObserver* m_list;
    LogJournal* m_inner;
    SharedLogFile& m_file;
    QString m_station;
    QString m_operator;
    SharedLogState m_state;
    // The QSO of each line, in the lines' order; empty for a line that is none yet.
    std::vector<QString> m_ids;
    // The QSOs that have a line.
    QSet<QString> m_present;
    // The QSO deleted here last, which the undo restores.
    QString m_lastDeleted;
    // A change from the server is being shown: it is no change of this station's.
    bool m_applying = false;
    bool m_fileStale = false;
    // The lines were joined with the entry since they were last replaced whole.
    bool m_joined = false;
};

} // namespace zelvik
