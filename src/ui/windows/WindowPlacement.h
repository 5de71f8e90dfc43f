#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zelvik {

// Where a window whose frame has this size goes beside the main window's frame, on the screen's free area:
// to its right, else to its left, below it or above it, the first of these where, moved onto the screen as
// far as it needs, it hides none of the main window (it may then lie closer to it than the gap). Where none
// has room, the first of them that, moved onto the screen, hides nothing of keepClear (the part of the main
// window the operator types in), though it hides some of the rest. Where none does either, it lies against
// the screen's edges, as near the right side as they let it.
QPoint placeBeside(const QRect& mainFrame, const QRect& keepClear, const QSize& frame, const QRect& screen,
                   int gap);

// Moved onto the screen; a window larger than the screen keeps its top left corner on it.
QPoint onScreen(QPoint at, const QSize& frame, const QRect& screen);

// The frame of a window never shown, which has none yet: it will get one like the shown window's.
QSize frameSizeLike(const QWidget& window, const QWidget& shown);

} // namespace zelvik
