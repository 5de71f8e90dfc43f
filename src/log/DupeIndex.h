#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelvik {

// A band and a mode as indices of the tables; -1 for a code that no row has.
struct BandMode {
    int band = -1;
    int mode = -1;

    bool operator==(const BandMode&) const = default;
};

// The worked call of a QSO line (columns 56-69) or of a typed call, as the index compares them: cut to
// the column, without the blanks at its ends, in capitals.
std::string callKey(std::string_view call);

// Which band and mode every call was worked on, and how many QSOs each band holds, kept beside the log's
// lines so that a look-up costs the same however long the log is. Every operation that changes the lines
// tells it; the keys come from the lines' columns, so loaded lines count as typed ones do.
class DupeIndex {
public:
    struct Worked {
        BandMode bandMode;
        int qsos = 0;
    };

    void add(std::string_view line);
    void remove(std::string_view line);
    void rebuild(const std::vector<std::string>& lines);

    // The bands and modes the call was worked on, in the order first worked; none when never.
    const std::vector<Worked>* workedWith(const std::string& callKey) const;
    // QSOs on a band of the table, or with a band code no row has (-1).
    int qsosOnBand(int band) const;

    // Made from the lines, so two logs with the same lines have the same index: the lines decide.
    bool operator==(const DupeIndex&) const { return true; }

private:
    static std::size_t bandSlot(int band);

    std::unordered_map<std::string, std::vector<Worked>> m_calls;
    std::array<int, 8> m_bandQsos{}; // the seven bands and, last, the unknown codes
};

} // namespace zelvik
