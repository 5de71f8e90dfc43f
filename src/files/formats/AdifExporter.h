#pragma once

#include "AdifOptions.h"
#include "ContestLog.h"

#include <QIODevice>

#include <string>

namespace zelvik {

// The ADIF record of one QSO line, cut out of its columns, without a line end.
std::string adifRecord(const std::string& qsoLine, const std::string& contestName,
                       const AdifOptions& options);

// Writes the three header lines and one record per QSO line; throws FileError when the device fails.
void writeAdif(const ContestLog& log, const AdifOptions& options, QIODevice& device);

} // namespace zelvik
