#include "CabrilloReader.h"

#include "Cabrillo3Lines.h"
#include "CabrilloHeadLines.h"
#include "DeviceRefusal.h"
#include "QsoLineLayout.h"
#include "SafeFileWriter.h"
#include "TextLineSplitter.h"
#include "TextRules.h"
#include "Windows1250.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace zelvik {

namespace {
// The row of the n-th line with this head (counted from 0); later lines go to its last row.
const CabrilloHeadLine* rowOf(std::string_view head, int occurrence) {
    const CabrilloHeadLine* row = nullptr;
    for (const CabrilloHeadLine& line : kCabrilloHeadLines) {
        if (line.head != head)
            continue;
        row = &line;
        if (occurrence-- == 0)
            break;
    }
    return row;
}

// The state of one read: the content so far and how many lines of each head it has taken.
struct ReadState {
    CabrilloContent content;
    bool lastSoapboxValueEmpty = false;
    std::map<std::string_view, int, std::less<>> headsSeen;
    // The first line that is not blank tells the file's form: a Cabrillo 3.0 log is read by its tags,
    // every other file by the heads and keys below.
    bool formKnown = false;
    std::optional<Cabrillo3Lines> tagged;
    // The number of the line being read, from 1.
    int lineNumber = 0;

    explicit ReadState(const CabrilloHeader& current);
    ReadState(const ReadState&) = delete;
    ReadState& operator=(const ReadState&) = delete;
    void line(std::string_view line);
    CabrilloContent finish();

