#pragma once

#include "Host.h"

namespace zelvik::test {

// A host that answers every request at once with the same answer and the same file, or none: for timing
// and fuzzing the operations alone, in the benchmarks and the fuzz targets.
class QuietHost : public Host {
public:
    Answer answer = Answer::Yes;
    std::optional<std::string> path;

    Answer message(const Message& box) override { return box.buttons == Buttons::Ok ? Answer::Ok : answer; }
    std::optional<std::string> saveFileDialog(Window, const FileDialog&) override { return path; }
    std::optional<std::string> openFileDialog(const FileDialog&) override { return path; }
    void setFocus(Control) override {}
    bool hasFocus(Control) const override { return false; }
    void showWindow(Window) override {}
    void hideWindow(Window) override {}
    void linesAboutToChange(const LogLinesChange& change) override {
        if (follower)
            follower->linesAboutToChange(change);
    }
    void linesChanged(const LogLinesChange& change) override {
        if (follower)
            follower->linesChanged(change);
    }
    // Told of the lines' changes as the windows tell the score.
    LogLinesObserver* follower = nullptr;
    void selectLogLine(int) override {}
    void beep() override {}
    void setHintTiming(int, int) override {}
    CalendarDate today() const override { return {2024, 7, 13}; }
    bool runSaveCabrillo() override { return true; }
    void quit() override {}
};

} // namespace zelvik::test
