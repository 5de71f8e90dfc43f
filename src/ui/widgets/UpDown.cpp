#include "UpDown.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace zelvik {

namespace {
// The room around the arrows in which the control shows that it has the focus.
constexpr int kFocusMargin = 2;
} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    for (auto [button, arrow, direction] :
         {std::tuple{m_up, Qt::UpArrow, Direction::Up}, std::tuple{m_down, Qt::DownArrow, Direction::Down}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        // A click must leave the focus where it is: the time step looks at the time field's focus.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, d = direction] { emit pressed(d); });
    }
    setFocusPolicy(Qt::TabFocus);
}

void UpDown::resizeEvent(QResizeEvent*) {
    const QRect inner = rect().adjusted(kFocusMargin, kFocusMargin, -kFocusMargin, -kFocusMargin);
    const int half = inner.height() / 2;
    m_up->setGeometry(inner.left(), inner.top(), inner.width(), half);
    m_down->setGeometry(inner.left(), inner.top() + half, inner.width(), inner.height() - half);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        emit pressed(Direction::Up);
    else if (event->key() == Qt::Key_Down)
        emit pressed(Direction::Down);
    else
        QWidget::keyPressEvent(event);
}

// The arrows take no focus of their own, so the control frames them while it has it.
void UpDown::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusMargin));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void UpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace zelvik
