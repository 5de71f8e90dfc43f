#pragma once

#include "TextRules.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace zelvik {

// Where each field of the 80-column Cabrillo QSO line stands. The composer writes the line from this
// table and every reader cuts it by the same table, so a column is written down here and nowhere else.

inline constexpr std::string_view kQsoLineHead = "QSO:";
inline constexpr std::size_t kQsoLineLength = 80;
// The transmitter (0 or 1) of a two-transmitter station stands after the 80 columns, in the column the
// format's templates give it, where a file gave one; the entry form composes none.
inline constexpr std::size_t kTransmitterColumn = 81;

// Columns as the line's format counts them: from 1, both ends included.
struct LineColumns {
    std::size_t first;
    std::size_t last;

    constexpr std::size_t width() const { return last - first + 1; }
};

// The fields in the order they stand on the line.
enum class LineField {
    Frequency,
    Mode,
    Date,
    Time,
    OwnCall,
    RstSent,
    ExchangeSent,
    WorkedCall,
    RstReceived,
    ExchangeReceived
};

// How the composer puts a field's text into its columns.
enum class LineFill {
    // The text already is as wide as the field (the frequency, the mode, the date and the time).
    AsGiven,
    // Left-aligned, then filled with blanks or cut so that the field ends in its last column: a field of
    // odd width before it shifts nothing beyond this one.
    Left,
    // Left-aligned with a blank after it; a report as short as RS gets one more, so that it ends where
    // RST does. Any other length keeps the single blank and moves the next field until a Left one.
    Report,
};

struct LineFieldColumns {
    LineField field;
    LineColumns columns;
    LineFill fill;
};

// In line order; a gap between two fields is a blank.
inline constexpr std::array<LineFieldColumns, 10> kQsoLineFields{{
    {LineField::Frequency, {5, 10}, LineFill::AsGiven},
    {LineField::Mode, {11, 14}, LineFill::AsGiven},
    {LineField::Date, {15, 24}, LineFill::AsGiven},
    {LineField::Time, {26, 29}, LineFill::AsGiven},
    {LineField::OwnCall, {31, 44}, LineFill::Left},
    {LineField::RstSent, {45, 48}, LineFill::Report},
    {LineField::ExchangeSent, {49, 55}, LineFill::Left},
    {LineField::WorkedCall, {56, 69}, LineFill::Left},
    {LineField::RstReceived, {70, 73}, LineFill::Report},
    {LineField::ExchangeReceived, {74, 80}, LineFill::Left},
}};

// Pieces of a field that readers take on their own.
enum class LinePart {
    BandCode,
    Megahertz,
    MegahertzUnits,
    Kilohertz,
    ModeLetters,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    RstSentValue,
    RstReceivedValue
};

struct LinePartColumns {
    LinePart part;
    LineField field; // the field the part lies in
    LineColumns columns;
};

inline constexpr std::array<LinePartColumns, 12> kQsoLineParts{{
    // What tells a line's band, the same for the band's own text and for a radio's frequency on it.
    {LinePart::BandCode, LineField::Frequency, {6, 7}},
    {LinePart::Megahertz, LineField::Frequency, {5, 7}},
    {LinePart::MegahertzUnits, LineField::Frequency, {7, 7}},
    {LinePart::Kilohertz, LineField::Frequency, {8, 10}},
    {LinePart::ModeLetters, LineField::Mode, {12, 13}},
    {LinePart::Year, LineField::Date, {15, 18}},
    {LinePart::Month, LineField::Date, {20, 21}},
    {LinePart::Day, LineField::Date, {23, 24}},
    {LinePart::Hour, LineField::Time, {26, 27}},
    {LinePart::Minute, LineField::Time, {28, 29}},
    // A report without the blank that always follows it.
    {LinePart::RstSentValue, LineField::RstSent, {45, 47}},
    {LinePart::RstReceivedValue, LineField::RstReceived, {70, 72}},
}};

namespace layout_detail {
// Whether each row of a table stands at the index of its enum value, so that the value finds it.
template <typename Table> constexpr bool inEnumOrder(const Table& table, auto key) {
    std::size_t i = 0;
    for (const auto& row : table)
        if (static_cast<std::size_t>(row.*key) != i++)
            return false;
    return true;
}
} // namespace layout_detail

static_assert(layout_detail::inEnumOrder(kQsoLineFields, &LineFieldColumns::field));
static_assert(layout_detail::inEnumOrder(kQsoLineParts, &LinePartColumns::part));

constexpr const LineFieldColumns& layoutOf(LineField field) {
    return kQsoLineFields[static_cast<std::size_t>(field)];
}
constexpr const LinePartColumns& layoutOf(LinePart part) {
    return kQsoLineParts[static_cast<std::size_t>(part)];
}
constexpr LineColumns columnsOf(LineField field) {
    return layoutOf(field).columns;
}
constexpr LineColumns columnsOf(LinePart part) {
    return layoutOf(part).columns;
}

// The text in the columns of a field or a part, as far as the line reaches: a short line gives a short
// text or none. Nothing is trimmed; each reader trims as it needs. Cut for every line of a log, so here
// where the compiler sees them whole.
inline std::string_view cutColumns(std::string_view line, LineColumns at) {
    return columns(line, at.first, at.last);
}
inline std::string_view cutField(std::string_view line, LineField field) {
    return cutColumns(line, columnsOf(field));
}
inline std::string_view cutPart(std::string_view line, LinePart part) {
    return cutColumns(line, columnsOf(part));
}
// A part cut out of its field's own text rather than out of a whole line.
std::string_view cutPartOfField(std::string_view fieldText, LinePart part);

} // namespace zelvik
