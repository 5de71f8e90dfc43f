#pragma once

#include "SharedQso.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace zelvik {

// The station's own record of the shared log is text a person can read: a first line naming the format and
// its version, then one line per QSO version. A line holds, separated by tabs, the server's sequence (0 while
// the server does not have the version), the QSO's id, its revision, 1 when deleted, the station, the
// operator, the QSO line, and a CRC-32 (zlib's) of everything before the last tab, in eight hex digits.
// Control bytes, DEL, "%" and bytes above 127 are written as %XX in upper-case hex, so a record is always one
// line and the file is plain ASCII; station and operator are UTF-8 before that, the QSO line Windows-1250.

inline constexpr int kSharedRecordsVersion = 1;

// The file's first line, with its "\n".
QByteArray sharedRecordsHeader();

// Checks that the bytes start with the first line of this format, of this program's version or an older one,
// and returns where the records start. Throws FileError with the reason in Polish otherwise. Only the first
// 64 bytes are looked at: a longer first line is not ours.
qsizetype checkSharedRecordsHeader(QByteArrayView bytes);

// One version as one line, ending "\n". A version the reader would not take back (a negative sequence, a
// revision outside 1..2^31-1, an id other than a UUID as the server writes it) throws FileError: written, it
// would be lost on reading.
QByteArray encodeSharedRecord(const SharedQso& version);

// A line without its "\n"; nothing if any field is not as the encoder writes it or the checksum differs.
std::optional<SharedQso> decodeSharedRecord(QByteArrayView record);

struct SharedRecords {
    std::vector<SharedQso> versions;
    int damaged = 0;
    // The last line has no "\n": a crash cut it off while it was written. It is not counted as damaged.
    bool tornEnd = false;
};

// Every intact record, in order. Empty bytes are an empty record (a file that was never written); bytes
// without this format's first line, or with a newer version's, throw FileError.
SharedRecords readSharedRecords(QByteArrayView bytes);

} // namespace zelvik
