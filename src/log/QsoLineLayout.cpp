/*
 * Cuts fields and parts of fields out of a QSO line by the columns the layout gives them.
 */
#include "QsoLineLayout.h"

#include "TextRules.h"

namespace zelvik {

std::string_view cutColumns(std::string_view line, LineColumns at) {
    return columns(line, at.first, at.last);
}

std::string_view cutField(std::string_view line, LineField field) {
    return cutColumns(line, columnsOf(field));
}

std::string_view cutPart(std::string_view line, LinePart part) {
    return cutColumns(line, columnsOf(part));
}

std::string_view cutPartOfField(std::string_view fieldText, LinePart part) {
    // Moves line columns to columns of the field's own text: in a field starting at 5, shift is 4
    // and columns 6 to 7 become 2 to 3.
    const std::size_t shift = columnsOf(layoutOf(part).field).first - 1;
    const LineColumns at = columnsOf(part);
    return cutColumns(fieldText, {at.first - shift, at.last - shift});
}

} // namespace zelvik
