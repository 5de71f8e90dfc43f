#pragma once

#include "RadioTuning.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zelvik {

struct RigSettings;

// What keys the transmitter: Morse from the radio's own keyer (and the keyer's speed), or the PTT line for
// speech.
struct RadioKeying {
    enum class Action { SendMorse, StopMorse, PttOn, PttOff, SetKeyerSpeed };
    Action action;
    std::string text; // the Morse to send
    int wpm = 0;      // the keyer's speed to set
};

// One radio as the polling thread sees it. Every call may block for as long as the line takes; none is
// ever made on the windows' thread.
class Radio {
public:
    virtual ~Radio() = default;
    // Opens the line; on failure returns false with the reason in error.
    virtual bool open(QString& error) = 0;
    // Reads frequency and mode; nothing (and the reason) when the radio does not answer.
    virtual std::optional<RadioReading> read(QString& error) = 0;
    // Tunes the radio, or sets its mode with the mode's usual passband; false and the reason when the radio
    // refuses. A radio that cannot be set refuses.
    virtual bool setFrequency(std::int64_t hz, QString& error);
    virtual bool setMode(const std::string& mode, QString& error);
    // Sends Morse, stops it, or switches the transmitter; false and the reason when the radio refuses. A
    // radio that cannot be keyed refuses.
    virtual bool key(const RadioKeying& keying, QString& error);
    virtual void close() = 0;
};

using RadioFactory = std::function<std::unique_ptr<Radio>(const RigSettings&)>;

} // namespace zelvik
