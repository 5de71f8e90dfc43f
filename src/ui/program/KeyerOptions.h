#pragma once

#include "CwDaemonSettings.h"
#include "Keyer.h"
#include "KeyerMessages.h"

#include <QString>

#include <array>

namespace zelvik {

// One message key: its caption on the key, its Morse text with macros, and the recording played for it in
// phone.
struct KeyerMessageOption {
    QString caption;
    QString text;
    QString voiceFile;

    bool operator==(const KeyerMessageOption&) const = default;
};

// One for each message of the core: F1 to F8.
inline constexpr int kMessageKeys = int(std::tuple_size_v<KeyerMessageSet>);
using KeyerMessageOptions = std::array<KeyerMessageOption, kMessageKeys>;

// Where the Morse goes: to cwdaemon over UDP, or to the radio's own keyer through rig control.
enum class KeyerOutput { CwDaemon, Radio };

// The speed before the operator sets one, within the keyers' kKeyerSlowest..kKeyerFastest.
inline constexpr int kDefaultWpm = 26;

// The message keys F1-F8 of the main window. Off by default: the keys then have no role there.
struct KeyerOptions {
    bool enabled = false;
    KeyerOutput output = KeyerOutput::CwDaemon;
    CwDaemonSettings cwDaemon;
    int speed = kDefaultWpm;
    // 9 sent as N and 0 as T in the report.
    bool cutNumbers = false;
    // Enter in the call field sends the message the QSO is at.
    bool enterSends = false;
    KeyerMessageOptions messages = defaultMessageOptions();

    bool operator==(const KeyerOptions&) const = default;

    // The contest's usual messages with no recordings.
    static KeyerMessageOptions defaultMessageOptions();
};

} // namespace zelvik
