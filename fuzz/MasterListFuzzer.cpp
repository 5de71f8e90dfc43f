// Arbitrary bytes as a master call list (MASTER.SCP): read, then proposed for parts of its own lines as
// check partial proposes them. Nothing may crash, hang or read out of bounds; every call kept is a call as
// the list holds them, each once and in byte order; every proposal holds the typed text, or, marked as
// near, is one character away from it; no call is proposed twice.
#include "CheckPartial.h"
#include "ContestLog.h"
#include "LoggedCalls.h"
#include "MasterCallList.h"
#include "TextRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {
// Enough texts to reach the calls of a seed-sized list, few enough to keep each run short.
constexpr int kMostTexts = 64;

void check(const zelvik::CheckPartial& partial, std::string_view typed) {
    const zelvik::CallProposals found = partial.proposals(typed, 20);
    const std::string part = zelvik::upperAscii(zelvik::trimmedControl(typed));
    if (found.calls.size() > 20 || (part.size() < zelvik::kFirstProposedAt && !found.calls.empty()))
        std::abort();
    std::set<std::string> seen;
    for (const zelvik::CallProposal& proposal : found.calls) {
        const bool fits = found.nearCalls ? zelvik::oneCharacterApart(proposal.call, part)
                                          : proposal.call.find(part) != std::string::npos;
        if (!fits || proposal.logged || !seen.insert(proposal.call).second)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zelvik::MasterCalls list = zelvik::readMasterCalls(text);
    if (!std::is_sorted(list.calls.begin(), list.calls.end()) ||
        std::adjacent_find(list.calls.begin(), list.calls.end()) != list.calls.end() ||
        !std::all_of(list.calls.begin(), list.calls.end(),
                     [](const std::string& c) { return zelvik::isListedCall(c); }))
        std::abort();
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    if (list.damagedLines < 0 || list.damagedLines > lines)
        std::abort();

    // An empty log: every proposal is the list's.
    const zelvik::ContestLog log;
    const zelvik::LoggedCalls logged(log);
    zelvik::CheckPartial partial(logged);
    partial.setMasterCalls(list.calls);
    int texts = 0;
    std::size_t at = 0;
    while (at < text.size() && texts < kMostTexts) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        for (std::size_t length : {std::size_t{2}, std::size_t{3}, line.size()})
            check(partial, line.substr(0, length));
        check(partial, line.substr(line.size() / 2));
        texts += 4;
    }
    return 0;
}
