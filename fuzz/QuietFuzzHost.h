/*
 * Stands in for the user interface with fixed replies and empty actions; it keeps no state, so the
 * same calls get the same replies on every run.
 */
#pragma once

#include "Host.h"

namespace zelvik::fuzz {

// Answers every request at once, so only the reading and writing run.
class QuietFuzzHost : public Host {
public:
    Answer message(const Message&) override { return Answer::No; }
    // An empty optional stands for no path chosen, so no file name comes from here.
    std::optional<std::string> saveFileDialog(Window, const FileDialog&) override { return std::nullopt; }
    std::optional<std::string> openFileDialog(const FileDialog&) override { return std::nullopt; }
    void setFocus(Control) override {}
    // False even right after setFocus, which records nothing.
    bool hasFocus(Control) const override { return false; }
    void showWindow(Window) override {}
    void hideWindow(Window) override {}
    void logLinesReset() override {}
    void logLineAppended() override {}
    void selectLogLine(int) override {}
    void beep() override {}
    void setHintTiming(int, int) override {}
    // A constant instead of the clock, so a result that depends on the date can be repeated on
    // another day.
    CalendarDate today() const override { return {2024, 7, 13}; }
    bool runSaveCabrillo() override { return false; }
    void quit() override {}
};

} // namespace zelvik::fuzz
