#pragma once

#include "Cabrillo3Categories.h"
#include "ContestLog.h"
#include "Host.h"

#include <functional>
#include <optional>

namespace zelvik {

// The operator confirms or changes the categories proposed; nothing when cancelled.
using Cabrillo3CategoryQuestion =
    std::function<std::optional<Cabrillo3Categories>(const Cabrillo3Categories& proposed)>;

// The header window's Cabrillo 3.0 button: the header test, the categories, the file chosen as the log
// file is (the same overwrite question, the same refusal of devices and pipes), the safe write and the
// confirmation. The log counts as saved no more than before: the log file is the Cabrillo save. A file
// that cannot be written is told in an error box with the cause in the program's words.
void SaveCabrillo3(const ContestLog& log, Host& host, const Cabrillo3CategoryQuestion& ask);

} // namespace zelvik
