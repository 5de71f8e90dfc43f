/*
 * Counts QSOs per operator and band in one pass over the log, then prints the counts as
 * fixed-width text. The first pass also totals each band over all operators, and those totals
 * decide which columns appear. Header and rows skip the same bands, which keeps them aligned.
 */
#include "OperatorTable.h"

#include "BandModeTables.h"
#include "QsoLineLayout.h"

#include <array>
#include <map>

namespace zelvik {

namespace {
constexpr const char* kOperatorHead = "Operator";
// Windows-1250 for the row of QSOs no operator was set for.
constexpr const char* kNoOperator = "(bez operatora)";
constexpr const char* kSumHead = "Razem";
constexpr std::size_t kFirstColumn = 16;
constexpr std::size_t kColumn = 7;

// Text as wide as the column or wider still gets one blank before it, so numbers never run
// together: "12" in 7 gets five blanks, "1234567" gets one.
void putRight(std::string& row, std::string_view text, std::size_t width) {
    row.append(width > text.size() ? width - text.size() : 1, ' ');
    row.append(text);
}
} // namespace

std::string operatorBandTable(const LogLineList& lines, const std::function<QString(std::size_t)>& operatorOf) {
    using Counts = std::array<int, kBands.size()>;
    std::map<std::string, Counts> rows;
    Counts used{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto band = bandIndexOfCode(cutPart(lines[i], LinePart::BandCode));
        if (!band)
            continue;
        // The index counts the skipped lines too, so operatorOf sees the line's place in the log.
        const std::string name = operatorOf(i).toLatin1().toStdString();
        ++rows[name.empty() ? kNoOperator : name][std::size_t(*band)];
        ++used[std::size_t(*band)];
    }
    if (rows.empty())
        return {};
    std::string table = kOperatorHead;
    table.resize(kFirstColumn, ' ');
    for (std::size_t b = 0; b < kBands.size(); ++b)
        if (used[b])
            putRight(table, kBands[b].name, kColumn);
    putRight(table, kSumHead, kColumn);
    table += '\n';
    for (const auto& [name, counts] : rows) {
        // Cut to 15 characters, so a blank always ends the first column.
        std::string row = name.substr(0, kFirstColumn - 1);
        row.resize(kFirstColumn, ' ');
        int sum = 0;
        for (std::size_t b = 0; b < kBands.size(); ++b) {
            if (!used[b])
                continue;
            putRight(row, std::to_string(counts[b]), kColumn);
            sum += counts[b];
        }
        putRight(row, std::to_string(sum), kColumn);
        table += row + '\n';
    }
    return table;
}

} // namespace zelvik
