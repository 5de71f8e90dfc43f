#pragma once

#include <QString>

namespace zelvik {

// How the radio is reached. Rig control is off until the operator turns it on.
struct RigSettings {
    bool enabled = false;
    int model = 0; // Hamlib's model number; 0 when none is chosen
    QString port;  // serial device ("/dev/ttyUSB0") or "host:port" of a network rigctld
    int speed = 0; // serial speed in baud; 0 leaves the model's own

    bool operator==(const RigSettings&) const = default;
};

} // namespace zelvik
