#pragma once

#include "EntryAids.h"
#include "EntryClock.h"
#include "EntryFieldRules.h"
#include "FieldBinding.h"
#include "FormContext.h"
#include "Host.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvik {

class LogListModel;
class LogListView;
class UpDown;

// The main window: the entry form, the log list and the buttons of the main operations.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(FormContext context);
    ~TForm1() override;

    // Shows the log's entry fields in the controls.
    void showLog();
    QWidget* control(Control control) const;
    LogListModel* logModel() const { return m_model; }
    void selectLogLine(int index);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    UpDown* UpDown1;
    QCheckBox* CheckBox1;
    LogListView* ListBox1;
    // The list's caption.
    QLabel* Label11;
    QFrame* Panel1;
    QFrame* Panel2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    // Made last, after the form's own controls.
    EntryAidControls Aids{};

    // Event handlers, each only translating the event for the log's operations.
    void FormCreate();
    bool FormCloseQuery();
    void Edit1Exit();
    void Button1Click();
    void Edit2Exit();
    void Edit3Exit();
    void UpDown1Click(Direction direction);
    void ComboBox2Change();
    void Edit4KeyDown(std::uint16_t key, Modifiers modifiers);
    bool Edit4KeyPress(char ch);
    void Edit6KeyDown(std::uint16_t key, Modifiers modifiers);
    bool Edit6KeyPress(char ch);
    void Edit6Exit();
    bool Edit5KeyPress(char ch);
    bool Edit7KeyPress(char ch);
    void Edit8Change();
    void CheckBox1Click();
    void Button4Click();
    void Button6Click();
    void Button2Click();
    void Button7Click();
    void Button8Click();
    void Button3Click();
    void Button5Click();

signals:
    // The operator picked a band or a mode, from the keyboard or a list.
    void bandOrModeChosen(bool band, bool mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void bindControls();
    void setTabOrder();
    void focusChanged(QWidget* old, QWidget* now);
    bool keyPress(QObject* field, const QKeyEvent& event);
    // Runs a key's rule and tells whether it picked another band or mode.
    void choosingByKey(const std::function<void()>& change);

    FormContext m_context;
    LogListModel* m_model;
    FieldBindings<QsoEntry> m_fields;
    bool m_leaving = false;
};

// Shows the help text at the given path, as openInSystemViewer does; window tests replace it.
extern std::function<void(const QString& path, QObject& owner, std::function<void()> notShown)> helpViewer;

// The path of the help text info_pl.txt: beside the running program when it lies there, else in the
// installed share folder (../share/zelvik/ from the program's folder).
QString helpTextPath();
// Opens the help text in the system's viewer, and says so when no viewer could show it. The viewer's
// launcher belongs to owner, the main window.
void ShowHelpText(Questions& questions, QObject& owner);

} // namespace zelvik
