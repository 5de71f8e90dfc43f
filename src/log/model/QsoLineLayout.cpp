/*
 * Rebases a part's line columns onto its field's own text.
 */
#include "QsoLineLayout.h"

#include "TextRules.h"

namespace zelvik {

std::string_view cutPartOfField(std::string_view fieldText, LinePart part) {
    // For Month, a shift of 14 turns columns 20..21 into 6..7.
    const std::size_t shift = columnsOf(layoutOf(part).field).first - 1;
    const LineColumns at = columnsOf(part);
    return cutColumns(fieldText, {at.first - shift, at.last - shift});
}

} // namespace zelvik
