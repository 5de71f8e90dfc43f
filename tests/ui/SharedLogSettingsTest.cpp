/*
 * Checks how the shared log's options travel through the options file, in both directions. Each
 * test starts without a file, in a temporary folder; it then either writes raw bytes and loads
 * them, or stores options through ProgramSettings and loads them again. The expected values are
 * built from default options plus the few fields a case changes, so a new default shifts many
 * cases at once. The random round trip covers values that the fields can keep, and the table
 * covers what only a hand edit or damage can produce.
 */
#include "ProgramSettings.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <random>

using namespace zelvik;

// Lets a test table carry the options as a column and QFETCH read them back. The macro has to
// stand outside any namespace and name the type in full.
Q_DECLARE_METATYPE(zelvik::SharedLogOptions)

namespace QTest {
// QCOMPARE uses this text when two options differ. QTest frees the result with delete[], which is
// why it is made with qstrdup and does not point into a temporary.
template <> char* toString(const zelvik::SharedLogOptions& o) {
    return qstrdup(qPrintable(
        QStringLiteral("on %1, host \"%2\" port %3 database \"%4\" user \"%5\" station "
                       "\"%6\" sslmode \"%7\", operator \"%8\"")
            .arg(o.enabled)
            .arg(o.server.host)
            .arg(o.server.port)
            .arg(o.server.database, o.server.user, o.server.station, o.server.sslMode, o.operatorCall)));
}
} // namespace QTest

namespace {
// Starts from the defaults, so a case names only what differs from them.
SharedLogOptions with(const std::function<void(SharedLogOptions&)>& change) {
    SharedLogOptions options;
    change(options);
    return options;
}

// A shared log on, with all it needs.
SharedLogOptions onAs(const char* station) {
    // Host and database stay at their defaults, which are enough for a log that is on; the station
    // is the one field that must be given.
    return with([station](SharedLogOptions& o) {
        o.enabled = true;
        o.server.station = QString::fromLatin1(station);
    });
}

// The first part of a file that turns the shared log on for a station named 20M-CW.
QByteArray onFile(const char* more) {
    // The text ends in a line break with the [shared] section still open, so the lines added must
    // be whole keys and land in that section.
    return QByteArray("[shared]\nenabled=true\nstation=20M-CW\n") + more;
}
} // namespace

// The shared log's options in the one options file: what a hand-edited or damaged file holds gives what the
// dialog could have kept, and a password is never read or written there.
class SharedLogSettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    void writeOptionsFile(const QByteArray& bytes) {
        // The bytes are written past QSettings so that damage reaches the reader unchanged, and so
        // the folder has to be made here first.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Zelvik")));
        test::writeFile(ProgramSettings().fileName(), bytes);
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        // Must come before the first ProgramSettings is made, as setPath has no effect on
        // QSettings objects that already exist. It turns the writes and removals of these tests to
        // the temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    // Runs before each test function and before each row of a table, so no row sees the file of
    // the one before. A file that is not there is no error.
    void init() { QFile::remove(ProgramSettings().fileName()); }

    void offWithoutAFile() {
        const SharedLogOptions shared = ProgramSettings().load().shared;
        QVERIFY(!shared.enabled);
        QCOMPARE(shared.server.port, 5432);
        QCOMPARE(shared.server.sslMode, QStringLiteral("prefer"));
        QVERIFY(shared.operatorCall.isEmpty());
    }

