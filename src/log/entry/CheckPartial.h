#pragma once

#include "CallText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

class LoggedCalls;

// A call proposed for the one being typed, and whether it is in the log.
struct CallProposal {
    std::string call;
    bool logged = false;

    bool operator==(const CallProposal&) const = default;
};

struct CallProposals {
    // The log's calls first, each part in byte order.
    std::vector<CallProposal> calls;
    // The calls are one character away from the typed one, none holding it.
    bool nearCalls = false;

    bool operator==(const CallProposals&) const = default;
};

// Proposals start at the second character typed; calls one character away at the third.
inline constexpr std::size_t kFirstProposedAt = 2;
inline constexpr std::size_t kNearCallsFrom = 3;

// Whether one character changed, added or dropped turns one call into the other.
bool oneCharacterApart(std::string_view a, std::string_view b);

// Check partial: the calls of the master list and of the log that hold the text typed in the call field,
// or, when none does, those one character away from it.
class CheckPartial {
public:
    explicit CheckPartial(const LoggedCalls& logged) : m_logged(logged) {}

    // The master list's calls, each once and in byte order as readMasterCalls gives them.
    void setMasterCalls(const std::vector<std::string>& calls);
    std::size_t masterCalls() const { return m_masterCount; }

    // At most `most` proposals for the call field's text (blanks at its ends do not count, small letters
    // are read as capitals).
    CallProposals proposals(std::string_view typed, std::size_t most) const;

private:
    // `inOrder`: the master list gives its matches in byte order, so it stops at the most wanted; else all
    // its matches are sorted.
    template <typename Matches> CallProposals collect(std::size_t most, bool inOrder, Matches matches) const;

    // Each call of the master list of a length from `shortest` to `longest` that matches, while visit
    // returns true.
    struct MasterCallText : CallText {
        template <typename Match, typename Visit>
        void eachOfLength(std::size_t shortest, std::size_t longest, Match match, Visit visit) const {
            CallText::eachOfLength(shortest, longest,
                                   [&](std::string_view call) { return !match(call) || visit(call); });
        }
    };

    const LoggedCalls& m_logged;
    MasterCallText m_master;
    std::size_t m_masterCount = 0;
};

// A proposal as the line under the call field shows it: a call of the log marked with a leading '*'.
std::string shownProposal(const CallProposal& proposal);

} // namespace zelvik
