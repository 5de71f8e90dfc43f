/*
 * Connects the program's logic, which speaks to Host, with three forms and the Dialogs object. An
 * event handler runs through handle(); what it asks of the host comes back here, and dialogs
 * refresh the windows before they open. Line changes go separately, in a before and after pair, to
 * the list model and the followers. Forms are attached after construction, so most calls check for
 * a null form.
 */
#include "WindowHost.h"

#include "ContestLog.h"
#include "Dialogs.h"
#include "Errors.h"
#include "HintStyle.h"
#include "LogListModel.h"
#include "RecoveryCopy.h"
#include "SaveCabrillo.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Windows1250.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QWidget>

namespace zelvik {

WindowHost::WindowHost(ContestLog& log, Dialogs& dialogs, HintStyle* hintStyle)
    : m_log(log), m_dialogs(dialogs), m_hintStyle(hintStyle) {}

// The hint duration is applied here again because it may have been set before the forms existed.
void WindowHost::attach(TForm1* form1, TForm2* form2, TForm3* form3) {
    m_form1 = form1;
    m_form2 = form2;
    m_form3 = form3;
    applyHintDuration();
    showLog();
}

// Failure and std::exception end in a message box and a false result; an exception of another type
// passes through, without the final refresh.
bool WindowHost::handle(const std::function<void()>& handler) {
    bool completed = false;
    try {
        handler();
        completed = true;
    } catch (const Failure& failure) {
        message(defaultErrorBox(failure.text()));
    } catch (const std::exception& failure) {
        message(defaultErrorBox(failure.what()));
    }
    // Reached after a failure too, so changes made before the handler stopped are shown.
    showLog();
    return completed;
}

void WindowHost::showLog() {
    if (m_form1)
        m_form1->showLog();
    if (m_form2)
        m_form2->showLog();
    if (m_form3)
        m_form3->showLog();
    // Emitted after the forms are refreshed, so a slot finds them up to date.
    emit logShown();
}

QWidget* WindowHost::windowOf(Window window) const {
    switch (window) {
    case Window::Main:
        return m_form1;
    case Window::Header:
        return m_form2;
    case Window::AdifExport:
        return m_form3;
    }
    return nullptr;
}

// Prefers the application's active window, then the first visible form in the order main, ADIF
// export, header. With none visible the main form is returned, which is null before attach().
QWidget* WindowHost::activeParent() const {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window :
         {static_cast<QWidget*>(m_form1), static_cast<QWidget*>(m_form3), static_cast<QWidget*>(m_form2)})
        if (window && window->isVisible())
            return window;
    return m_form1;
}

Answer WindowHost::message(const Message& box) {
    // The box is modal: the windows show what the operation has done so far.
    showLog();
    return m_dialogs.message(activeParent(), box);
}

std::optional<std::string> WindowHost::saveFileDialog(Window owner, const FileDialog& dialog) {
    showLog();
    const auto path = m_dialogs.saveFile(windowOf(owner), dialog);
    if (!path)
        return std::nullopt;
    return toUtf8Path(*path);
}

std::optional<std::string> WindowHost::openFileDialog(const FileDialog& dialog) {
    showLog();
    const auto path = m_dialogs.openFile(m_form1, dialog, m_lastOpened);
    if (!path)
        return std::nullopt;
    // Stored only after a choice, so a cancelled dialog keeps the former proposal.
    m_lastOpened = *path;
    return toUtf8Path(*path);
}

void WindowHost::setFocus(Control control) {
    showLog();
    QWidget* widget = m_form1 ? m_form1->control(control) : nullptr;
    if (!widget)
        return;
    // Focus moved into a window that is not the active one (OK in the header window moves it to the main
    // window) brings that window to the front, as the system does.
    QWidget* window = widget->window();
    if (window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
    // A field entered from elsewhere comes with its text selected, so typing replaces it; a field that
    // keeps the focus keeps its cursor.
    const bool entering = window->focusWidget() != widget;
    // The test for entering has to come before this call, which makes the widget its window's
    // focus widget; tested afterwards, no field would ever count as newly entered.
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(widget); field && entering)
        field->selectAll();
}