    void handEditedValues_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SharedLogOptions>("expected");
        QTest::newRow("none") << QByteArray() << SharedLogOptions{};
        QTest::newRow("every key sound")
            << QByteArray("[shared]\nenabled=true\nhost=db.sp9zzz.pl\nport=5433\ndatabase=iaru\nuser=sn0hq\n"
                          "station=20m-cw\nsslMode=verify-full\noperator=sp9abc\n")
            << with([](SharedLogOptions& o) {
                   o.enabled = true;
                   o.server = {QStringLiteral("db.sp9zzz.pl"), 5433,
                               QStringLiteral("iaru"),         QStringLiteral("sn0hq"),
                               QStringLiteral("20M-CW"),       QStringLiteral("verify-full")};
                   o.operatorCall = QStringLiteral("SP9ABC");
               });
        QTest::newRow("flag as a number") << onFile("enabled=1\n") << onAs("20M-CW");
        // An unreadable flag counts as off, but the station beside it is still kept.
        QTest::newRow("flag neither on nor off")
            << QByteArray("[shared]\nenabled=yes\nstation=20M-CW\n")
            << with([](SharedLogOptions& o) { o.server.station = QStringLiteral("20M-CW"); });
        // The port.
        const auto port = [](int number) {
            // A port that cannot be used falls back to 5432 and leaves the log on; it does not
            // turn the log off as a blank host does.
            SharedLogOptions options = onAs("20M-CW");
            options.server.port = number;
            return options;
        };
        QTest::newRow("port 1") << onFile("port=1\n") << port(1);
        QTest::newRow("port 65535") << onFile("port=65535\n") << port(65535);
        QTest::newRow("port with blanks") << onFile("port=\" 6432 \"\n") << port(6432);
        QTest::newRow("port 0") << onFile("port=0\n") << port(5432);
        // Out of range means the default, not the nearest limit: 65536 gives 5432 and not 65535.
        QTest::newRow("port past TCP") << onFile("port=65536\n") << port(5432);
        QTest::newRow("port negative") << onFile("port=-5433\n") << port(5432);
        // Too large for a 32-bit int, so it must be seen as a failed conversion and not wrap round
        // to some other port.
        QTest::newRow("port past int") << onFile("port=99999999999\n") << port(5432);
        QTest::newRow("port not a number") << onFile("port=postgres\n") << port(5432);
        // The whole text has to be a number; the leading 5433 is not taken out of it.
        QTest::newRow("port with a unit") << onFile("port=5433tcp\n") << port(5432);
        QTest::newRow("port blank") << onFile("port=\n") << port(5432);
        // The TLS mode: libpq's six in any case, anything else its default.
        const auto ssl = [](const char* mode) {
            SharedLogOptions options = onAs("20M-CW");
            options.server.sslMode = QString::fromLatin1(mode);
            return options;
        };
        QTest::newRow("sslmode disable") << onFile("sslMode=disable\n") << ssl("disable");
        QTest::newRow("sslmode allow") << onFile("sslMode=allow\n") << ssl("allow");
        QTest::newRow("sslmode require") << onFile("sslMode=require\n") << ssl("require");
        QTest::newRow("sslmode verify-ca") << onFile("sslMode=verify-ca\n") << ssl("verify-ca");
        // Blanks are cut and letters made small before the mode is compared with the list.
        QTest::newRow("sslmode in capitals with blanks")
            << onFile("sslMode=\" VERIFY-FULL \"\n") << ssl("verify-full");
        QTest::newRow("sslmode unknown") << onFile("sslMode=always\n") << ssl("prefer");
        QTest::newRow("sslmode with an underscore") << onFile("sslMode=verify_full\n") << ssl("prefer");
        QTest::newRow("sslmode blank") << onFile("sslMode=\n") << ssl("prefer");
        // Host, database and user: no blanks around them, cut to their fields.
        QTest::newRow("names with blanks around")
            << onFile("host=\"  10.0.0.5 \"\ndatabase=\" zawody \"\nuser=\"\tsp9abc \"\n")
            << with([](SharedLogOptions& o) {
                   o = onAs("20M-CW");
                   o.server.host = QStringLiteral("10.0.0.5");
                   o.server.database = QStringLiteral("zawody");
                   o.server.user = QStringLiteral("sp9abc");
               });
        // Names that are too long are cut, not refused: 300 letters of host become 253, 80 of
        // database and 70 of user become 63 each.
        QTest::newRow("names longer than their fields")
            << onFile(QByteArray("host=") + QByteArray(300, 'h') + "\ndatabase=" + QByteArray(80, 'd') +
                      "\nuser=" + QByteArray(70, 'u') + "\n")
            << with([](SharedLogOptions& o) {
                   o = onAs("20M-CW");
                   o.server.host = QString(253, QLatin1Char('h'));
                   o.server.database = QString(63, QLatin1Char('d'));
                   o.server.user = QString(63, QLatin1Char('u'));
               });
        // QSettings splits an unquoted value at its commas into a list. The parts must be joined
        // again with a bare comma, so the blank after the comma in the file is missing from the
        // expected host.
        QTest::newRow("hosts listed without quotes")
            << onFile("host=db1.sp9zzz.pl, db2.sp9zzz.pl\n") << with([](SharedLogOptions& o) {
                   o = onAs("20M-CW");
                   o.server.host = QStringLiteral("db1.sp9zzz.pl,db2.sp9zzz.pl");
               });
        QTest::newRow("a blank user is libpq's own") << onFile("user=\"  \"\n") << onAs("20M-CW");
        // What the log cannot do without: blank, it is off.
        QTest::newRow("blank host") << onFile("host=\" \"\n") << with([](SharedLogOptions& o) {
            o.server.host.clear();
            o.server.station = QStringLiteral("20M-CW");
        });
        QTest::newRow("blank database") << onFile("database=\n") << with([](SharedLogOptions& o) {
            o.server.database.clear();
            o.server.station = QStringLiteral("20M-CW");
        });
        // The result equals the plain defaults because the enabled flag is dropped when there is
        // no station.
        QTest::newRow("on without a station") << QByteArray("[shared]\nenabled=true\n") << SharedLogOptions{};
        // The station's name as its field takes it.
        const auto off = [](const char* station) {
            return with([station](SharedLogOptions& o) { o.server.station = QString::fromLatin1(station); });
        };
        QTest::newRow("station in small letters") << onFile("station=multi/2_b\n") << onAs("MULTI/2_B");
        QTest::newRow("station with blanks around") << onFile("station=\"  40m-ssb \"\n") << onAs("40M-SSB");
        // The first 12 characters are kept: "20M-CW-" is 7 and "RUNNI" is 5.
        QTest::newRow("station longer than its field")
            << onFile("station=20M-CW-RUNNING-2\n") << onAs("20M-CW-RUNNI");
        // One character that a name cannot hold empties the whole name, and without a station the
        // log is off. The dialog differs for typed text, where it only skips such characters.
        QTest::newRow("station with a blank inside") << onFile("station=20M CW\n") << off("");
        // The two escaped bytes are the letter Ł in UTF-8.
        QTest::newRow("station with a Polish letter") << onFile("station=STACJA-\xc5\x81\n") << off("");
        QTest::newRow("station with a comma") << onFile("station=20M,CW\n") << off("");
        QTest::newRow("station with a dot") << onFile("station=20M.CW\n") << off("");
        // The name is put in capitals even though the log is off.
        QTest::newRow("station off, kept") << QByteArray("[shared]\nstation=160m\n") << off("160M");
        // The operator's call as the operator box takes it.
        const auto op = [](const char* call) {
            return with([call](SharedLogOptions& o) { o.operatorCall = QString::fromLatin1(call); });
        };
        QTest::newRow("operator in small letters")
            << QByteArray("[shared]\noperator=sp9abc/p\n") << op("SP9ABC/P");
        QTest::newRow("operator with blanks around")
            << QByteArray("[shared]\noperator=\" sq9x \"\n") << op("SQ9X");
        QTest::newRow("operator as long as its field")
            << QByteArray("[shared]\noperator=VP2E/SP9ABCDEF\n") << op("VP2E/SP9ABCDEF");
        // This call has 15 characters, one more than the row above. It is dropped whole, unlike a
        // long station name, since a call cut short would be a different call.
        QTest::newRow("operator longer than its field")
            << QByteArray("[shared]\noperator=VP2E/SP9ABCDEFG\n") << op("");
        QTest::newRow("operator with a hyphen") << QByteArray("[shared]\noperator=SP9-ABC\n") << op("");
        QTest::newRow("operator with a blank inside") << QByteArray("[shared]\noperator=SP9 ABC\n") << op("");
        // The escape ends at \xbb because Z is not a hexadecimal digit; a following letter from A
        // to F would be read as part of it.
        QTest::newRow("operator with a Polish letter")
            << QByteArray("[shared]\noperator=SP9\xc5\xbbZZ\n") << op("");
        // Damaged files.
        QTest::newRow("keys in another section")
            << QByteArray("[General]\nenabled=true\nstation=20M-CW\nport=6000\n") << SharedLogOptions{};
        // The last line has no line break and is still read, so the shortened name is taken as it
        // stands.
        QTest::newRow("cut in a line")
            << QByteArray("[shared]\nenabled=true\nstation=20M-C") << onAs("20M-C");
        // The length is passed because the bytes begin with a zero, at which a plain C string
        // would end and leave the array empty.
        QTest::newRow("binary") << QByteArray("\0\xff\xfe[shared\x01=\n\n==\x80", 17) << SharedLogOptions{};
    }
    void handEditedValues() {
        QFETCH(QByteArray, bytes);
        QFETCH(SharedLogOptions, expected);
        writeOptionsFile(bytes);
        QCOMPARE(ProgramSettings().load().shared, expected);
    }

    // Whatever the dialog and the operator box can keep comes back from the file as it was.
    void keptOptionsComeBack() {
        // A fixed seed repeats the same values on each run with the same standard library, so a
        // failing round can be run again.
        std::mt19937 random(20330101);
        // Both limits are included, so a shortest length of 0 can give an empty text.
        const auto pick = [&](const QString& characters, int shortest, int longest) {
            QString text;
            const int length = std::uniform_int_distribution<int>(shortest, longest)(random);
            for (int i = 0; i < length; ++i)
                text +=
                    characters.at(std::uniform_int_distribution<int>(0, int(characters.size()) - 1)(random));
            return text;
        };
        // Names with the characters an INI file gives a meaning to, inside them.
        const QString names = QStringLiteral("az09.,-_:/ =;[]#\"\\ąę");
        for (int round = 0; round < 200; ++round) {
            SharedLogOptions shared;
            // Loading cuts blanks at the ends, so they are removed here or the comparison would
            // fail. The letter added next keeps the host from being blank, even if only blanks
            // were picked, and the limit less one leaves room for it.
            shared.server.host = pick(names, 1, kSharedHostLimit - 1).trimmed();
            shared.server.host += QLatin1Char('h');
            shared.server.port = std::uniform_int_distribution<int>(1, 65535)(random);
            shared.server.database = pick(names, 1, kSharedNameLimit - 1).trimmed() + QLatin1Char('d');
            // The user gets no letter added, as it may be blank while the log is on.
            shared.server.user = pick(names, 0, kSharedNameLimit - 1).trimmed();
            // At least one character is needed: with an empty station, options that are on would
            // come back off.
            shared.server.station = pick(QStringLiteral("AZ09-/_"), 1, kStationNameLimit);
            // Goes through the modes in turn, so each one is covered whatever the random numbers
            // are.
            shared.server.sslMode = kSslModes[std::size_t(round) % kSslModes.size()];
            shared.enabled = random() % 2;
            shared.operatorCall = pick(QStringLiteral("AZ09/"), 0, kOperatorCallLimit);
            // Storing and loading use separate ProgramSettings objects, so the comparison does not
            // rest on options held in one of them.
            ProgramSettings().change([&shared](ProgramOptions& o) { o.shared = shared; });
            QCOMPARE(ProgramSettings().load().shared, shared);
        }
    }

    // The other options come back beside the shared log's, and the shared log's beside theirs.
    void theSharedLogKeepsTheOtherOptions() {
        ProgramOptions options;
        options.liveUtcTime = true;
        options.keyer.speed = 30;
        options.checkPartial = true;
        options.shared = onAs("80M");
        options.shared.operatorCall = QStringLiteral("SP9ABC");
        ProgramSettings().save(options);
        QCOMPARE(ProgramSettings().load(), options);
        // Changes one option that is not the shared log's. The same change is made to the expected
        // options, so the comparison fails if anything else moved.
        ProgramSettings().change([](ProgramOptions& o) { o.keyer.speed = 20; });
        options.keyer.speed = 20;
        QCOMPARE(ProgramSettings().load(), options);
    }

    // A password put into the file by hand is not taken and is gone after the next write: the file is
    // readable by anyone who can copy it.
    void aPasswordInTheFileIsNeitherReadNorWrittenBack_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("password") << onFile("password=tajne-haslo\n");
        QTest::newRow("password first")
            << QByteArray("[shared]\npassword=tajne-haslo\nenabled=true\nstation=20M-CW\n");
        QTest::newRow("pgpassword") << onFile("PGPASSWORD=tajne-haslo\n");
        // A backslash in an INI key is QSettings' group separator, so this key lies one level
        // below the section and would be missed by a look at the section's direct keys alone.
        QTest::newRow("in a group below") << onFile("libpq\\password=tajne-haslo\n");
    }
    void aPasswordInTheFileIsNeitherReadNorWrittenBack() {
        QFETCH(QByteArray, bytes);
        writeOptionsFile(bytes);
        QCOMPARE(ProgramSettings().load().shared, onAs("20M-CW"));
        // Any change will do here; its purpose is to have the file written again.
        ProgramSettings().change([](ProgramOptions& o) { o.liveUtcTime = true; });
        const QByteArray written = test::fileBytes(ProgramSettings().fileName());
        // The raw bytes are searched, as loaded options could not show a password left in the
        // file. The station is looked for as well, because an emptied file would pass the first
        // check.
        QVERIFY2(!written.contains("tajne"), written.constData());
        QVERIFY(written.contains("station=20M-CW"));
        const ProgramOptions options = ProgramSettings().load();
        QVERIFY(options.liveUtcTime);
        QCOMPARE(options.shared, onAs("20M-CW"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so moc's output has to be included after the whole
// class.
ZELVIK_WINDOW_TEST(SharedLogSettingsTest)
#include "SharedLogSettingsTest.moc"
