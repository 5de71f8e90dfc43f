#pragma once

#include "ContestLog.h"
#include "Host.h"

namespace zelvik {

// The save button: header test, choice of the file, the write, and the confirmation. Returns whether the
// file was written.
bool SaveCabrillo(ContestLog& log, Host& host);

} // namespace zelvik
