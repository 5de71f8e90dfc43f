#pragma once

#include "AdifOptions.h"
#include "ContestLog.h"
#include "QtDialogs.h"
#include "Radio.h"
#include "Settings.h"
#include "WindowHost.h"

#include <QString>

#include <functional>

#include <memory>

namespace zelvik {

class TForm1;
class TForm2;
class TForm3;
class RecoveryBinding;
class RecoveryCopy;
class RecoveryFile;
class RadioPanel;
class KeyerPanel;
class SharedLogPanel;

// One run of the program: the log, the ADIF choices, the host and the three windows, created in the
// order of start-up. Window tests create it with scripted dialogs.
class Program {
public:
    // The radio is reached through Hamlib unless a test gives radios of its own.
    explicit Program(Dialogs& dialogs, RadioFactory radios = {});
    ~Program();

    ContestLog log;
    AdifOptions adif;
    // Read from the user's file once, before any window.
    Settings settings;
    WindowHost host;
    TForm1* Form1;
    TForm2* Form2;
    TForm3* Form3;

    // Keeps a recovery copy of the log in the folder from now on.
    void keepRecoveryCopy(const QString& folder);
    // Before the main window takes input: offers the copy a run that did not end left behind.
    void offerRecovery();
    std::unique_ptr<RecoveryFile> recoveryFile;
    std::unique_ptr<RecoveryCopy> recoveryCopy;
    std::unique_ptr<RadioPanel> radio;
    // The message keys, owned by the main window; gone before the radio.
    KeyerPanel* keyer = nullptr;
    // The log shared with the entry's other stations, owned by the main window.
    SharedLogPanel* shared = nullptr;
};

// Sets up the application: title, fonts, hint style and Qt's own texts in Polish. Returns the style
// that carries the hint pause.
HintStyle* setUpApplication();

// Runs the program as the operator starts it, with the dialogs given: the recovery copy in the user's
// data folder, the offer of a copy a run left behind, the main window shown. `started` is called before
// the event loop starts, so that a test can drive the windows. Returns the application's exit code.
int runProgram(Dialogs& dialogs, const std::function<void(Program&)>& started = {});

} // namespace zelvik
