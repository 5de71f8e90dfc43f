#pragma once

#include <QFont>

namespace zelvik {

// The fonts of the windows: the classic dialog font and a fixed-pitch font for the log list, each falling
// back on a metric-compatible font that this system has.
void installFontSubstitutes();
QFont dialogFont();
QFont fixedPitchFont();

} // namespace zelvik
