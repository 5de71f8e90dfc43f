/*
 * Chooses where a second window opens beside the main one, by trying a fixed list of positions,
 * each first pushed onto the screen.
 */
#include "WindowPlacement.h"

#include <QWidget>

#include <algorithm>

namespace zelvik {

QPoint onScreen(QPoint at, const QSize& frame, const QRect& screen) {
    // QRect::right() is left + width - 1, hence the + 1: on a screen 0 to 1919, a frame 400 wide
    // gets at most x = 1520. The max comes last so that the left edge wins when the frame is too
    // wide.
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - frame.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - frame.height())));
    return at;
}

QPoint placeBeside(const QRect& mainFrame, const QRect& keepClear, const QSize& frame, const QRect& screen,
                   int gap) {
    const QPoint sides[] = {
        {mainFrame.right() + 1 + gap, mainFrame.top()},
        {mainFrame.left() - gap - frame.width(), mainFrame.top()},
        {mainFrame.left(), mainFrame.bottom() + 1 + gap},
        {mainFrame.left(), mainFrame.top() - gap - frame.height()},
    };
    for (const QRect& hidden : {mainFrame, keepClear}) {
        for (const QPoint& side : sides) {
            const QPoint at = onScreen(side, frame, screen);
            // A null keepClear intersects nothing, so the second pass then takes the right side.
            if (!QRect(at, frame).intersects(hidden))
                return at;
        }
    }
    return onScreen(sides[0], frame, screen);
}

QSize frameSizeLike(const QWidget& window, const QWidget& shown) {
    return window.size() + shown.frameGeometry().size() - shown.geometry().size();
}

} // namespace zelvik
