#pragma once

#include <string>

namespace zelvik {

// The choices of the ADIF export window; they live for the whole run and are no part of the log.
struct AdifOptions {
    std::string Comment;  // Windows-1250
    std::string Operator; // Windows-1250
    bool AddFrequency = false;
};

} // namespace zelvik
