// Arbitrary bytes as a station's record of the shared log, after a crash or on a bad disk. Nothing may crash,
// hang or read out of bounds; the file is refused only for its first line; every line after it is a version
// or counted as damage, the last one without its end is torn; a version is taken only from a line exactly
// as the writer writes it, and what is taken, written anew, reads back the same.
#include "Errors.h"
#include "SharedLogRecords.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    zelvik::SharedRecords records;
    qsizetype start = 0;
    try {
        records = zelvik::readSharedRecords(bytes);
        if (!bytes.isEmpty())
            start = zelvik::checkSharedRecordsHeader(bytes);
    } catch (const zelvik::FileError&) {
        // Refused: only for a first line that is not ours, which the check alone must find too.
        bool refused = false;
        try {
            zelvik::checkSharedRecordsHeader(bytes);
        } catch (const zelvik::FileError&) {
            refused = true;
        }
        if (bytes.isEmpty() || !refused)
            std::abort();
        return 0;
    }

    std::size_t taken = 0;
    int damaged = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            break;
        const QByteArrayView line = bytes.sliced(start, end - start);
        if (const std::optional<zelvik::SharedQso> version = zelvik::decodeSharedRecord(line)) {
            if (taken >= records.versions.size() || !(records.versions[taken] == *version) ||
                zelvik::encodeSharedRecord(*version) != line.toByteArray() + '\n')
                std::abort();
            ++taken;
        } else {
            ++damaged;
        }
        start = end + 1;
    }
    if (taken != records.versions.size() || damaged != records.damaged || records.tornEnd != (start < bytes.size()))
        std::abort();

    QByteArray again = zelvik::sharedRecordsHeader();
    for (const zelvik::SharedQso& version : records.versions)
        again += zelvik::encodeSharedRecord(version);
    const zelvik::SharedRecords reread = zelvik::readSharedRecords(again);
    if (reread.versions != records.versions || reread.damaged != 0 || reread.tornEnd)
        std::abort();
    return 0;
}
