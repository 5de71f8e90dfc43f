#pragma once

#include "QsoFields.h"

#include <optional>
#include <string>

namespace zelvik {

class LogJournal;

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

enum class Icon { Error, Information, Question, Warning };

enum class Buttons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };

enum class Answer { Ok, Yes, No, Cancel };

struct Message {
    Icon icon;
    Buttons buttons;
    std::string caption; // Windows-1250
    std::string text;    // Windows-1250

    bool operator==(const Message&) const = default;
};

Message errorBox(const std::string& text);
Message informationBox(const std::string& text);
Message questionBox(const std::string& text);
Message overwriteBox(const std::string& text);
// A question whose No is the default button, for a step that throws work away.
Message deleteQuestionBox(const std::string& text);
// The platform's default error message for a failure the program does not check itself.
Message defaultErrorBox(const std::string& failureText);

// A file dialog: the proposed file name, a filter of description and pattern pairs separated by "|", and
// the pair selected when the dialog opens (counted from 1). Texts in Windows-1250.
struct FileDialog {
    std::string fileName;
    std::string filter;
    int filterIndex = 1;

    bool operator==(const FileDialog&) const = default;
};

struct CalendarDate {
    int year;
    int month;
    int day;
};

// A UTC date and minute.
struct UtcMinute {
    CalendarDate date;
    int hour;
    int minute;
};

// The computer's clock in UTC.
UtcMinute systemUtcMinute();

// What the operations ask of the window layer. The windows implement it; tests implement it with a
// scripted double. Paths are UTF-8.
class Host {
public:
    virtual ~Host() = default;

    // Shows a modal message box and returns the button pressed.
    virtual Answer message(const Message& box) = 0;
    // Runs the save dialog of the given window; nothing when cancelled.
    virtual std::optional<std::string> saveFileDialog(Window owner, const FileDialog& dialog) = 0;
    // Runs the main window's open dialog, which proposes the file last chosen in it.
    virtual std::optional<std::string> openFileDialog(const FileDialog& dialog) = 0;

    virtual void setFocus(Control control) = 0;
    virtual bool hasFocus(Control control) const = 0;
    // Shows a window and brings it to the front.
    virtual void showWindow(Window window) = 0;
    virtual void hideWindow(Window window) = 0;

    // The log's list: LogLines was emptied or replaced; one line was appended; select a line.
    virtual void logLinesReset() = 0;
    virtual void logLineAppended() = 0;
    virtual void selectLogLine(int index) = 0;
    // One line was removed, inserted or replaced in place; a list that does not follow rows reloads.
    virtual void logLineRemoved(int) { logLinesReset(); }
    virtual void logLineInserted(int) { logLinesReset(); }
    virtual void logLineChanged(int) { logLinesReset(); }

    virtual void beep() = 0;
    // Hints appear after the pause and stay for the duration, both in milliseconds.
    virtual void setHintTiming(int pauseMs, int durationMs) = 0;
    virtual CalendarDate today() const = 0;
    virtual UtcMinute utcNow() const { return systemUtcMinute(); }
    // Shows the fields of a logged QSO for correction, the focus in the given one; the fields as corrected,
    // every part of them the dialog does not show as it came, or nothing on Cancel.
    virtual std::optional<QsoFields> editQso(const QsoFields&, QsoField) { return std::nullopt; }

    // Presses the main window's save button; true when the Cabrillo file was written.
    virtual bool runSaveCabrillo() = 0;
    // Ends the run: the message loop stops.
    virtual void quit() = 0;

    // The journal that follows the log's changes; none by default.
    virtual LogJournal* journal() { return nullptr; }
};

} // namespace zelvik
