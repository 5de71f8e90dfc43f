#pragma once

#include <QString>

namespace zelvik {

// A station of the entry working now, as the others see it.
struct SharedStation {
    QString name;
    QString bandMode; // e.g. "20M CW", as the station itself shows it
    bool operator==(const SharedStation&) const = default;
};

} // namespace zelvik
