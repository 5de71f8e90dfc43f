#include "SameFile.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace zelvik {

bool sameFile(const QString& first, const QString& second) {
    // equivalent() follows symbolic links and compares what the system identifies the files by; with the
    // error code it answers false, not throwing, where either path names nothing.
    std::error_code error;
    return std::filesystem::equivalent(QFileInfo(first).filesystemFilePath(),
                                       QFileInfo(second).filesystemFilePath(), error) &&
           !error;
}

} // namespace zelvik
