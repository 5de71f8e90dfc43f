// The station's own record of the shared log on its disk: every version written comes back as it was, a
// damaged line costs only itself, a crash's torn line and a full disk lose no complete record, and only one
// running program writes the file.
#include "SharedLogFile.h"
#include "Errors.h"
#include "FileTestSupport.h"
#include "SharedLogRecords.h"
#include "SharedLogTexts.h"
#include "Windows1250.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

using namespace zelvik;

Q_DECLARE_METATYPE(SharedQso)
Q_DECLARE_METATYPE(SharedLogSettings)

using Damage = std::function<QByteArray(const QByteArray&)>;
Q_DECLARE_METATYPE(Damage)

namespace {

constexpr qint64 kLargestSequence = std::numeric_limits<qint64>::max();
constexpr int kLargestRevision = std::numeric_limits<qint32>::max();

QString describe(const SharedQso& v) {
    return QStringLiteral("{%1 %2 r%3 %4 \"%5\" \"%6\" %7}")
        .arg(v.sequence)
        .arg(v.id)
        .arg(v.revision)
        .arg(v.deleted ? QStringLiteral("deleted") : QStringLiteral("kept"))
        .arg(v.station, v.operatorCall, QString::fromLatin1(v.line.toPercentEncoding()));
}

QString describe(const std::vector<SharedQso>& versions) {
    QStringList parts;
    for (const SharedQso& v : versions)
        parts << describe(v);
    return parts.join(QStringLiteral(", "));
}

SharedQso version(qint64 sequence, int revision, const char* line, bool deleted = false) {
    return {sequence,
            QUuid::createUuid().toString(QUuid::WithoutBraces),
            revision,
            QStringLiteral("20M-CW"),
            QStringLiteral("SP9ZZZ"),
            QByteArray(line),
            deleted};
}

const char* const kLine = "QSO: 14025 CW 2026-07-11 1200 SP9ZZZ        599 28     DL1ABC        599 28     ";

// What a FileError's text starts with for one of our texts, as the window would show it.
bool failsWith(const std::function<void()>& action, const QString& text, QString* shown = nullptr) {
    try {
        action();
    } catch (const FileError& error) {
        if (shown)
            *shown = fromWindows1250(error.text());
        return error.text().starts_with(toWindows1250Lossy(text));
    }
    return false;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool putBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Random versions with everything a server row or a settings file may hold.
class RandomVersions {
public:
    explicit RandomVersions(std::uint32_t seed) : m_random(seed) {}

    SharedQso next() {
        SharedQso v;
        const qint64 sequences[] = {0, 1, kLargestSequence, kLargestSequence - 1,
                                    number(0, kLargestSequence)};
        v.sequence = sequences[number(0, 4)];
        const int revisions[] = {1, 2, kLargestRevision, int(number(1, kLargestRevision))};
        v.revision = revisions[number(0, 3)];
        v.id = number(0, 20) == 0 ? QUuid().toString(QUuid::WithoutBraces) : uuid();
        v.station = text();
        v.operatorCall = text();
        v.line = number(0, 3) == 0 ? QByteArray(kLine) : bytes();
        v.deleted = number(0, 1) == 1;
        return v;
    }

private:
    qint64 number(qint64 low, qint64 high) {
        return std::uniform_int_distribution<qint64>(low, high)(m_random);
    }

    QString uuid() {
        std::uint8_t b[16];
        for (std::uint8_t& byte : b)
            byte = std::uint8_t(number(0, 255));
        return QUuid(uint(b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]), ushort(b[4] << 8 | b[5]),
                     ushort(b[6] << 8 | b[7]), b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15])
            .toString(QUuid::WithoutBraces);
    }

