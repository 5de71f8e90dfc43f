#pragma once

namespace zelvik {

// One change of LogLines and the line it concerns: for an append the place of the new line, for a reset
// none.
struct LogLinesChange {
    enum class Kind { Reset, Append, Insert, Remove, Replace };

    Kind kind;
    int index = -1;

    bool operator==(const LogLinesChange&) const = default;
};

// Follows LogLines change by change, as a list on the screen must: told while the lines are still as they
// were, and again once they have changed and what is counted from them with them.
class LogLinesObserver {
public:
    virtual ~LogLinesObserver() = default;

    virtual void linesAboutToChange(const LogLinesChange& change) = 0;
    virtual void linesChanged(const LogLinesChange& change) = 0;
};

} // namespace zelvik
