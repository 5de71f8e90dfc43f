#pragma once

#include "ContestLog.h"
#include "Host.h"

namespace zelvik {

// The log list's Delete: asks, with No as the default, and removes the line. An index that names no line
// (nothing selected) does nothing.
void DeleteQso(ContestLog& log, Host& host, int index);
// The log list's Enter or double click: shows the line's fields for correction and, on OK, composes the
// line anew as adding a QSO does and puts it in the old one's place.
void EditQso(ContestLog& log, Host& host, int index);
// Ctrl+Z in the log list: takes back the last deletion or correction, once.
void UndoLogCorrection(ContestLog& log, Host& host);

} // namespace zelvik
