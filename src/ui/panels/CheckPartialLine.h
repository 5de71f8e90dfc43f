#pragma once

#include "CheckPartial.h"
#include "FormContext.h"
#include "LoggedCalls.h"
#include "MasterCallSource.h"

#include <QObject>

#include <functional>
#include <vector>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvik {

class TForm1;
class TForm2;

// Check partial in the windows: a line under the call field with the calls of the master list and of the
// log that hold the call typed, and Insert in the call field takes the first into it. While the option is
// off nothing is read, followed, made or shown, and no control moves. Turned on, the row under the call field
// (the call's mark, the list's caption, the score's hint) moves down by the line and the list gives up as
// much of its top; the header window grows by a row for the button that takes a newer master list.
class CheckPartialLine : public QObject {
    Q_OBJECT
public:
    // rowUnderTheCall: the controls that sit under the call field without the line.
    CheckPartialLine(FormContext context, TForm1& mainWindow, TForm2& headerWindow,
                     std::vector<QWidget*> rowUnderTheCall);
    ~CheckPartialLine() override;

    // Where the master list comes from; tests set their own before the windows are made.
    static inline std::function<MasterCallSource()> masterLists;

    // Made when the option is first turned on; none before.
    QLabel* LabelPartial = nullptr;
    QPushButton* ButtonMasterList = nullptr;

    bool shown() const { return m_shown; }
    void refresh();
    // Takes the first proposal into the call field, as typing it would; false when there is none.
    bool takeFirst();
    void takeMasterList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followOptions();
    void makeControls();
    void place(bool shown);
    void showSource();

    FormContext m_context;
    TForm1& m_main;
    std::vector<QWidget*> m_rowUnderTheCall;
    // The call field apart: the window's own part is gone while its children still take events. Its events
    // are told by its address as an object, taken while it was whole.
    QLineEdit* m_call;
    const QObject* m_callObject;
    TForm2& m_header;
    MasterCallSource m_source;
    bool m_shown = false;
    // Made when the option is first turned on; the log's calls are followed only while it is on.
    std::unique_ptr<LoggedCalls> m_logged;
    std::unique_ptr<CheckPartial> m_check;
    MasterCallSource::Loaded m_list;
    bool m_listRead = false;
    CallProposals m_proposals;
};

} // namespace zelvik
