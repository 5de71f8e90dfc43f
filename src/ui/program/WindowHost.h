#pragma once

#include "Cabrillo3Categories.h"
#include "Host.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace zelvik {

struct ContestLog;
class Dialogs;
class HintStyle;
class RecoveryCopy;
class TForm1;
class TForm2;
class TForm3;

// The windows' side of the host: message boxes and dialogs through Dialogs, focus, window visibility and
// the log list through the three forms. It is also the event-handler boundary: every handler runs through
// handle(), which shows a failure as the default error message and then shows the log in the windows.
class WindowHost : public QObject, public Host {
    Q_OBJECT
public:
    WindowHost(ContestLog& log, Dialogs& dialogs, HintStyle* hintStyle);

    void attach(TForm1* form1, TForm2* form2, TForm3* form3);

    // Runs one event handler. Returns false when it ended with a failure.
    bool handle(const std::function<void()>& handler);
    // Shows every field of the log in its control.
    void showLog();

    Answer message(const Message& box) override;
    std::optional<std::string> saveFileDialog(Window owner, const FileDialog& dialog) override;
    std::optional<std::string> openFileDialog(const FileDialog& dialog) override;
    void setFocus(Control control) override;
    bool hasFocus(Control control) const override;
    void showWindow(Window window) override;
    void hideWindow(Window window) override;
    void linesAboutToChange(const LogLinesChange& change) override;
    void linesChanged(const LogLinesChange& change) override;
    void selectLogLine(int index) override;
    UtcMinute utcNow() const override;
    std::optional<QsoFields> editQso(const QsoFields& fields, QsoField focus) override;
    // The categories of a Cabrillo 3.0 export, asked over the header window.
    std::optional<Cabrillo3Categories> cabrillo3Categories(const Cabrillo3Categories& proposed);
    void beep() override;
    void setHintTiming(int pauseMs, int durationMs) override;
    CalendarDate today() const override;
    bool runSaveCabrillo() override;
    void quit() override;
    LogJournal* journal() override;

    // Follows the lines with the list from now on (the score).
    void followLines(LogLinesObserver& follower) { m_followers.push_back(&follower); }
    void unfollowLines(LogLinesObserver& follower) { std::erase(m_followers, &follower); }
    // The recovery copy that follows the log; a normal end removes it.
    void setRecoveryCopy(RecoveryCopy* copy) { m_recovery = copy; }
    // A journal that stands in front of the recovery copy (the shared log's), or none.
    void setJournal(LogJournal* journal) { m_journal = journal; }

    int hintDuration() const { return m_hintDuration; }
    // The run is ending: the program asked to quit, and the windows close without asking anything more.
    bool ending() const { return m_ending; }

    // The UTC clock of the live time for every run; the computer's when not set (tests set their own
    // before the windows are made, which already look at it).
    static inline std::function<UtcMinute()> utcClock;
    // Today's local date for every run; the computer's when not set (tests fix the year with it).
    static inline std::function<CalendarDate()> localDate;

signals:
    void quitRequested();
    // The windows have just shown the log: whatever is drawn from it follows.
    void logShown();
    // LogLines changed: what is counted from the lines follows.
    void logLinesChanged();

private:
    QWidget* windowOf(Window window) const;
    QWidget* activeParent() const;
    void applyHintDuration();

    ContestLog& m_log;
    Dialogs& m_dialogs;
    HintStyle* m_hintStyle;
    TForm1* m_form1 = nullptr;
    std::vector<LogLinesObserver*> m_followers;
    TForm2* m_form2 = nullptr;
    TForm3* m_form3 = nullptr;
    QString m_lastOpened;
    int m_hintDuration = -1;
    bool m_adifPlaced = false;
    bool m_ending = false;
    RecoveryCopy* m_recovery = nullptr;
    LogJournal* m_journal = nullptr;
};

} // namespace zelvik
