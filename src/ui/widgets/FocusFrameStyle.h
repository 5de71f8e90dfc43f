#pragma once

#include <QProxyStyle>

namespace zelvik {

// Draws the focus frame of buttons, check boxes and lists whenever a control has the focus. The base
// styles draw it only once the keyboard has moved the focus, so a control focused by a click, by the
// program or by a window's first showing would take keys without showing it.
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace zelvik
