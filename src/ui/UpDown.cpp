/*
 * The two buttons and the Up and Down keys all lead to step(), which moves the position and emits
 * clicked.
 */
#include "UpDown.h"

#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace zelvik {

UpDown::UpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
    for (auto [button, arrow, direction] :
         {std::tuple{m_up, Qt::UpArrow, Direction::Up}, std::tuple{m_down, Qt::DownArrow, Direction::Down}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        // A click must leave the focus where it is: the time step looks at the time field's focus.
        button->setFocusPolicy(Qt::NoFocus);
        // The direction is copied into the lambda, as the loop's variables are gone by the time a
        // click comes.
        connect(button, &QToolButton::clicked, this, [this, d = direction] { step(d); });
    }
    setFocusPolicy(Qt::TabFocus);
}

void UpDown::setPosition(int position) {
    // std::clamp needs a minimum no greater than the maximum, so the constructor's arguments must
    // keep that order.
    m_position = std::clamp(position, m_minimum, m_maximum);
}

void UpDown::step(Direction direction) {
    const int next = m_position + static_cast<int>(direction);
    if (next < m_minimum || next > m_maximum)
        return;
    // Stored before the signal, so that a slot reading position() sees the new value.
    m_position = next;
    emit clicked(direction);
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 25 gives 12 above and 13 below.
    m_down->setGeometry(0, half, width(), height() - half);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        step(Direction::Up);
    else if (event->key() == Qt::Key_Down)
        step(Direction::Down);
    else
        QWidget::keyPressEvent(event);
}

} // namespace zelvik
