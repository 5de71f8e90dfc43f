#pragma once

#include "FormContext.h"
#include "SharedLogOptions.h"

#include <QObject>
#include <QString>

#include <memory>

class QLabel;
class QPushButton;
class QShortcut;
class QTimer;
class QWidget;

namespace zelvik {

class Dialogs;
class LogJournal;
class SharedLog;
class TForm1;

// The log shared by the stations of an entry, in the main window. While it is on, the station's log takes
// in every QSO of the entry and sends its own to the server; a row under the buttons says how the link
// stands, the list's tool tip names the station and the operator of each line, OPON typed in the call field
// changes the operator. Alt+L opens its settings at all times; while it is off (the default) the window is as
// without it.
class SharedLogPanel : public QObject {
    Q_OBJECT
public:
    SharedLogPanel(FormContext context, TForm1& form, Dialogs& dialogs);
    ~SharedLogPanel() override;

    QPushButton* ButtonShared;
    QLabel* LabelShared;

    // Where the station's file is kept and the journal the shared log stands in front of (the recovery
    // copy); the shared log starts from here on when it is on.
    void keepIn(const QString& folder, LogJournal* recovery);
    void ButtonSharedClick();
    // Asks for the operator at this station, as OPON does.
    void chooseOperator();
    // The QSOs per operator and band while the shared log runs, for the score window; empty while off.
    std::string operatorTable() const;
    // The shared log while it runs, for the windows' tests.
    SharedLog* sharedLog() const { return m_shared.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followOptions();
    void start();
    void stop();
    void showRow();
    void showStatus();
    void followEntry();
    QString lineToolTip(int row) const;

    FormContext m_context;
    TForm1& m_form;
    Dialogs& m_dialogs;
    SharedLogOptions m_options; // in use
    QString m_folder;
    LogJournal* m_recovery = nullptr;
    std::unique_ptr<SharedLog> m_shared;
    // Why the shared log could not start, or the last change of this station's that lost; shown in red.
    QString m_problem;
    QTimer* m_problemShown;
    bool m_fileWritten = true;
    bool m_passwordAsked = false;
    QWidget* m_row;
};

} // namespace zelvik
