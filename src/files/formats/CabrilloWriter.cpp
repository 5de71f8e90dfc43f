/*
 * Turns a log into Cabrillo lines by walking the head table that the reader also goes by, so
 * values are found again under their heads. Both public functions run one routine and differ only
 * in the closing line. Lines gather in a buffer that goes out in pieces.
 */
#include "CabrilloWriter.h"

#include "CabrilloHeadLines.h"
#include "SafeFileWriter.h"

#include <string>

namespace zelvik {

namespace {
// Collects lines and hands them to the device in large pieces.
class LineSink {
public:
    // The spare 256 bytes are for the line that crosses the chunk size, appended whole before the
    // flush.
    explicit LineSink(QIODevice& device) : m_device(device) { m_buffer.reserve(kChunk + 256); }

    void line(std::string_view head, std::string_view value = {}) {
        m_buffer += head;
        m_buffer += value;
        m_buffer += kCabrilloLineEnd;
        if (m_buffer.size() >= kChunk)
            flush();
    }
    void flush() {
        writeAll(m_device, m_buffer.data(), qint64(m_buffer.size()));
        m_buffer.clear();
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;
    QIODevice& m_device;
    std::string m_buffer;
};
// The value after a head: the own call is the one the main window holds.
std::string_view headValue(const ContestLog& log, const CabrilloHeadLine& line) {
    if (!line.field)
        return {};
    if (line.field == &CabrilloHeader::OwnCall)
        return log.Entry.EntryOwnCall;
    return log.Header.*line.field;
}
} // namespace

namespace {
void writeLines(const ContestLog& log, QIODevice& device, bool endOfLog) {
    LineSink out(device);
    for (const CabrilloHeadLine& line : kCabrilloHeadLines)
        out.line(line.head, headValue(log, line));
    for (const std::string& remark : log.Header.Soapbox)
        out.line(kSoapboxHead, remark);
    // The reader drops one empty last remark; without this line it would drop a user's own.
    out.line(kSoapboxHead);
    for (const std::string_view qso : log.LogLines)
        out.line(qso);
    if (endOfLog)
        out.line(kEndOfLog);
    // Lines short of a full chunk are still in the buffer, and no destructor writes them.
    out.flush();
}
} // namespace

void writeCabrillo(const ContestLog& log, QIODevice& device) {
    writeLines(log, device, true);
}

void writeCabrilloWithoutEnd(const ContestLog& log, QIODevice& device) {
    writeLines(log, device, false);
}

} // namespace zelvik
