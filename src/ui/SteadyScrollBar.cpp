/*
 * Each paint records the look it drew, and a later range or steps change is dropped when the look
 * computed then equals the record.
 */
#include "SteadyScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace zelvik {

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

void SteadyScrollBar::sliderChange(SliderChange change) {
    const bool quiet = change == SliderRangeChange || change == SliderStepsChange;
    // Before the first paint there is no record, so the change goes through; a change of value is
    // passed on too.
    if (quiet && m_drawn && look() == *m_drawn)
        return;
    QScrollBar::sliderChange(change);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    m_drawn = look();
}

SteadyScrollBar::Look SteadyScrollBar::look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}

} // namespace zelvik
