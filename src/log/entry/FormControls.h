#pragma once

namespace zelvik {

// The controls that operations move the focus to or ask about.
enum class Control {
    EntryOwnCall,
    QsoDate,
    QsoTime,
    WorkedCall,
    ExchangeReceived,
    ExchangeSent,
    RstSent,
    RstReceived,
};

enum class Window { Main, Header, AdifExport };

// The windows as the operations move them: the focus among the entry fields, which window shows, the
// list's selection, the hints' timing, the save button and the end of the run.
class FormControls {
public:
    virtual ~FormControls() = default;

    virtual void setFocus(Control control) = 0;
    virtual bool hasFocus(Control control) const = 0;
    // Shows a window and brings it to the front.
    virtual void showWindow(Window window) = 0;
    virtual void hideWindow(Window window) = 0;
    // Selects a line of the log's list.
    virtual void selectLogLine(int index) = 0;
    // Hints appear after the pause and stay for the duration, both in milliseconds.
    virtual void setHintTiming(int pauseMs, int durationMs) = 0;
    // Presses the main window's save button; true when the Cabrillo file was written.
    virtual bool runSaveCabrillo() = 0;
    // Ends the run: the message loop stops.
    virtual void quit() = 0;
};

} // namespace zelvik
