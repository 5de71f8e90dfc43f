#pragma once

#include "KeyerOptions.h"
#include "OwnZoneByHand.h"
#include "RigSettings.h"
#include "SharedLogOptions.h"

#include <QString>

#include <functional>

namespace zelvik {

// Every option of the program with its default. Each is off until the operator turns it on, so the program
// behaves as without it.
struct ProgramOptions {
    // The QSO's date and time follow the computer's UTC clock.
    bool liveUtcTime = false;
    // The radio read through Hamlib.
    RigSettings rig;
    // The contest score under the log list, beside the received exchange and in the header window.
    bool scoreShown = false;
    // The own station's ITU zone set by hand (1-90), for a country the country file gives another zone,
    // with the own call it was set for; zone 0 takes the file's.
    OwnZoneByHand ownItuZone{};
    // The message keys F1-F8: Morse through cwdaemon or the radio, recordings in phone.
    KeyerOptions keyer;

    // Entry aids in the call field.
    // Check partial: the calls of the master list and of the log that hold the typed call, in a line under
    // the call field; Insert takes the first.
    bool checkPartial = false;
    // Leaving the call field for an empty received exchange puts the ITU zone of the call's country there.
    bool zoneFill = false;

    // The log shared with the entry's other stations through PostgreSQL, and the operator at this one.
    SharedLogOptions shared;

    bool operator==(const ProgramOptions&) const = default;
};

// The one file that keeps the options between runs: Zelvik/Zelvik.ini in the user's configuration folder
// (~/.config on Linux, %APPDATA% on Windows). Only this class names the keys.
class ProgramSettings {
public:
    ProgramSettings();
    // Another file, for tests; nothing older is taken over into it.
    explicit ProgramSettings(QString fileName);

    const QString& fileName() const { return m_fileName; }
    // A missing or unreadable file, or a key it lacks, gives the default.
    ProgramOptions load() const;
    void save(const ProgramOptions& options) const;
    // Reads the options, lets the caller change its own and writes them all back.
    void change(const std::function<void(ProgramOptions&)>& edit) const;

private:
    void takeOverEarlierFile() const;

    QString m_fileName;
    bool m_takesOver = false;
};

} // namespace zelvik
