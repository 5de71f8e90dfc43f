#include "CheckPartial.h"

#include "LoggedCalls.h"
#include "TextRules.h"

#include <algorithm>

namespace zelvik {

// Plain loops: the check runs over every call of the list and the log of about the typed length.
bool oneCharacterApart(std::string_view a, std::string_view b) {
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    std::size_t at = 0;
    while (at < a.size() && a[at] == b[at])
        ++at;
    if (a.size() == b.size()) {
        if (at == a.size())
            return false; // the same call
        ++at;
        while (at < a.size() && a[at] == b[at])
            ++at;
        return at == a.size();
    }
    // b has one character more: the one at `at` is left out.
    while (at < a.size() && a[at] == b[at + 1])
        ++at;
    return at == a.size();
}

void CheckPartial::setMasterCalls(const std::vector<std::string>& calls) {
    m_master.clear();
    for (const std::string& call : calls)
        m_master.add(call);
    m_masterCount = calls.size();
}

// `matches(source, visit)` runs visit over the calls of a source (the log, or the master list) that match.
// The log's calls come first; of the master list only the calls the log lacks.
template <typename Matches>
CallProposals CheckPartial::collect(std::size_t most, bool inOrder, Matches matches) const {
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
    if (found.calls.size() >= most)
        return found;
    std::vector<std::string_view> listed;
    matches(m_master, [&](std::string_view call) {
        if (!m_logged.logged(call))
            listed.push_back(call);
        return !inOrder || found.calls.size() + listed.size() < most;
    });
    if (!inOrder)
        std::sort(listed.begin(), listed.end());
    for (std::size_t i = 0; i < listed.size() && found.calls.size() < most; ++i)
        found.calls.push_back({std::string(listed[i]), false});
    return found;
}

CallProposals CheckPartial::proposals(std::string_view typed, std::size_t most) const {
    const std::string part = upperAscii(trimmedControl(typed));
    if (part.size() < kFirstProposedAt || most == 0)
        return {};
    CallProposals found = collect(
        most, true, [&part](const auto& source, const auto& visit) { source.containing(part, visit); });
    if (!found.calls.empty() || part.size() < kNearCallsFrom)
        return found;
    // Only the calls a character shorter or longer, or as long, are read.
    const auto near = [&part](std::string_view call) { return oneCharacterApart(call, part); };
    found = collect(most, false, [&](const auto& source, const auto& visit) {
        source.eachOfLength(part.size() - 1, part.size() + 1, near, visit);
    });
    found.nearCalls = true;
    return found;
}

std::string shownProposal(const CallProposal& proposal) {
    return proposal.logged ? '*' + proposal.call : proposal.call;
}

} // namespace zelvik
