#pragma once

#include <cstddef>
#include <functional>

#include <string>

namespace zelvik {

// The choices of the ADIF export window; they live for the whole run and are no part of the log.
struct AdifOptions {
    std::string Comment;  // Windows-1250
    std::string Operator; // Windows-1250
    bool AddFrequency = false;
    // In a shared log, the operator of each QSO line by its place in the log (Windows-1250; empty where
    // none was set): each record then names its own OPERATOR, the one above standing for those without,
    // and the station's call as STATION_CALLSIGN. None by default.
    std::function<std::string(std::size_t line)> LineOperator;
};

} // namespace zelvik
