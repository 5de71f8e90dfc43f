/*
 * Stands in for the host in tests: each request is written to a public record, and requests that
 * need a reply take the next one from a queue the test filled beforehand. Requests are recorded
 * before the reply is looked up, so one that throws for lack of an answer still shows in the
 * records. Line changes come in pairs, an announcement and then the matching completion, and both
 * are passed on to the followers.
 */
#include "ScriptedHost.h"

#include <stdexcept>

namespace zelvik::test {

namespace {
// Moves the front element out before popping it, since the pop destroys it. An empty queue throws,
// which differs from a queued nullopt: that is a real answer and is returned.
template <typename T> T take(std::deque<T>& queue, const char* what) {
    if (queue.empty())
        throw std::logic_error(std::string("unexpected ") + what);
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}
} // namespace

const char* windowName(Window window) {
    switch (window) {
    case Window::Main:
        return "Main";
    case Window::Header:
        return "Header";
    case Window::AdifExport:
        return "AdifExport";
    }
    return "?";
}

Answer ScriptedHost::message(const Message& box) {
    messages.push_back(box);
    // A box with OK alone leaves the queue untouched, so tests queue answers for the other boxes
    // only.
    if (box.buttons == Buttons::Ok)
        return Answer::Ok;
    return take(answers, ("question: " + box.text).c_str());
}

std::optional<std::string> ScriptedHost::saveFileDialog(Window owner, const FileDialog& dialog) {
    saveDialogs.emplace_back(owner, dialog);
    return take(saveDialogAnswers, "save dialog");
}

std::optional<std::string> ScriptedHost::openFileDialog(const FileDialog& dialog) {
    openDialogs.push_back(dialog);
    return take(openDialogAnswers, "open dialog");
}

void ScriptedHost::setFocus(Control control) {
    focusMoves.push_back(control);
    // Replaces the whole set, so after a move just this control reports the focus, even if the
    // test had put several in.
    focused = {control};
}

bool ScriptedHost::hasFocus(Control control) const {
    return focused.count(control) > 0;
}

void ScriptedHost::showWindow(Window window) {
    events.push_back(std::string("show ") + windowName(window));
}

void ScriptedHost::hideWindow(Window window) {
    events.push_back(std::string("hide ") + windowName(window));
}

void ScriptedHost::linesAboutToChange(const LogLinesChange& change) {
    if (announced)
        throw std::logic_error("a change of the lines announced inside another");
    announced = change;
    for (LogLinesObserver* follower : followers)
        follower->linesAboutToChange(change);
}

void ScriptedHost::linesChanged(const LogLinesChange& change) {
    // An empty optional is unequal to any change, so this catches a missing announcement as well
    // as a different one.
    if (announced != change)
        throw std::logic_error("a change of the lines told without its announcement");
    // Cleared before the followers are told, so a change announced from within their linesChanged
    // does not count as nested.
    announced.reset();
    for (LogLinesObserver* follower : followers)
        follower->linesChanged(change);
    // For index 3 an insert is recorded as "list insert 3"; resets and appends carry no index.
    const std::string index = " " + std::to_string(change.index);
    switch (change.kind) {
    case LogLinesChange::Kind::Reset:
        ++listResets;
        return events.push_back("list reset");
    case LogLinesChange::Kind::Append:
        ++appendedLines;
        return events.push_back("list append");
    case LogLinesChange::Kind::Insert:
        return events.push_back("list insert" + index);
    case LogLinesChange::Kind::Remove:
        return events.push_back("list remove" + index);
    case LogLinesChange::Kind::Replace:
        return events.push_back("list change" + index);
    }
}

void ScriptedHost::selectLogLine(int index) {
    selectedLines.push_back(index);
    events.push_back("select " + std::to_string(index));
}

std::optional<QsoFields> ScriptedHost::editQso(const QsoFields& fields, QsoField focus) {
    editsShown.push_back(fields);
    editFocus.push_back(focus);
    // The queued function is removed first and then called with the shown fields, so each serves
    // one dialog.
    return take(edits, "QSO dialog")(fields);
}

void ScriptedHost::beep() {
    ++beeps;
}

void ScriptedHost::setHintTiming(int pauseMs, int durationMs) {
    events.push_back("hints " + std::to_string(pauseMs) + " " + std::to_string(durationMs));
}

bool ScriptedHost::runSaveCabrillo() {
    events.push_back("save");
    if (!saveCabrillo)
        throw std::logic_error("unexpected save");
    return saveCabrillo();
}

void ScriptedHost::quit() {
    quitRequested = true;
    events.push_back("quit");
}

std::vector<std::string> ScriptedHost::messageTexts() const {
    std::vector<std::string> texts;
    for (const Message& m : messages)
        texts.push_back(m.text);
    return texts;
}

} // namespace zelvik::test
