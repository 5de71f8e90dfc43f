#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zelvik {

// Where a window whose frame has this size goes beside the main window's frame, on the screen's free area:
// to its right, else to its left, below it or above it, the first of these where it fits on the screen
// without hiding any of the main window, moved along the main window's side as far as the screen needs.
// Where none has room it lies against the screen's edges, as near the right side as they let it.
QPoint placeBeside(const QRect& mainFrame, const QSize& frame, const QRect& screen, int gap);

} // namespace zelvik
