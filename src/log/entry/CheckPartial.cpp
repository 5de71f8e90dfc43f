#include "CheckPartial.h"

#include "LoggedCalls.h"
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

bool oneCharacterApart(std::string_view a, std::string_view b) {
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    std::size_t same = 0;
    while (same < a.size() && a[same] == b[same])
        ++same;
    if (a.size() == b.size())
        return same < a.size() && a.substr(same + 1) == b.substr(same + 1);
    return a.substr(same) == b.substr(same + 1);
}

void CheckPartial::setMasterCalls(const std::vector<std::string>& calls) {
    m_master.clear();
    for (const std::string& call : calls)
        m_master.add(call);
    m_masterCount = calls.size();
}

// `matches(source, visit)` runs visit over the calls of a source (the log, or the master list) that match.
// The log's calls come first; of the master list only the calls the log lacks.
template <typename Matches> CallProposals CheckPartial::collect(std::size_t most, Matches matches) const {
    CallProposals found;
    std::vector<std::string_view> logged;
    matches(m_logged, [&](std::string_view call) {
        logged.push_back(call);
        return true;
    });
    // The log is in the order worked: only as many as shown are sorted.
    const std::size_t shown = std::min(most, logged.size());
    std::partial_sort(logged.begin(), logged.begin() + static_cast<std::ptrdiff_t>(shown), logged.end());
    for (std::size_t i = 0; i < shown; ++i)
        found.calls.push_back({std::string(logged[i]), true});
    if (found.calls.size() < most)
        matches(m_master, [&](std::string_view call) {
            if (!m_logged.logged(call))
                found.calls.push_back({std::string(call), false});
            return found.calls.size() < most;
        });
    return found;
}

CallProposals CheckPartial::proposals(std::string_view typed, std::size_t most) const {
    const std::string part = upperAscii(trimmedControl(typed));
    if (part.size() < kFirstProposedAt || most == 0)
        return {};
    CallProposals found = collect(most, [&part](const auto& source, const auto& visit) {
        source.containing(part, visit);
    });
    if (!found.calls.empty() || part.size() < kNearCallsFrom)
        return found;
    found = collect(most, [&part](const auto& source, const auto& visit) {
        source.each([&](std::string_view call) {
            return call.size() + 1 < part.size() || call.size() > part.size() + 1 ||
                   !oneCharacterApart(call, part) || visit(call);
        });
    });
    found.nearCalls = true;
    return found;
}

std::string shownProposal(const CallProposal& proposal) {
    return proposal.logged ? '*' + proposal.call : proposal.call;
}

} // namespace zelvik