    // Letters, Polish ones, the separators and ends of our lines, the escape, a byte order mark, NUL, DEL,
    // and a character outside the basic plane.
    QString text() {
        static const char32_t kPool[] = {U'S',  U'P', U'9',      U'-',       U'/', U' ', U'\t', U'\n',
                                         U'\r', U'%', U'\0',     U'\x7f',    U'ą', U'Ł', U'ż',  U'ó',
                                         U'Ś',  U'€', U'\xfeff', U'\x1f4fb', U'a', U'0'};
        QString out;
        for (qint64 n = number(0, 24); n > 0; --n) {
            const char32_t c = kPool[number(0, std::size(kPool) - 1)];
            // fromUcs4() would drop a byte order mark as it decodes.
            if (c > 0xffff)
                out += QString::fromUcs4(&c, 1);
            else
                out += QChar(char16_t(c));
        }
        return out;
    }

    QByteArray bytes() {
        QByteArray out;
        for (qint64 n = number(0, 120); n > 0; --n)
            out += char(number(0, 255));
        return out;
    }

    std::mt19937_64 m_random;
};

// The fields of a record as a person editing or a bad disk leaves them, the checksum made anew over them
// (zlib's own), so that each field's own check must find the fault.
QByteArray withChecksum(const QList<QByteArray>& fields) {
    const QByteArray body = fields.join('\t');
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
    return body + '\t' + QByteArray::number(quint32(crc), 16).rightJustified(8, '0');
}

// A record's line (without its end) in fields, the checksum left out.
QList<QByteArray> fieldsOf(const QByteArray& line) {
    QList<QByteArray> fields = line.split('\t');
    fields.removeLast(); // the checksum
    return fields;
}

} // namespace

class SharedLogFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString file(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Any version, through a record and back, and through the file and back, is the same version.
    void everyVersionComesBackAsItWasWritten() {
        constexpr std::uint32_t kSeed = 20260711;
        RandomVersions random(kSeed);
        for (int round = 0; round < 3000; ++round) {
            const SharedQso v = random.next();
            const QByteArray record = encodeSharedRecord(v);
            const QString where =
                QStringLiteral("seed %1, round %2: %3").arg(kSeed).arg(round).arg(describe(v));
            QVERIFY2(record.endsWith('\n') && record.count('\n') == 1, qPrintable(where));
            const std::optional<SharedQso> back = decodeSharedRecord(record.chopped(1));
            QVERIFY2(back && *back == v, qPrintable(where + QStringLiteral(" came back as ") +
                                                    (back ? describe(*back) : QStringLiteral("nothing"))));
        }
        // Through the file: appends in batches of any size, then a rewrite of what was read.
        const QString path = file(QStringLiteral("random.log"));
        for (int round = 0; round < 20; ++round) {
            QFile::remove(path);
            std::vector<SharedQso> written;
            {
                SharedLogFile log(path);
                for (int batch = 0; batch < 10; ++batch) {
                    std::vector<SharedQso> versions;
                    for (int n = int(random.next().revision % 6); n > 0; --n)
                        versions.push_back(random.next());
                    log.append(versions);
                    written.insert(written.end(), versions.begin(), versions.end());
                }
            }
            SharedLogFile again(path);
            const SharedRecords read = again.read();
            const QString where = QStringLiteral("seed %1, file round %2").arg(kSeed).arg(round);
            QVERIFY2(read.versions == written && read.damaged == 0 && !read.tornEnd,
                     qPrintable(where + QStringLiteral(": wrote ") + describe(written) +
                                QStringLiteral(", read ") + describe(read.versions)));
            again.rewrite(read.versions);
            QVERIFY2(again.read().versions == written, qPrintable(where));
        }
    }

    // The file is plain ASCII text, one line a version, whatever the versions hold.
    void theFileIsOneAsciiLinePerVersion() {
        const QString path = file(QStringLiteral("ascii.log"));
        SharedLogFile log(path);
        RandomVersions random(7);
        std::vector<SharedQso> versions;
        for (int i = 0; i < 200; ++i)
            versions.push_back(random.next());
        log.append(versions);
        const QByteArray bytes = fileBytes(path);
        QVERIFY(bytes.startsWith("ZELVIK-SHARED 1\n"));
        QCOMPARE(bytes.count('\n'), 201);
        for (const char c : bytes)
            QVERIFY2(c == '\n' || c == '\t' || (uchar(c) >= 0x20 && uchar(c) < 0x7f),
                     qPrintable(QString::number(uchar(c))));
        for (const QByteArray& line : bytes.chopped(1).split('\n').mid(1))
            QCOMPARE(line.count('\t'), 7);
        // What a person reads: the numbers, the id, the station and the QSO line as they are.
        const SharedQso plain = version(42, 3, kLine);
        const QByteArray record = encodeSharedRecord(plain);
        QVERIFY(record.startsWith("42\t" + plain.id.toLatin1() + "\t3\t0\t20M-CW\tSP9ZZZ\t" +
                                  QByteArray(kLine) + '\t'));
    }

    void aDamagedRecordCostsOnlyItself_data() {
        // What damage makes of a good record's line (without its end).
        QTest::addColumn<Damage>("damage");
        enum { Sequence, Id, Revision, Deleted, Station, Operator, Line };
        const QByteArray id = "0f8fad5b-d9cb-469f-a165-70867728950e";
        struct Case {
            const char* name;
            int field;
            QByteArray value;
        };
        const Case cases[] = {
            {"sequence negative", Sequence, "-1"},
            {"sequence with a plus", Sequence, "+5"},
            {"sequence with a leading zero", Sequence, "05"},
            {"sequence with a space before", Sequence, " 5"},
            {"sequence with a space after", Sequence, "5 "},
            {"sequence empty", Sequence, ""},
            {"sequence past qint64", Sequence, "9223372036854775808"},
            {"sequence far past qint64", Sequence, "99999999999999999999999"},
            {"sequence in hex", Sequence, "0x10"},
            {"sequence with an exponent", Sequence, "1e3"},
            {"id in upper case", Id, id.toUpper()},
            {"id in braces", Id, "{" + id + "}"},
            {"id without hyphens", Id, QByteArray(id).replace("-", "")},
            {"id one digit short", Id, id.chopped(1)},
            {"id with a letter past f", Id, QByteArray(id).replace(0, 1, "g")},
            {"id empty", Id, ""},
            {"revision zero", Revision, "0"},
            {"revision negative", Revision, "-1"},
            {"revision past 2^31-1", Revision, "2147483648"},
            {"revision with a leading zero", Revision, "01"},
            {"revision empty", Revision, ""},
            {"deleted 2", Deleted, "2"},
            {"deleted empty", Deleted, ""},
            {"deleted 00", Deleted, "00"},
            {"deleted as a word", Deleted, "true"},
            {"station with a raw byte above 127", Station, "20M\xb1"},
            {"station with a raw control byte", Station, "20M\x01"},
            {"station with an escape cut short", Station, "20M%4"},
            {"station with an escape at its end", Station, "20M%"},
            {"station with an escape not hex", Station, "20M%ZZ"},
            {"station with a lower-case escape", Station, "20M%0a"},
            {"station with a letter escaped", Station, "20M%41"},
            {"station not UTF-8", Station, "20M%C3("},
            {"station with an overlong UTF-8", Station, "%C0%80"},
            {"station with a surrogate in UTF-8", Station, "%ED%A0%80"},
            {"operator with a raw DEL", Operator, "SP9\x7f"},
            {"operator not UTF-8", Operator, "%FF"},
            {"line with a raw byte above 127", Line, "QSO: \xb3"},
            {"line with a raw CR", Line, "QSO: 14025\r"},
            {"line with a percent alone", Line, "QSO: 100%"},
        };
        // Each field wrong in its own way, under a checksum made anew, so the field's own check must find it.
        for (const Case& c : cases)
            QTest::newRow(c.name) << Damage([c](const QByteArray& line) {
                QList<QByteArray> fields = fieldsOf(line);
                fields[c.field] = c.value;
                return withChecksum(fields);
            });
        // The checksum itself and the shape of the line.
        auto checksumOf = [](const QByteArray& line) { return line.mid(line.lastIndexOf('\t') + 1); };
        auto withoutChecksum = [](const QByteArray& line) { return line.left(line.lastIndexOf('\t')); };
        QTest::newRow("checksum of other bytes")
            << Damage([=](const QByteArray& line) { return withoutChecksum(line) + "\t00000000"; });
        QTest::newRow("checksum in upper case") << Damage([=](const QByteArray& line) {
            return withoutChecksum(line) + '\t' + checksumOf(line).toUpper();
        });
        QTest::newRow("checksum cut short") << Damage([](const QByteArray& line) { return line.chopped(1); });
        QTest::newRow("checksum missing") << Damage(withoutChecksum);
        QTest::newRow("a field too few") << Damage([](const QByteArray& line) {
            QList<QByteArray> fields = fieldsOf(line);
            fields.removeLast();
            return withChecksum(fields);
        });
        QTest::newRow("a field too many")
            << Damage([](const QByteArray& line) { return withChecksum(fieldsOf(line) << "extra"); });
        QTest::newRow("a CR before the line's end (a file saved on Windows)")
            << Damage([](const QByteArray& line) { return line + '\r'; });
        QTest::newRow("a blank line") << Damage([](const QByteArray&) { return QByteArray(); });
        QTest::newRow("a changed byte under a good checksum")
            << Damage([](const QByteArray& line) { return QByteArray(line).replace("7025", "7026"); });
    }

    // A damaged line between two good ones is counted and skipped; the good ones come back, in order.
    void aDamagedRecordCostsOnlyItself() {
        QFETCH(Damage, damage);
        const SharedQso before = version(7, 1, kLine);
        const SharedQso after = version(0, 2, kLine, true);
        SharedQso middle = version(8, 1, "QSO: 7025 CW");
        middle.id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
        const QByteArray good = encodeSharedRecord(middle).chopped(1);
        // The test's own checksum agrees with the writer's: a line made so of good fields is the writer's.
        QCOMPARE(withChecksum(fieldsOf(good)), good);
        const QByteArray damaged = damage(good);
        QVERIFY(damaged != good);
        QVERIFY(!decodeSharedRecord(damaged));

        const QString path = file(QStringLiteral("damaged.log"));
        QVERIFY(putBytes(path, sharedRecordsHeader() + encodeSharedRecord(before) + damaged + '\n' +
                                   encodeSharedRecord(after)));
        const SharedRecords read = SharedLogFile(path).read();
        QCOMPARE(read.damaged, 1);
        QVERIFY(!read.tornEnd);
        QVERIFY2(read.versions == (std::vector<SharedQso>{before, after}),
                 qPrintable(describe(read.versions)));
    }

    void theFirstLineDecides_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // empty: read
        const QString foreign = sharedtext::kRecordsForeign;
        const QString newer = sharedtext::kRecordsNewer.arg(QStringLiteral("2")).arg(kSharedRecordsVersion);
        const QByteArray record = "0\t0f8fad5b-d9cb-469f-a165-70867728950e\t1\t0\tA\tB\tC\t00000000\n";
        QTest::newRow("empty (a file never written)") << QByteArray() << QString();
        QTest::newRow("the first line alone") << QByteArray("ZELVIK-SHARED 1\n") << QString();
        QTest::newRow("records without the first line") << record << foreign;
        QTest::newRow("the first line without its end") << QByteArray("ZELVIK-SHARED 1") << foreign;
        QTest::newRow("the first line cut") << QByteArray("ZELVIK-SHA") << foreign;
        QTest::newRow("the first line in lower case") << QByteArray("zelvik-shared 1\n") << foreign;
        QTest::newRow("the first line ended CR LF") << QByteArray("ZELVIK-SHARED 1\r\n") << foreign;
        QTest::newRow("version 0") << QByteArray("ZELVIK-SHARED 0\n") << foreign;
        QTest::newRow("version with a leading zero") << QByteArray("ZELVIK-SHARED 01\n") << foreign;
        QTest::newRow("version with a sign") << QByteArray("ZELVIK-SHARED +1\n") << foreign;
        QTest::newRow("no version") << QByteArray("ZELVIK-SHARED \n") << foreign;
        QTest::newRow("a Cabrillo log") << QByteArray("START-OF-LOG: 3.0\nCALLSIGN: SP9ZZZ\n") << foreign;
        QTest::newRow("a first line too long to be ours")
            << QByteArray("ZELVIK-SHARED 1" + QByteArray(100, ' ') + "\n") << foreign;
        QTest::newRow("a newer version") << QByteArray("ZELVIK-SHARED 2\n" + record) << newer;
        QTest::newRow("a version past every integer")
            << QByteArray("ZELVIK-SHARED 99999999999999999999999\n")
            << sharedtext::kRecordsNewer.arg(QStringLiteral("99999999999999999999999"))
                   .arg(kSharedRecordsVersion);
    }

    // A file that is not ours, or is a newer program's, is refused with a reason, read or appended to; an
    // append leaves it as it was.
    void theFirstLineDecides() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        const QString path = file(QStringLiteral("first-line.log"));
        QVERIFY(putBytes(path, bytes));
        SharedLogFile log(path);
        if (refusal.isEmpty()) {
            const SharedRecords read = log.read();
            QVERIFY(read.versions.empty() && read.damaged == 0 && !read.tornEnd);
            const SharedQso v = version(0, 1, kLine);
            log.append({v});
            QVERIFY(log.read().versions == std::vector<SharedQso>{v});
            return;
        }
        QString shown;
        QVERIFY2(failsWith([&] { log.read(); }, refusal, &shown), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral(":\n") + path), qPrintable(shown));
        QVERIFY2(failsWith([&] { log.append({version(0, 1, kLine)}); }, refusal, &shown), qPrintable(shown));
        QCOMPARE(fileBytes(path), bytes);
    }

    // A crash cuts the last line anywhere: the complete records come back, the torn one is reported and
    // not counted as damage, and the next append starts on a line of its own.
    void aTornLastLineLosesNoCompleteRecord() {
        const QString path = file(QStringLiteral("torn.log"));
        const std::vector<SharedQso> kept = {version(0, 1, kLine), version(3, 1, kLine)};
        const SharedQso torn = version(4, 2, "QSO: 21025 CW \xb1");
        const QByteArray start =
            sharedRecordsHeader() + encodeSharedRecord(kept[0]) + encodeSharedRecord(kept[1]);
        const QByteArray tornRecord = encodeSharedRecord(torn);
        for (qsizetype cut = 0; cut < tornRecord.size(); ++cut) {
            const QString where = QStringLiteral("cut after %1 bytes").arg(cut);
            QVERIFY(putBytes(path, start + tornRecord.left(cut)));
            SharedLogFile log(path);
            SharedRecords read = log.read();
            QVERIFY2(read.versions == kept && read.damaged == 0 && read.tornEnd == (cut > 0),
                     qPrintable(where));

            // Ended by the append, a line that lacked only its "\n" is whole; any shorter one is damage.
            const bool whole = cut == tornRecord.size() - 1;
            std::vector<SharedQso> expected = kept;
            if (whole)
                expected.push_back(torn);
            const SharedQso next = version(0, 1, kLine);
            expected.push_back(next);
            log.append({next});
            read = log.read();
            QVERIFY2(read.versions == expected && !read.tornEnd &&
                         read.damaged == (cut > 0 && !whole ? 1 : 0),
                     qPrintable(where + QStringLiteral(": ") + describe(read.versions)));
            QVERIFY2(fileBytes(path) == start + (cut > 0 ? tornRecord.left(cut) + '\n' : QByteArray()) +
                                            encodeSharedRecord(next),
                     qPrintable(where));
        }
    }

    // Appends by one run and the next (a restart) follow each other in order; a file left empty begins
    // anew with its first line; a missing file reads as empty and is not made by reading.
    void appendsOfRunAfterRunKeepTheirOrder() {
        const QString path = file(QStringLiteral("runs.log"));
        QVERIFY(SharedLogFile(path).read().versions.empty());
        QVERIFY(!QFileInfo::exists(path));
        std::vector<SharedQso> all;
        for (int run = 0; run < 4; ++run) {
            SharedLogFile log(path);
            for (int i = 0; i < 3; ++i) {
                all.push_back(version(run * 10 + i, 1 + i, kLine, i == 2));
                log.append({all.back()});
            }
        }
        QVERIFY2(SharedLogFile(path).read().versions == all,
                 qPrintable(describe(SharedLogFile(path).read().versions)));

        QVERIFY(putBytes(path, QByteArray()));
        SharedLogFile emptied(path);
        emptied.append({all[0]});
        QCOMPARE(fileBytes(path), sharedRecordsHeader() + encodeSharedRecord(all[0]));
        // An empty batch writes nothing and makes no file.
        const QString none = file(QStringLiteral("none.log"));
        SharedLogFile(none).append({});
        QVERIFY(!QFileInfo::exists(none));
    }

    void aVersionThatCannotBeReadBackIsNotWritten_data() {
        QTest::addColumn<SharedQso>("unfit");
        SharedQso v = version(0, 1, kLine);
        auto with = [&](auto change) {
            SharedQso changed = v;
            change(changed);
            return changed;
        };
        QTest::newRow("revision 0") << with([](SharedQso& q) { q.revision = 0; });
        QTest::newRow("revision negative") << with([](SharedQso& q) { q.revision = -5; });
        QTest::newRow("sequence negative") << with([](SharedQso& q) { q.sequence = -1; });
        QTest::newRow("id in upper case") << with([](SharedQso& q) { q.id = q.id.toUpper(); });
        QTest::newRow("id in braces") << with([](SharedQso& q) { q.id = QUuid(q.id).toString(); });
        QTest::newRow("id empty") << with([](SharedQso& q) { q.id.clear(); });
        QTest::newRow("id with a tab") << with([](SharedQso& q) { q.id[8] = QLatin1Char('\t'); });
    }

    // A version the reader would refuse is refused by the writer, before anything of its batch is written,
    // where it would otherwise be lost without a word at the next start.
    void aVersionThatCannotBeReadBackIsNotWritten() {
        QFETCH(SharedQso, unfit);
        const QString unfitText = sharedtext::kRecordUnfit.arg(unfit.id);
        QVERIFY(failsWith([&] { encodeSharedRecord(unfit); }, unfitText));
        const QString path = file(QStringLiteral("unfit.log"));
        QFile::remove(path);
        SharedLogFile log(path);
        const SharedQso good = version(0, 1, kLine);
        log.append({good});
        const QByteArray before = fileBytes(path);
        QVERIFY(failsWith([&] { log.append({version(0, 1, kLine), unfit}); }, unfitText));
        QVERIFY(failsWith([&] { log.rewrite({unfit}); }, unfitText));
        QCOMPARE(fileBytes(path), before);
    }

    // The disk fills up under an append or a rewrite: the failure carries the system's text, the file is as
    // it was, and once there is room the same versions go in once.
    void aFullDiskLeavesTheFileAsItWas() {
#ifndef ZELVIK_HAS_FILE_SIZE_LIMIT
        QSKIP("no file size limit on this system");
#else
        const QString path = file(QStringLiteral("full.log"));
        QFile::remove(path);
        const std::vector<SharedQso> first = {version(0, 1, kLine), version(5, 1, kLine)};
        std::vector<SharedQso> batch;
        for (int i = 0; i < 50; ++i)
            batch.push_back(version(0, 1, kLine));
        SharedLogFile log(path);
        log.append(first);
        const QByteArray before = fileBytes(path);
        const QString diskFull = QString::fromLocal8Bit(std::strerror(EFBIG));
        for (const qint64 room : {qint64(0), qint64(1), qint64(100), qint64(1000)}) {
            const QString where = QStringLiteral("room for %1 bytes").arg(room);
            {
                test::FileSizeLimit limit(rlim_t(before.size() + room));
                QVERIFY(limit.active());
                QVERIFY2(failsWith([&] { log.append(batch); }, diskFull), qPrintable(where));
                QVERIFY2(fileBytes(path) == before, qPrintable(where));
                QVERIFY2(failsWith([&] { log.rewrite(batch); }, diskFull), qPrintable(where));
                QVERIFY2(fileBytes(path) == before, qPrintable(where));
                QVERIFY2(test::entriesOf(dir.path()).filter(QStringLiteral("full")).size() == 1,
                         qPrintable(test::entriesOf(dir.path()).join(' ')));
            }
            const SharedRecords read = log.read();
            QVERIFY2(read.versions == first && read.damaged == 0 && !read.tornEnd, qPrintable(where));
        }
        log.append(batch);
        std::vector<SharedQso> all = first;
        all.insert(all.end(), batch.begin(), batch.end());
        QVERIFY(log.read().versions == all);

        // The first append, which makes the file, fails whole: no file and no temporary is left.
        const QString fresh = file(QStringLiteral("fresh.log"));
        {
            test::FileSizeLimit limit(10);
            QVERIFY(failsWith([&] { SharedLogFile(fresh).append(first); }, diskFull));
        }
        QVERIFY2(test::entriesOf(dir.path()).filter(QStringLiteral("fresh")).isEmpty(),
                 qPrintable(test::entriesOf(dir.path()).join(' ')));
#endif
    }

    // A file past the largest size is refused unread, and nothing is appended to it.
    void aFileTooLargeIsRefusedUnread() {
        const QString path = file(QStringLiteral("large.log"));
        QVERIFY(putBytes(path, sharedRecordsHeader()));
        {
            QFile grow(path);
            // Sparse: no disk space is taken.
            QVERIFY(grow.resize(SharedLogFile::kLargestFile + 1));
        }
        SharedLogFile log(path);
        const QString tooLarge = sharedtext::kRecordsTooLarge.arg(256);
        QVERIFY(failsWith([&] { log.read(); }, tooLarge));
        QVERIFY(failsWith([&] { log.append({version(0, 1, kLine)}); }, tooLarge));
        QCOMPARE(QFileInfo(path).size(), SharedLogFile::kLargestFile + 1);
        QFile::remove(path);
    }

    // A folder where the file should be: the system's text, no crash.
    void aFolderInTheFilesPlaceIsAFailure() {
        const QString path = file(QStringLiteral("folder.log"));
        QVERIFY(QDir().mkpath(path));
        SharedLogFile log(path);
        QVERIFY_THROWS_EXCEPTION(FileError, log.read());
        QVERIFY_THROWS_EXCEPTION(FileError, log.append({version(0, 1, kLine)}));
        QVERIFY_THROWS_EXCEPTION(FileError, log.rewrite({version(0, 1, kLine)}));
        QVERIFY(QFileInfo(path).isDir());
    }

    // The same station started twice on one computer: the second program is told, in Polish, and the file
    // is free again once the first is gone, even by SIGKILL.
    void onlyOneRunningProgramTakesTheFile() {
        const QString path = SharedLogFile::pathFor(file(QStringLiteral("stations")), {});
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), path});
        QVERIFY(first.waitForStarted(20000));
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += first.readAllStandardOutput()).contains("taken"), 20000);

        SharedLogFile second(path);
        QString reason;
        QVERIFY(!second.take(reason));
        QCOMPARE(reason, sharedtext::kRecordsInUse + QStringLiteral(":\n") + path);

        first.kill();
        QVERIFY(first.waitForFinished(20000));
        reason.clear();
        QVERIFY2(second.take(reason), qPrintable(reason));
        QVERIFY(second.take(reason)); // taken already
        // Another program of this user on this computer is refused now.
        QProcess third;
        third.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), path});
        QVERIFY(third.waitForFinished(20000));
        QCOMPARE(third.exitCode(), 2);
    }

    // A folder that cannot be made: the reason names it.
    void aFolderThatCannotBeMadeIsTold() {
        const QString blocker = file(QStringLiteral("a-file"));
        QVERIFY(putBytes(blocker, "x"));
        const QString folder = blocker + QStringLiteral("/stations");
        SharedLogFile log(SharedLogFile::pathFor(folder, {}));
        QString reason;
        QVERIFY(!log.take(reason));
        QCOMPARE(reason, sharedtext::kRecordsFolderUnusable + QStringLiteral(":\n") + folder);
    }

    void theNameTellsEntriesApart_data() {
        QTest::addColumn<SharedLogSettings>("a");
        QTest::addColumn<SharedLogSettings>("b");
        QTest::addColumn<bool>("sameFile");
        const SharedLogSettings base{QStringLiteral("logger.example.pl"),
                                     5432,
                                     QStringLiteral("zelvik"),
                                     QStringLiteral("sp9zzz"),
                                     QStringLiteral("20M-CW"),
                                     QStringLiteral("prefer")};
        auto with = [&](auto change) {
            SharedLogSettings s = base;
            change(s);
            return s;
        };
        QTest::newRow("the same entry") << base << base << true;
        QTest::newRow("host in other case")
            << base << with([](auto& s) { s.host = s.host.toUpper(); }) << true;
        QTest::newRow("another user")
            << base << with([](auto& s) { s.user = QStringLiteral("sp1abc"); }) << true;
        QTest::newRow("another TLS mode")
            << base << with([](auto& s) { s.sslMode = QStringLiteral("require"); }) << true;
        QTest::newRow("another station")
            << base << with([](auto& s) { s.station = QStringLiteral("40M-CW"); }) << false;
        QTest::newRow("station in other case")
            << base << with([](auto& s) { s.station = QStringLiteral("20m-cw"); }) << false;
        QTest::newRow("another database")
            << base << with([](auto& s) { s.database = QStringLiteral("iaru"); }) << false;
        QTest::newRow("database in other case")
            << base << with([](auto& s) { s.database = QStringLiteral("Zelvik"); }) << false;
        QTest::newRow("another port") << base << with([](auto& s) { s.port = 5433; }) << false;
        QTest::newRow("another host")
            << base << with([](auto& s) { s.host = QStringLiteral("10.0.0.1"); }) << false;
        // Parts that would run together into the same text.
        QTest::newRow("database and station run together")
            << with([](auto& s) { s.database = QStringLiteral("ab"), s.station = QStringLiteral("c"); })
            << with([](auto& s) { s.database = QStringLiteral("a"), s.station = QStringLiteral("bc"); })
            << false;
        QTest::newRow("port and database run together")
            << with([](auto& s) { s.port = 54, s.database = QStringLiteral("32z"); })
            << with([](auto& s) { s.port = 5432, s.database = QStringLiteral("z"); }) << false;
        QTest::newRow("a separator inside a part")
            << with([](auto& s) { s.database = QStringLiteral("1:a"), s.station = QStringLiteral("b"); })
            << with([](auto& s) { s.database = QStringLiteral("1"), s.station = QStringLiteral("a1:b"); })
            << false;
        QTest::newRow("a path in the station")
            << with([](auto& s) { s.station = QStringLiteral("../../etc/passwd"); })
            << with([](auto& s) { s.station = QStringLiteral("..\\..\\etc\\passwd"); }) << false;
    }

    // The file's name comes from the entry and the station alone, stays in the folder whatever the settings
    // hold, and two names never differ only in case.
    void theNameTellsEntriesApart() {
        QFETCH(SharedLogSettings, a);
        QFETCH(SharedLogSettings, b);
        QFETCH(bool, sameFile);
        const QString folder = file(QStringLiteral("names"));
        const QString pathA = SharedLogFile::pathFor(folder, a);
        const QString pathB = SharedLogFile::pathFor(folder, b);
        const QRegularExpression name(QStringLiteral("^wspolny-[0-9a-f]{40}\\.log$"));
        for (const QString& path : {pathA, pathB}) {
            QCOMPARE(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
            QVERIFY2(name.match(QFileInfo(path).fileName()).hasMatch(), qPrintable(path));
        }
        QCOMPARE(pathA.compare(pathB, Qt::CaseInsensitive) == 0, sameFile);
        // And the files behave so on the disk.
        QVERIFY(QDir().mkpath(folder));
        SharedLogFile first(pathA);
        SharedLogFile second(pathB);
        QString reason;
        QVERIFY(first.take(reason));
        QCOMPARE(second.take(reason), !sameFile);
    }
};

// Called with --hold and a path, the program takes that file as another station's program would, says
// "taken" and waits to be killed; exit code 2 when it cannot take it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
        SharedLogFile held(QString::fromLocal8Bit(argv[2]));
        QString reason;
        if (!held.take(reason))
            return 2;
        std::puts("taken");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    SharedLogFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SharedLogFileTest.moc"
