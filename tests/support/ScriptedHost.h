#pragma once

#include "Host.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zelvik::test {

// A host that records every request of the operations and answers from queues set up by the test. A
// question or dialog without a queued answer is a test failure: it throws.
class ScriptedHost : public Host {
public:
    // Answers, taken in order. Boxes with the OK button alone need none.
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> saveDialogAnswers;
    std::deque<std::optional<std::string>> openDialogAnswers;
    // Controls that report having the focus.
    std::set<Control> focused;
    // What the save button does; by default it fails the test.
    std::function<bool()> saveCabrillo;
    CalendarDate date{2024, 7, 13};
    UtcMinute utc{{2024, 7, 13}, 12, 0};
    // Corrections made in the QSO dialog, taken in order; each gets the fields the dialog shows.
    std::deque<std::function<std::optional<QsoFields>(const QsoFields&)>> edits;

    // Records.
    std::vector<Message> messages;
    std::vector<std::pair<Window, FileDialog>> saveDialogs;
    std::vector<FileDialog> openDialogs;
    std::vector<Control> focusMoves;
    std::vector<std::string> events; // window, list, beep, save and quit requests in order
    std::vector<int> selectedLines;
    std::vector<QsoFields> editsShown;
    std::vector<QsoField> editFocus;
    int appendedLines = 0;
    int listResets = 0;
    int beeps = 0;
    bool quitRequested = false;
    // The change announced and not yet told as done.
    std::optional<LogLinesChange> announced;
    // Told of each change with the list, as the windows tell the score.
    std::vector<LogLinesObserver*> followers;

    Answer message(const Message& box) override;
    std::optional<std::string> saveFileDialog(Window owner, const FileDialog& dialog) override;
    std::optional<std::string> openFileDialog(const FileDialog& dialog) override;
    void setFocus(Control control) override;
    bool hasFocus(Control control) const override;
    void showWindow(Window window) override;
    void hideWindow(Window window) override;
    // A change told as done that was not announced just before, or announced while another one was, is a
    // test failure: it throws.
    void linesAboutToChange(const LogLinesChange& change) override;
    void linesChanged(const LogLinesChange& change) override;
    void selectLogLine(int index) override;
    UtcMinute utcNow() const override { return utc; }
    std::optional<QsoFields> editQso(const QsoFields& fields, QsoField focus) override;
    void beep() override;
    void setHintTiming(int pauseMs, int durationMs) override;
    CalendarDate today() const override { return date; }
    bool runSaveCabrillo() override;
    void quit() override;

    // The texts of the messages shown, in order.
    std::vector<std::string> messageTexts() const;
    bool allAnswersUsed() const {
        return answers.empty() && saveDialogAnswers.empty() && openDialogAnswers.empty();
    }
};

const char* windowName(Window window);

} // namespace zelvik::test
