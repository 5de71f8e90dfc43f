#pragma once

#include "LogLineList.h"
#include "QsoLineKey.h"

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace zelvik {

// The worked call of a QSO line or of a typed call, as the index compares them: cut to the call's field,
// without the blanks at its ends, in capitals.
std::string callKey(std::string_view call);

// Which band and mode every call was worked on, and how many QSOs each band holds, kept beside the log's
// lines so that a look-up costs the same however long the log is. Every operation that changes the lines
// tells it; the keys come from the lines' columns, so loaded lines count as typed ones do.
class DupeIndex {
public:
    DupeIndex() = default;
    DupeIndex(const DupeIndex&) = default;
    DupeIndex(DupeIndex&&) = default;

    struct Worked {
        BandMode bandMode;
        int qsos = 0;

        bool operator==(const Worked&) const = default;
    };

    // The bands and modes the call (a key as callKey makes it) was worked on, in the order first worked;
    // none when never.
    std::vector<Worked> workedWith(std::string_view callKey) const;
    // QSOs on a band of the table, or with a band code no row has (-1).
    int qsosOnBand(int band) const;

    // The same calls worked on the same bands and modes as often, and the same band totals, however each
    // index was laid out by the order of its changes.
    bool operator==(const DupeIndex& other) const;

private:
    // Counted as the lines change, by the store that changes them.
    friend class LogLineStore;
    // A whole log taken for another keeps its lines and their counts together.
    friend struct ContestLog;

    DupeIndex& operator=(const DupeIndex&) = default;
    DupeIndex& operator=(DupeIndex&&) = default;

    void add(std::string_view line);
    void remove(std::string_view line);
    // Nothing counted, with room for about this many lines to come.
    void clear(std::size_t lines);

    static std::size_t bandSlot(int band);
    // A call's bands and modes sorted, those with no QSOs left out.
    static std::vector<std::tuple<int, int, int>> sorted(const std::vector<Worked>& worked);

    // Each call's bands and modes in the order first worked. One whose last QSO goes keeps its place with
    // no QSOs, so that a call worked again there keeps its order.
    std::unordered_map<std::string, std::vector<Worked>> m_calls;
    std::array<int, 8> m_bandQsos{}; // the seven bands and, last, the unknown codes
};

} // namespace zelvik
