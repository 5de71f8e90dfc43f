#include "FocusFrameStyle.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace zelvik {

namespace {
// Draws the element with the option of its kind marked as focused by the keyboard; false when the option
// is of another kind.
template <typename Option>
bool drawAsKeyboardFocused(const QProxyStyle& style, QStyle::PrimitiveElement element,
                           const QStyleOption* option, QPainter* painter, const QWidget* widget) {
    const auto* given = qstyleoption_cast<const Option*>(option);
    if (!given)
        return false;
    Option shown = *given;
    if (shown.state & QStyle::State_HasFocus)
        shown.state |= QStyle::State_KeyboardFocusChange;
    style.QProxyStyle::drawPrimitive(element, &shown, painter, widget);
    return true;
}
} // namespace

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    // The focus frame of check boxes and lists, and the focus outline of buttons.
    if (element == PE_FrameFocusRect &&
        drawAsKeyboardFocused<QStyleOptionFocusRect>(*this, element, option, painter, widget))
        return;
    if (element == PE_PanelButtonCommand &&
        drawAsKeyboardFocused<QStyleOptionButton>(*this, element, option, painter, widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace zelvik
