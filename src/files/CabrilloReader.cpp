#include "CabrilloReader.h"

#include "BandModeTables.h"
#include "EntryFieldRules.h"
#include "Errors.h"
#include "IntegerConversion.h"
#include "Lifecycle.h"
#include "LogLineStore.h"
#include "Messages.h"
#include "SafeFileWriter.h"
#include "TextLineSplitter.h"
#include "TextRules.h"
#include "Windows1250.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zelvik {

namespace {
constexpr const char* kFilter = "Cabrillo files|*.cbr|All files|*.*";
constexpr std::string_view kQsoHead = "QSO:";
constexpr const char* kNotAFile = "Not a regular file";

// The state of one read: the content so far and where the next address line goes.
struct ReadState {
    CabrilloContent content;
    int addressLinesRead = 0;
    bool lastSoapboxValueEmpty = false;

    void address(const std::string& value) {
        CabrilloHeader& h = content.header;
        std::string* const lines[] = {&h.AddressLine1, &h.AddressLine2, &h.AddressLine3};
        *lines[std::min(addressLinesRead++, 2)] = value;
    }
    void soapbox(const std::string& value) {
        content.header.Soapbox.push_back(value);
        lastSoapboxValueEmpty = value.empty();
    }
};

using Store = void (*)(ReadState&, const std::string&);

struct Key {
    std::string_view text;
    Store store;
};

// Header keys, searched anywhere in the working text in this order; each cuts the text up to its first
// colon, and the later keys search what is left.
constexpr Key kSearchKeys[] = {
    {"CALLSIGN:",
     [](ReadState& s, const std::string& v) {
         s.content.header.OwnCall = v;
         s.content.entryOwnCall = v;
     }},
    {"CONTEST :", [](ReadState& s, const std::string& v) { s.content.header.ContestName = v; }},
    {"CATEGORY:", [](ReadState& s, const std::string& v) { s.content.header.Category = v; }},
    {"PROVINCE", [](ReadState& s, const std::string& v) { s.content.header.Operators = v; }},
    {"LOCATOR", [](ReadState&, const std::string&) {}},
    {"CLAIMED-SCORE:", [](ReadState& s, const std::string& v) { s.content.header.ClaimedScore = v; }},
    {"NAME", [](ReadState& s, const std::string& v) { s.content.header.OperatorName = v; }},
    {"ADDRESS :", [](ReadState& s, const std::string& v) { s.address(v); }},
    {"E-MAIL", [](ReadState& s, const std::string& v) { s.content.header.Email = v; }},
    {"SOAPBOX:", [](ReadState& s, const std::string& v) { s.soapbox(v); }},
};

// The line heads that the writer writes and the search keys would miss, matched at the start of a line;
// the rest of the line is the value and no key is searched in it.
constexpr Key kWriterHeads[] = {
    {"CONTEST: ", [](ReadState& s, const std::string& v) { s.content.header.ContestName = v; }},
    {"ADDRESS: E-MAIL: ", [](ReadState& s, const std::string& v) { s.content.header.Email = v; }},
    {"ADDRESS: ", [](ReadState& s, const std::string& v) { s.address(v); }},
    {"OPERATORS: ", [](ReadState& s, const std::string& v) { s.content.header.Operators = v; }},
};

bool startsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

void readHeaderLine(ReadState& state, std::string_view line) {
    for (const Key& head : kWriterHeads) {
        if (startsWith(line, head.text)) {
            head.store(state, trimControl(line.substr(head.text.size())));
            return;
        }
    }
    std::string work(line);
    for (const Key& key : kSearchKeys) {
        if (work.find(key.text) == std::string::npos)
            continue;
        if (const auto colon = work.find(':'); colon != std::string::npos)
            work.erase(0, colon + 1);
        work = trimControl(work);
        key.store(state, work);
    }
}

// The whole file, read straight into one buffer.
std::string readFileBytes(const std::string& path) {
    // A device or a pipe typed into the dialog is no log: /dev/zero never ends and would fill the memory, a
    // pipe blocks the program until something writes into it. Both are refused before they are opened.
    if (const QFileInfo info(fromUtf8Path(path)); info.exists() && !info.isFile() && !info.isDir())
        throw FileError(kNotAFile);
    QFile file(fromUtf8Path(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        failWith(file);
    std::string bytes(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)) + 1, '\0');
    std::size_t total = 0;
    for (;;) {
        if (total == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qint64 read = file.read(bytes.data() + total, static_cast<qint64>(bytes.size() - total));
        if (read < 0)
            failWith(file);
        if (read == 0)
            break;
        total += static_cast<std::size_t>(read);
    }
    bytes.resize(total);
    return bytes;
}

void lockOwnCall(ContestLog& log) {
    log.Entry.EntryOwnCallLocked = true;
    log.Header.OwnCallLocked = true;
}

// Band, mode, date, time and minute counter from the last QSO line, then the header counts as accepted.
void continueFromLastLine(ContestLog& log, Host& host) {
    const int last = static_cast<int>(log.LogLines.size()) - 1;
    host.selectLogLine(last);
    const std::string& line = log.LogLines.back();
    QsoEntry& e = log.Entry;
    if (const auto band = bandIndexOfCode(columns(line, 6, 7)))
        e.BandIndex = *band;
    const std::string letters = columns(line, 12, 13);
    e.ModeIndex = letters == "PH" ? 0 : (letters == "CW" ? 1 : 2);
    e.QsoDate = columns(line, 15, 24);
    e.QsoTime = columns(line, 26, 27) + ":" + columns(line, 28, 29);
    e.MinuteSpin.set(toInteger(columns(line, 28, 29)));
    host.setFocus(Control::WorkedCall);
    log.HeaderComplete = true;
    lockOwnCall(log);
    ApplyModeDefaults(log);
}
} // namespace

CabrilloContent readCabrillo(std::string_view bytes, const CabrilloHeader& current) {
    ReadState state;
    state.content.header = current;
    state.content.header.Soapbox.clear();
    state.content.qsoLines.reserve(bytes.size() / 82 + 1);
    forEachTextLine(bytes, [&state](std::string_view line) {
        if (startsWith(line, kQsoHead))
            state.content.qsoLines.emplace_back(line);
        else
            readHeaderLine(state, line);
    });
    // The writer ends the soapbox with a fixed empty SOAPBOX line; it is no remark of the user's.
    if (state.lastSoapboxValueEmpty)
        state.content.header.Soapbox.pop_back();
    return std::move(state.content);
}

void LoadCabrillo(ContestLog& log, Host& host) {
    if (!OfferSave(log, host, msg::kUnsavedQuit))
        return;
    const auto path = host.openFileDialog({"", kFilter, 1});
    if (!path)
        return;
    takeCabrillo(log, host, readCabrillo(readFileBytes(*path), log.Header));
}

void takeCabrillo(ContestLog& log, Host& host, CabrilloContent content) {
    log.Header = std::move(content.header);
    if (content.entryOwnCall)
        log.Entry.EntryOwnCall = std::move(*content.entryOwnCall);
    replaceLogLines(log, std::move(content.qsoLines));
    host.logLinesReset();
    if (log.LogLines.empty()) {
        // A log saved before its first QSO: the header is taken and the entry keeps its values.
        host.setFocus(Control::WorkedCall);
        log.HeaderComplete = true;
        lockOwnCall(log);
        return;
    }
    continueFromLastLine(log, host);
}

} // namespace zelvik