    // The next field of a head; a head that stands several times fills its fields in turn.
    void fill(std::string_view head, std::string_view value) {
        const CabrilloHeadLine* row = rowOf(head, headsSeen[head]++);
        if (!row || !row->field)
            return;
        content.header.*row->field = value;
        if (row->field == &CabrilloHeader::OwnCall)
            content.entryOwnCall = value;
    }
    // The address lines of the old key and of the writer's head are counted together.
    void address(const std::string& value) { fill("ADDRESS: ", value); }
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

bool startsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

// Every head the writer writes, the soapbox and the end of the log among them.
constexpr auto kWriterHeads = [] {
    std::array<std::string_view, std::size(kCabrilloHeadLines) + 2> heads{};
    std::size_t n = 0;
    for (const CabrilloHeadLine& line : kCabrilloHeadLines)
        heads[n++] = line.head;
    heads[n++] = kSoapboxHead;
    heads[n++] = kEndOfLog;
    return heads;
}();

struct HeadMatch {
    std::string_view head;
    std::string_view value;
};

// Whether every field of a head has been filled already; the soapbox and the fixed lines never are.
bool headUsedUp(const ReadState& state, std::string_view head) {
    const auto rows =
        std::count_if(std::begin(kCabrilloHeadLines), std::end(kCabrilloHeadLines),
                      [head](const CabrilloHeadLine& line) { return line.head == head && line.field; });
    const auto seen = state.headsSeen.find(head);
    return rows > 0 && seen != state.headsSeen.end() && seen->second >= rows;
}

// The writer's head that the line begins with: the longest one whose fields are not yet all filled, else
// the longest. So an address line that begins with "E-MAIL: " after the e-mail line stays an address
// line, as the writer's order of lines has it. A head whose trailing blank was stripped (editors and
// version control strip it after an empty value) still counts, with an empty value.
std::optional<HeadMatch> writerHead(const ReadState& state, std::string_view line) {
    std::optional<HeadMatch> best;
    bool bestUsedUp = true;
    for (const std::string_view head : kWriterHeads) {
        std::string_view value;
        if (startsWith(line, head))
            value = line.substr(head.size());
        else if (head.ends_with(' ') && line == head.substr(0, head.size() - 1))
            value = {};
        else
            continue;
        const bool usedUp = headUsedUp(state, head);
        if (!best || (bestUsedUp && !usedUp) || (usedUp == bestUsedUp && head.size() > best->head.size())) {
            best = HeadMatch{head, value};
            bestUsedUp = usedUp;
        }
    }
    return best;
}

// Whether a line begins as a line of a Cabrillo header: with the opening tag of any version, a head the
// writer writes or a key the reader searches for. A key found further on in a line does not count, since
// lines of other files hold them too (an ADIF file's <STATION_CALLSIGN:6>, <NAME:4>).
bool beginsCabrilloHeaderLine(std::string_view line) {
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    if (startsWith(line, kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    const auto begins = [line](std::string_view head) { return startsWith(line, head); };
    return begins("START-OF-LOG:") ||
           std::any_of(kWriterHeads.begin(), kWriterHeads.end(),
                       [&](std::string_view head) {
                           return begins(head.substr(0, head.find_last_not_of(' ') + 1));
                       }) ||
           std::any_of(std::begin(kSearchKeys), std::end(kSearchKeys),
                       [&](const Key& key) { return begins(key.text); });
}

void storeHeadValue(ReadState& state, const HeadMatch& match) {
    if (match.head == kSoapboxHead) {
        state.soapbox(std::string(match.value));
        return;
    }
    state.fill(match.head, match.value);
}

// The writer's lines are read by their heads alone; lines of other programs are searched for the keys.
void readHeaderLine(ReadState& state, std::string_view line) {
    if (const auto match = writerHead(state, line)) {
        storeHeadValue(state, *match);
        return;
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

ReadState::ReadState(const CabrilloHeader& current) {
    content.header = current;
    content.header.Soapbox.clear();
}

void ReadState::line(std::string_view line) {
    ++lineNumber;
    if (!formKnown) {
        // Blank lines before the first one do nothing in either form.
        if (blankLine(line))
            return;
        formKnown = true;
        if (opensCabrillo3(line)) {
            tagged.emplace(content);
            content.holdsCabrillo = true;
        }
    }
    if (tagged) {
        const int skippedBefore = content.skippedQsoLines;
        tagged->line(line);
        if (content.skippedQsoLines != skippedBefore)
            content.skippedQsoLineNumbers.push_back(lineNumber);
        return;
    }
    if (startsWith(line, kQsoLineHead)) {
        content.holdsCabrillo = true;
        content.qsoLines.emplace_back(line);
    } else {
        content.holdsCabrillo = content.holdsCabrillo || beginsCabrilloHeaderLine(line);
        readHeaderLine(*this, line);
    }
}

// The writer ends the soapbox with a fixed empty SOAPBOX line; it is no remark of the user's.
CabrilloContent ReadState::finish() {
    if (tagged)
        tagged->finish();
    if (lastSoapboxValueEmpty)
        content.header.Soapbox.pop_back();
    return std::move(content);
}

} // namespace

CabrilloContent readCabrillo(std::string_view bytes, const CabrilloHeader& current) {
    ReadState state(current);
    forEachTextLine(bytes, [&state](std::string_view line) { state.line(line); });
    return state.finish();
}

CabrilloContent readOwnCabrillo(std::string_view bytes, const CabrilloHeader& current) {
    ReadState state(current);
    // No first line makes the writer's own lines another program's file.
    state.formKnown = true;
    forEachTextLine(bytes, [&state](std::string_view line) { state.line(line); });
    return state.finish();
}

CabrilloContent readCabrilloFile(const std::string& path, const CabrilloHeader& current) {
    refuseDeviceOrPipe(fromUtf8Path(path));
    QFile file(fromUtf8Path(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        failWith(file);
    ReadState state(current);
    TextLineSplitter splitter([&state](std::string_view line) { state.line(line); });
    std::string piece(std::size_t{1} << 16, '\0');
    for (;;) {
        const qint64 read = file.read(piece.data(), static_cast<qint64>(piece.size()));
        if (read < 0)
            failWith(file);
        if (read == 0 || !splitter.take(std::string_view(piece.data(), static_cast<std::size_t>(read))))
            break;
    }
    splitter.finish();
    return state.finish();
}

} // namespace zelvik
