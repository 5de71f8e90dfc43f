#pragma once

#include <QRect>
#include <QScrollBar>

#include <optional>

namespace zelvik {

// A scroll bar that is drawn again on a change of its range or steps only when the change shows. In a long
// log every QSO added or removed changes the range by one, which moves the handle by less than a pixel,
// and drawing the bar anew cost more than the rest of the change.
class SteadyScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SteadyScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What a drawing of the bar depends on besides its size, its state and the style: where the handle
    // is and whether an arrow has nowhere to go.
    struct Look {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;

        bool operator==(const Look&) const = default;
    };

    Look look() const;

    std::optional<Look> m_drawn;
};

} // namespace zelvik
