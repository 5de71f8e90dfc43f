#pragma once

#include "AdifOptions.h"
#include "ContestLog.h"
#include "Host.h"

#include <string>

namespace zelvik {

// A chosen name without ".adi" anywhere in it gets ".adi" appended.
std::string withAdifExtension(const std::string& path);

// The main window's ADIF button: proposes comment and operator and switches to the export window.
void OpenAdifExport(const ContestLog& log, AdifOptions& options, Host& host);
// The export window's save button.
void WriteAdif(const ContestLog& log, const AdifOptions& options, Host& host);

} // namespace zelvik