bool WindowHost::hasFocus(Control control) const {
    const QWidget* widget = m_form1 ? m_form1->control(control) : nullptr;
    return widget && widget->hasFocus();
}

void WindowHost::showWindow(Window window) {
    QWidget* widget = windowOf(window);
    if (!widget)
        return;
    // Positioned over the main form before it is shown, so it does not appear elsewhere first and
    // then jump.
    if (window == Window::AdifExport && m_form1)
        m_form3->placeOver(*m_form1);
    showLog();
    widget->show();
    widget->raise();
    widget->activateWindow();
}

void WindowHost::hideWindow(Window window) {
    if (QWidget* widget = windowOf(window))
        widget->hide();
}

// Must run before the lines change, and linesChanged() after with the same change, because the
// list model opens a Qt model operation here and closes it there.
void WindowHost::linesAboutToChange(const LogLinesChange& change) {
    if (m_form1)
        m_form1->logModel()->linesAboutToChange(change);
    for (LogLinesObserver* follower : m_followers)
        follower->linesAboutToChange(change);
}

void WindowHost::linesChanged(const LogLinesChange& change) {
    if (m_form1)
        m_form1->logModel()->linesChanged(change);
    for (LogLinesObserver* follower : m_followers)
        follower->linesChanged(change);
    // Comes last, when the model and the followers have already taken the change in.
    emit logLinesChanged();
}

UtcMinute WindowHost::utcNow() const {
    return utcClock ? utcClock() : systemUtcMinute();
}

std::optional<QsoFields> WindowHost::editQso(const QsoFields& fields, QsoField focus) {
    showLog();
    return m_dialogs.editQso(m_form1, fields, focus);
}

std::optional<Cabrillo3Categories> WindowHost::cabrillo3Categories(const Cabrillo3Categories& proposed) {
    showLog();
    return m_dialogs.cabrillo3Categories(m_form2, proposed);
}

void WindowHost::selectLogLine(int index) {
    if (m_form1)
        m_form1->selectLogLine(index);
}

void WindowHost::beep() {
    m_dialogs.beep();
}

// The pause goes to the style, which serves every widget that uses it, while the duration is a
// property of each widget and has to be set one by one. Both are in milliseconds.
void WindowHost::setHintTiming(int pauseMs, int durationMs) {
    if (m_hintStyle)
        m_hintStyle->setHintPause(pauseMs);
    m_hintDuration = durationMs;
    applyHintDuration();
}

// Reaches only children that have a tooltip at this moment; one given its tooltip later keeps its
// own duration until the next call. The initial -1 leaves Qt to derive the time from the text's
// length.
void WindowHost::applyHintDuration() {
    for (QWidget* window :
         {static_cast<QWidget*>(m_form1), static_cast<QWidget*>(m_form2), static_cast<QWidget*>(m_form3)})
        if (window)
            for (QWidget* child : window->findChildren<QWidget*>())
                if (!child->toolTip().isEmpty())
                    child->setToolTipDuration(m_hintDuration);
}

CalendarDate WindowHost::today() const {
    if (localDate)
        return localDate();
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

bool WindowHost::runSaveCabrillo() {
    return SaveCabrillo(m_log, *this);
}

void WindowHost::quit() {
    // Set before the signal, so that windows closing in response to it already see ending() as
    // true and ask nothing.
    m_ending = true;
    // The questions have been answered: the run ends normally and leaves no copy behind.
    if (m_recovery)
        m_recovery->finish();
    emit quitRequested();
}

// The journal set by setJournal() wins; otherwise the recovery copy serves, and the result is null
// when neither is set.
LogJournal* WindowHost::journal() {
    if (m_journal)
        return m_journal;
    return m_recovery;
}

} // namespace zelvik
