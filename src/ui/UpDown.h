#pragma once

#include "EntryClock.h"

#include <QWidget>

class QToolButton;

namespace zelvik {

// An up-down spin control: a position within a range that never wraps, and a click event that reports
// the direction and comes only when the position really moved.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, QWidget* parent = nullptr);

    int position() const { return m_position; }
    // Sets the position from the program: held within the range, no click event.
    void setPosition(int position);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void clicked(zelvik::Direction direction);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(Direction direction);

    int m_minimum;
    int m_maximum;
    int m_position = 0;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace zelvik
