/*
 * Writes a contest log as Cabrillo text: a table of header lines, the soapbox remarks, the stored
 * QSO lines and, on request, the end line. A buffer joins these lines into large writes to the
 * device. The interactive save first settles the target, then runs the same writer inside the safe
 * file save, where a failed write throws and leaves the new file uncommitted.
 */
#include "CabrilloWriter.h"

#include "Messages.h"
#include "SafeFileWriter.h"
#include "SaveTarget.h"
#include "Windows1250.h"

#include <string>

namespace zelvik {

namespace {
struct HeaderLine {
    const char* head;
    const std::string* (*value)(const ContestLog&); // nothing for a fixed line
};

// The three plain ADDRESS lines must keep their order, and empty ones are written too:
// readCabrillo fills the address lines by position, so leaving out an empty second line would move
// the third into its place.
constexpr HeaderLine kHeaderLines[] = {
    {"START-OF-LOG: 2.0", nullptr},
    {"CONTEST: ", [](const ContestLog& l) { return &l.Header.ContestName; }},
    {"ARRL_SECTION: DX", nullptr},
    {"CALLSIGN: ", [](const ContestLog& l) { return &l.Entry.EntryOwnCall; }},
    {"CATEGORY: ", [](const ContestLog& l) { return &l.Header.Category; }},
    {"CLAIMED-SCORE: ", [](const ContestLog& l) { return &l.Header.ClaimedScore; }},
    {"NAME: ", [](const ContestLog& l) { return &l.Header.OperatorName; }},
    {"ADDRESS: E-MAIL: ", [](const ContestLog& l) { return &l.Header.Email; }},
    {"ADDRESS: ", [](const ContestLog& l) { return &l.Header.AddressLine1; }},
    {"ADDRESS: ", [](const ContestLog& l) { return &l.Header.AddressLine2; }},
    {"ADDRESS: ", [](const ContestLog& l) { return &l.Header.AddressLine3; }},
    {"OPERATORS: ", [](const ContestLog& l) { return &l.Header.Operators; }},
};

constexpr const char* kSoapboxHead = "SOAPBOX: ";
constexpr const char* kEndOfLog = "END-OF-LOG:";
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kFilter = "Pliki Cabrillo|*.cbr|Wszystkie pliki|*.*";

// Collects lines and hands them to the device in large pieces.
class LineSink {
public:
    // The extra 256 bytes let a usual line cross the limit without a new allocation: 65535 bytes
    // waiting plus an 82-byte line make 65617, below the 65792 reserved.
    explicit LineSink(QIODevice& device) : m_device(device) { m_buffer.reserve(kChunk + 256); }

    void line(const std::string& head, const std::string& value = {}) {
        m_buffer += head;
        m_buffer += value;
        m_buffer += kLineEnd;
        if (m_buffer.size() >= kChunk)
            flush();
    }
    // Must be called after the last line, since the destructor does not write what is still
    // buffered.
    void flush() {
        writeAll(m_device, m_buffer.data(), qint64(m_buffer.size()));
        m_buffer.clear();
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;
    QIODevice& m_device;
    std::string m_buffer;
};
} // namespace

namespace {
void writeLines(const ContestLog& log, QIODevice& device, bool endOfLog) {
    LineSink out(device);
    for (const HeaderLine& line : kHeaderLines)
        out.line(line.head, line.value ? *line.value(log) : std::string());
    for (const std::string& remark : log.Header.Soapbox)
        out.line(kSoapboxHead, remark);
    // readCabrillo drops one empty remark at the end, so this extra line keeps a user's own empty
    // last remark from being lost.
    out.line(kSoapboxHead);
    for (const std::string& qso : log.LogLines)
        out.line(qso);
    if (endOfLog)
        out.line(kEndOfLog);
    out.flush();
}
} // namespace

void writeCabrillo(const ContestLog& log, QIODevice& device) {
    writeLines(log, device, true);
}

void writeCabrilloWithoutEnd(const ContestLog& log, QIODevice& device) {
    writeLines(log, device, false);
}

bool SaveCabrillo(ContestLog& log, Host& host) {
    for (;;) {
        if (!log.HeaderComplete) {
            host.message(errorBox(msg::kHeaderFirst));
            return false;
        }
        const SaveTarget target = ChooseSaveTarget(log, host, {Window::Main, ".cbr", kFilter, nullptr});
        if (target.outcome == SaveTarget::Outcome::Abandon)
            return false;
        // Starting again also repeats the header check.
        if (target.outcome == SaveTarget::Outcome::StartAgain)
            continue;
        writeFileSafely(fromUtf8Path(target.path), [&](QIODevice& device) { writeCabrillo(log, device); });
        // Reached only once the file is committed; an exception from the save leaves the flag as
        // it was.
        log.LogModified = false;
        host.message(informationBox(msg::kCabrilloSaved));
        return true;
    }
}

} // namespace zelvik
