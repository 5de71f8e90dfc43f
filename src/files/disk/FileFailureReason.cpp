#include "FileFailureReason.h"

#include "Messages.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace zelvik {

namespace {
struct SystemReason {
    int systemError;
    const char* reason;
};

// The error numbers a file's open, read, write or replacement gives for a cause the operator can mend.
const SystemReason kSystemReasons[] = {
    {EACCES, msg::kFileNoAccess},    {EPERM, msg::kFileNoAccess},
    {ENOENT, msg::kFileMissing},     {ENOTDIR, msg::kFileNotInFolder},
    {EISDIR, msg::kFileIsFolder},    {EROFS, msg::kFileReadOnlyDisk},
    {ENOSPC, msg::kFileDiskFull},
#ifdef EDQUOT
    {EDQUOT, msg::kFileDiskFull},
#endif
    {EFBIG, msg::kFileTooLarge},     {EMFILE, msg::kFileTooManyOpen},
    {ENFILE, msg::kFileTooManyOpen}, {ENAMETOOLONG, msg::kFileNameTooLong},
    {ELOOP, msg::kFileLinkLoop},     {EIO, msg::kFileDeviceFault},
    {EBUSY, msg::kFileBusy},         {ETXTBSY, msg::kFileBusy},
};

struct KindReason {
    QFileDevice::FileError kind;
    const char* reason;
};

// What failed, where the system left no number the table above knows (Qt's own checks, other systems).
const KindReason kKindReasons[] = {
    {QFileDevice::OpenError, msg::kFileOpenFailed},      {QFileDevice::ReadError, msg::kFileReadFailed},
    {QFileDevice::WriteError, msg::kFileWriteFailed},    {QFileDevice::RenameError, msg::kFileReplaceFailed},
    {QFileDevice::ResourceError, msg::kFileNoResources}, {QFileDevice::PermissionsError, msg::kFileNoAccess},
};
} // namespace

std::string fileFailureReason(int systemError, QFileDevice::FileError kind) {
    const auto system =
        std::find_if(std::begin(kSystemReasons), std::end(kSystemReasons),
                     [systemError](const SystemReason& row) { return row.systemError == systemError; });
    if (system != std::end(kSystemReasons))
        return system->reason;
    const auto known = std::find_if(std::begin(kKindReasons), std::end(kKindReasons),
                                    [kind](const KindReason& row) { return row.kind == kind; });
    return known != std::end(kKindReasons) ? known->reason : msg::kFileUnknownFailure;
}

} // namespace zelvik
