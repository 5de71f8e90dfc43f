// Arbitrary bytes as a recovery copy left behind: sorted into the lines its writer could have written and
// the damaged ones, then restored into a log. Nothing may crash, hang or read out of bounds, and every
// QSO line the writer could have written comes back, in its order.
#include "CabrilloReader.h"
#include "ContestLog.h"
#include "Errors.h"
#include "Lifecycle.h"
#include "LoadCabrillo.h"
#include "QuietHost.h"
#include "RecoveryOffer.h"
#include "TextRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {
// The input's lines as the writer ends them (CR LF, or a CR or a LF alone), and what follows the last end.
std::vector<std::string_view> wholeLines(std::string_view bytes, std::string_view& torn) {
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos)
            break;
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(bytes.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
    }
    torn = bytes;
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const zelvik::SortedCopy sorted = zelvik::sortCopyLines(bytes);
    std::string_view torn;
    const std::vector<std::string_view> lines = wholeLines(bytes, torn);
    if (torn != sorted.tornLine)
        std::abort();

    std::vector<std::string_view> expected;
    std::size_t damaged = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool clean = std::none_of(lines[i].begin(), lines[i].end(), zelvik::isControlCharacter);
        if (!clean) {
            if (damaged >= sorted.damaged.size() || sorted.damaged[damaged] != int(i + 1))
                std::abort();
            ++damaged;
        } else if (lines[i].substr(0, 4) == "QSO:") {
            expected.push_back(lines[i]);
        }
    }
    if (damaged != sorted.damaged.size())
        std::abort();

    zelvik::test::QuietHost host;
    host.answer = zelvik::Answer::No;
    zelvik::ContestLog log;
    zelvik::InitialiseLog(log, host);
    zelvik::ResetHeader(log);
    try {
        zelvik::takeCabrillo(log, host, zelvik::readOwnCabrillo(sorted.writable, log.Header));
    } catch (const zelvik::Failure&) {
        // Reported to the user as the default error message; the lines are in the log all the same.
    }
    if (log.LogLines.size() != expected.size())
        std::abort();
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (log.LogLines[i] != expected[i])
            std::abort();
    return 0;
}
