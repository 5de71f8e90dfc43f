#pragma once

#include "SharedLogBook.h"
#include "SharedLogFile.h"
#include "SharedLogLink.h"
#include "SharedLogSettings.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace zelvik {

struct ContestLog;
class LogJournal;
class LogLinesObserver;

// A station's part in a shared entry while the option is on: its file, its log's lines joined with the
// entry's, and the link to the server. Lives on the window's thread and never waits for the server.
class SharedLog : public QObject {
    Q_OBJECT
public:
    // `inner` is the journal the station keeps without the shared log (the recovery copy); the file is kept
    // in `folder`. Nothing is read or started before start().
    SharedLog(ContestLog& log, LogLinesObserver* list, LogJournal* inner, SharedLogSettings settings,
              QString operatorCall, const QString& folder, QObject* parent = nullptr);
    ~SharedLog() override;

    // Takes the station's file and reads it, joins the log's lines with what it holds and starts the link.
    // False, with the Polish reason, when the file is another running program's or cannot be read: the
    // station then logs as without the shared log.
    bool start(QString& problem);

    // The journal the log's changes go to from now on.
    LogJournal* journal() { return &m_book; }
    const SharedLogBook& book() const { return m_book; }

    void setOperator(const QString& call);
    // What this station works now, as the other stations see it.
    void setBandMode(const QString& bandMode);
    void setPassword(const QString& password);

    bool connected() const { return m_state.connected; }
    // Why the link is down, empty while it is up.
    const QString& problem() const { return m_state.problem; }
    int waiting() const { return m_waiting; }
    const std::vector<SharedStation>& stations() const { return m_stations; }
    // The status line: how many stations work, or how many QSOs wait while the link is down.
    QString statusText() const;
    // The other stations that work the band and mode this one works.
    QStringList sameBandMode() const;

signals:
    void statusChanged();
    // A change of this station's lost to another station's change of the same QSO, in Polish.
    void changeLost(const QString& message);
    // The station's file cannot be written (false) or can again (true).
    void writingChanged(bool writing);
    void passwordWanted();
    // The log's lines were replaced whole and joined with the entry again.
    void joined();

private:
    void startLink();
    void joinLater();

    ContestLog& m_log;
    SharedLogSettings m_settings;
    SharedLogFile m_file;
    SharedLogBook m_book;
    std::unique_ptr<SharedLogLink> m_link;
    SharedLinkState m_state;
    std::vector<SharedStation> m_stations;
    QString m_bandMode;
    int m_waiting = 0;
    // The file had damaged records: whatever they held is fetched anew before the lines are joined.
    bool m_joinAfterFetch = false;
    bool m_joinQueued = false;
};

} // namespace zelvik
