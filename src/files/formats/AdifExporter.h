#pragma once

#include "AdifOptions.h"
#include "ContestLog.h"
#include "Host.h"

#include <QIODevice>

#include <string>

namespace zelvik {

// The ADIF record of one QSO line, cut out of its columns, without a line end.
std::string adifRecord(const std::string& qsoLine, const std::string& contestName,
                       const AdifOptions& options);

// Writes the three header lines and one record per QSO line; throws FileError when the device fails.
void writeAdif(const ContestLog& log, const AdifOptions& options, QIODevice& device);

// A chosen name without ".adi" anywhere in it gets ".adi" appended.
std::string withAdifExtension(const std::string& path);

// The main window's ADIF button: proposes comment and operator and switches to the export window.
void OpenAdifExport(const ContestLog& log, AdifOptions& options, Host& host);
// The export window's save button.
void WriteAdif(const ContestLog& log, const AdifOptions& options, Host& host);

} // namespace zelvik
