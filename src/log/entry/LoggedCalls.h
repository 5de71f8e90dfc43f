#pragma once

#include "CallText.h"
#include "LogLinesObserver.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace zelvik {

struct ContestLog;

// The calls of the log's lines, kept with them as the list follows them: a line at a time, and all anew
// when the lines are replaced (a load, a new log). A call whose last QSO goes stays in the text until the
// next replacement but counts as not logged, so that a delete costs no rebuilding.
class LoggedCalls : public LogLinesObserver {
public:
    explicit LoggedCalls(const ContestLog& log);

    bool logged(std::string_view call) const;
    // Each logged call that holds the part, in the order first logged, while visit returns true.
    template <typename Visit> void containing(std::string_view part, Visit visit) const {
        m_text.containing(part, [&](std::string_view call) { return !inLog(call) || visit(call); });
    }
    // Each logged call of a length from `shortest` to `longest` that matches, while visit returns true. The
    // match comes first: it is cheaper than asking whether a call is still logged.
    template <typename Match, typename Visit>
    void eachOfLength(std::size_t shortest, std::size_t longest, Match match, Visit visit) const {
        m_text.eachOfLength(shortest, longest, [&](std::string_view call) {
            return !match(call) || !inLog(call) || visit(call);
        });
    }

    void linesAboutToChange(const LogLinesChange& change) override;
    void linesChanged(const LogLinesChange& change) override;

private:
    struct Count {
        int qsos = 0;
        bool inText = false;
    };
    // A call of the text is in the log unless its last QSO went; only then is it looked up.
    bool inLog(std::string_view call) const { return m_gone == 0 || logged(call); }
    void countAll();
    void count(std::string_view line, int by);

    const ContestLog& m_log;
    std::unordered_map<std::string, Count> m_calls;
    CallText m_text;
    // Calls of the text whose last QSO went.
    int m_gone = 0;
};

} // namespace zelvik
