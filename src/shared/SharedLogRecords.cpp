/*
 * Turns QSO versions into checksummed lines of text and back, working on bytes alone and keeping
 * no state between calls. Writing refuses an unfit version first, then escapes the free text and
 * seals the line with its checksum. Reading goes the other way: the first line is checked, the
 * rest is cut at each line feed, and a line counts only if it has the exact form the encoder gives
 * it. A wrong first line or an unfit version throws, while a bad record is just counted and passed
 * over.
 */
#include "SharedLogRecords.h"

#include "Errors.h"
#include "SharedLogTexts.h"
#include "Windows1250.h"

#include <QStringDecoder>
#include <QUuid>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace zelvik {

namespace {

constexpr QByteArrayView kHeaderName = "ZELVIK-SHARED ";
// SharedLogFile probes this many bytes before it appends; raised here alone, a first line accepted
// on reading could be refused there.
constexpr qsizetype kHeaderLimit = 64;
constexpr int kFields = 8;

[[noreturn]] void refuse(const QString& text) {
    throw FileError(toWindows1250Lossy(text));
}

// Both directions share this test, so changing it makes records already on disk unreadable. Tab
// and line feed fall below 0x20, which is why a raw one can only be a separator.
bool needsEscape(uchar c) {
    return c < 0x20 || c == 0x7f || c == '%' || c >= 0x80;
}

void appendEscaped(QByteArray& out, QByteArrayView bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : bytes) {
        // Where char is signed, a byte above 127 would be negative and index outside kHex. Byte
        // 0xB3 gives digits 11 and 3, written %B3.
        const auto c = uchar(ch);
        if (needsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

int upperHexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only what the encoder writes: a byte that needs no escape written as %XX, or one that does written as it
// is, is damage.
std::optional<QByteArray> unescape(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = uchar(text[i]);
        if (c != '%') {
            if (needsEscape(c))
                return std::nullopt;
            out += char(c);
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = upperHexDigit(text[i + 1]);
        const int low = upperHexDigit(text[i + 2]);
        // %25 is taken back as a percent sign, but %41 is refused: it stands for A, which the
        // encoder writes plain.
        if (high < 0 || low < 0 || !needsEscape(uchar(high * 16 + low)))
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

// Digits only, no sign, no leading zero.
bool canonicalDigits(QByteArrayView text) {
    if (text.isEmpty() || (text.size() > 1 && text[0] == '0'))
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::optional<qint64> canonicalNumber(QByteArrayView text, qint64 largest) {
    if (!canonicalDigits(text))
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        const int digit = c - '0';
        // Tested before multiplying, so value never overflows. With largest 2147483647 and value
        // 214748364, a next digit 7 passes, while 8 lowers the bound to 214748363 and is refused.
        if (value > (largest - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Text that is valid UTF-8 as it stands; a byte order mark is part of the text, not dropped.
std::optional<QString> utf8Text(QByteArrayView bytes) {
    // Stateless makes a character cut off at the end an error instead of bytes kept for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The conversion runs when the result becomes a QString; with auto, hasError would be asked
    // before anything was decoded.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The id as the server writes a uuid: lower-case hex with hyphens, no braces.
bool canonicalId(QByteArrayView id) {
    // Parsing also takes other spellings, such as upper case, so the id is printed again and must
    // come out identical.
    return id.size() == 36 &&
           QUuid::fromString(QLatin1StringView(id)).toString(QUuid::WithoutBraces).toLatin1() == id;
}

quint32 checksum(QByteArrayView bytes) {
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

QByteArray checksumText(quint32 crc) {
    // The decoder compares this as text, so the padding and lower case are part of the format:
    // 0x1a2b is 00001a2b.
    return QByteArray::number(crc, 16).rightJustified(8, '0');
}

bool storable(const SharedQso& version) {
    return version.sequence >= 0 && version.revision >= 1 && canonicalId(version.id.toLatin1());
}

} // namespace

QByteArray sharedRecordsHeader() {
    return kHeaderName.toByteArray() + QByteArray::number(kSharedRecordsVersion) + '\n';
}

qsizetype checkSharedRecordsHeader(QByteArrayView bytes) {
    const qsizetype end = bytes.first(std::min(bytes.size(), kHeaderLimit)).indexOf('\n');
    // With no line feed in reach the line is empty and fails the name test below, so a first line
    // cut short is refused.
    const QByteArrayView line = end < 0 ? QByteArrayView() : bytes.first(end);
    if (!line.startsWith(kHeaderName))
        refuse(sharedtext::kRecordsForeign);
    const QByteArrayView version = line.sliced(kHeaderName.size());
    if (!canonicalDigits(version) || version == "0")
        refuse(sharedtext::kRecordsForeign);
    const std::optional<qint64> number = canonicalNumber(version, std::numeric_limits<qint64>::max());
    // A version too large for qint64 is still well-formed, so it is reported as newer, not as
    // foreign.
    if (!number || *number > kSharedRecordsVersion)
        refuse(sharedtext::kRecordsNewer.arg(QLatin1StringView(version)).arg(kSharedRecordsVersion));
    return end + 1;
}

QByteArray encodeSharedRecord(const SharedQso& version) {
    if (!storable(version))
        refuse(sharedtext::kRecordUnfit.arg(version.id));
    QByteArray record;
    record.reserve(version.line.size() + 128);
    record += QByteArray::number(version.sequence);
    record += '\t';
    record += version.id.toLatin1();
    record += '\t';
    record += QByteArray::number(version.revision);
    record += '\t';
    record += version.deleted ? '1' : '0';
    record += '\t';
    appendEscaped(record, version.station.toUtf8());
    record += '\t';
    appendEscaped(record, version.operatorCall.toUtf8());
    record += '\t';
    appendEscaped(record, version.line);
    // Taken before the last tab is added, matching the bytes the decoder checks.
    const QByteArray crc = checksumText(checksum(record));
    record += '\t';
    record += crc;
    record += '\n';
    return record;
}

std::optional<SharedQso> decodeSharedRecord(QByteArrayView record) {
    std::array<QByteArrayView, kFields> fields;
    qsizetype start = 0;
    for (int i = 0; i < kFields; ++i) {
        const qsizetype tab = record.indexOf('\t', start);
        const bool last = i == kFields - 1;
        // The first seven fields must end at a tab and the eighth must not, so both missing and
        // extra fields are refused.
        if ((tab < 0) != last)
            return std::nullopt;
        fields[std::size_t(i)] = record.sliced(start, (last ? record.size() : tab) - start);
        start = tab + 1;
    }
    // Drops the checksum and the tab before it: of 100 bytes, the first 91 are checked.
    const QByteArrayView checked = record.first(record.size() - fields[7].size() - 1);
    const QByteArrayView crc = fields[7];
    if (crc.size() != 8 || crc.toByteArray() != checksumText(checksum(checked)))
        return std::nullopt;

    const std::optional<qint64> sequence = canonicalNumber(fields[0], std::numeric_limits<qint64>::max());
    // This limit keeps the later cast to int exact.
    const std::optional<qint64> revision = canonicalNumber(fields[2], std::numeric_limits<qint32>::max());
    const QByteArrayView deleted = fields[3];
    const std::optional<QByteArray> station = unescape(fields[4]);
    const std::optional<QByteArray> operatorCall = unescape(fields[5]);
    std::optional<QByteArray> line = unescape(fields[6]);
    if (!sequence || !canonicalId(fields[1]) || !revision || *revision < 1 ||
        (deleted != "0" && deleted != "1") || !station || !operatorCall || !line)
        return std::nullopt;
    std::optional<QString> stationText = utf8Text(*station);
    std::optional<QString> operatorText = utf8Text(*operatorCall);
    if (!stationText || !operatorText)
        return std::nullopt;
    return SharedQso{*sequence,
                     QString::fromLatin1(fields[1]),
                     int(*revision),
                     std::move(*stationText),
                     std::move(*operatorText),
                     std::move(*line),
                     deleted == "1"};
}

SharedRecords readSharedRecords(QByteArrayView bytes) {
    SharedRecords records;
    if (bytes.isEmpty())
        return records;
    qsizetype start = checkSharedRecordsHeader(bytes);
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        // Not decoded even if it looks complete. The next append ends it with a line feed, and
        // from then on it is judged like other lines.
        if (end < 0) {
            records.tornEnd = true;
            break;
        }
        if (std::optional<SharedQso> version = decodeSharedRecord(bytes.sliced(start, end - start)))
            records.versions.push_back(std::move(*version));
        else
            ++records.damaged;
        start = end + 1;
    }
    return records;
}

} // namespace zelvik
