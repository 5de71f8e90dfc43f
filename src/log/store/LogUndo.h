#pragma once

#include <string>

namespace zelvik {

// One deletion or correction of a log line, kept so that it can be taken back: the line as it was and
// where it stood.
struct LogUndo {
    enum class Kind { None, Deleted, Replaced };

    Kind kind = Kind::None;
    int index = -1;
    std::string line;

    bool operator==(const LogUndo&) const = default;
};

} // namespace zelvik
