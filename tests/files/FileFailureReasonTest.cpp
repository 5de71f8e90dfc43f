#include "FileFailureReason.h"
#include "Errors.h"
#include "Messages.h"
#include "SafeFileWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cerrno>

namespace zelvik {
namespace {

// The system's number, where it left one the program knows, says more than Qt's kind of failure; without
// one the kind says what failed; a failure of neither is still told in the program's words.
TEST(FileFailureReason, TheSystemsNumberFirstThenWhatFailed) {
    const struct {
        int systemError;
        QFileDevice::FileError kind;
        const char* reason;
    } cases[] = {
        {ENOSPC, QFileDevice::ResourceError, msg::kFileDiskFull},
        {EACCES, QFileDevice::OpenError, msg::kFileNoAccess},
        {EROFS, QFileDevice::WriteError, msg::kFileReadOnlyDisk},
        {0, QFileDevice::ResourceError, msg::kFileNoResources},
        {0, QFileDevice::ReadError, msg::kFileReadFailed},
        {0, QFileDevice::RenameError, msg::kFileReplaceFailed},
        {EDOM, QFileDevice::WriteError, msg::kFileWriteFailed},
        {0, QFileDevice::UnspecifiedError, msg::kFileUnknownFailure},
        {EDOM, QFileDevice::NoError, msg::kFileUnknownFailure},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileFailureReason(c.systemError, c.kind), c.reason) << c.systemError << " " << c.kind;
}

// A device that is no file has no kind of failure Qt tells; its failure still has a reason to show.
TEST(FileFailureReason, ADeviceThatIsNoFile) {
    QBuffer closed;
    errno = 0;
    try {
        writeAll(closed, "x", 1);
        FAIL() << "a closed buffer took the byte";
    } catch (const FileError& failure) {
        EXPECT_EQ(failure.reason(), msg::kFileUnknownFailure);
        EXPECT_FALSE(failure.text().empty());
    }
}

} // namespace
} // namespace zelvik
