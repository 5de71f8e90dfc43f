#pragma once

#include "EntryClock.h"

#include <QWidget>

class QToolButton;

namespace zelvik {

// An up-down spin control: two arrow buttons that report each press with its direction. The counter,
// its range and its stepping rule are the log's; the control only shows the position it is given.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int position() const { return m_position; }
    // Shows the log's position; raises no event.
    void setPosition(int position) { m_position = position; }

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void pressed(zelvik::Direction direction);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_position = 0;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace zelvik
