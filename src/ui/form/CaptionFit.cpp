#include "CaptionFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

namespace zelvik {

namespace {
constexpr int kSmallestPixels = 9;
// The room a label keeps from the frame of its panel or the edge of its window.
constexpr int kLabelClearance = 2;

QStyleOptionButton buttonOption(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return option;
}

// The width that the control's style gives its caption; a label sizes itself, up to its parent's edge.
int captionRoom(const QWidget& control) {
    if (const auto* check = qobject_cast<const QCheckBox*>(&control)) {
        const QStyleOptionButton option = buttonOption(*check);
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        const QStyleOptionButton option = buttonOption(*button);
        // The text keeps the style's margin clear of the button's frame.
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() -
               button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    }
    const QWidget* parent = control.parentWidget();
    return parent->contentsRect().right() + 1 - kLabelClearance - control.x();
}

QString captionOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    return {};
}

bool fits(const QWidget& control, const QString& caption) {
    return control.fontMetrics().horizontalAdvance(caption) <= captionRoom(control);
}

void fitCaption(QWidget& control) {
    const QString caption = captionOf(control);
    if (caption.isEmpty())
        return;
    QFont font = control.font();
    const int before = QFontInfo(font).pixelSize();
    int pixels = before;
    while (!fits(control, caption) && pixels > kSmallestPixels) {
        font.setPixelSize(--pixels);
        control.setFont(font);
    }
    // A label sized to its caption follows the smaller font; one of a fixed size, that later shows other
    // texts, keeps its size.
    if (auto* label = qobject_cast<QLabel*>(&control); label && pixels != before)
        label->adjustSize();
}
} // namespace

void fitCaptions(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>())
        fitCaption(*control);
}

} // namespace zelvik
