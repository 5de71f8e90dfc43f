// The recovery copy of the real program: runs are killed with SIGKILL at several points and started
// again, and what comes back is compared with what a save would have written.

#include "DriverRun.h"
#include "Messages.h"
#include "Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace {

constexpr int kWaitMs = 60000;

// One run of the program with its copies in the given folder.
class Run : public zelvik::test::DriverRun {
public:
    explicit Run(const QString& dataHome) : DriverRun(dataHome, {}, kWaitMs) {}

    // Starts the program with the answer to a question at start-up; the folder of its copies.
    QString start(const QString& startAnswer) {
        // RecoveryDriver prints "folder PATH" once its main window is up, and mid(7) drops the
        // seven characters of "folder ". Another first line, such as "not active ...", yields an
        // empty string, which fails the callers' comparison or isEmpty check.
        const QString first = DriverRun::start(startAnswer);
        return first.startsWith(QStringLiteral("folder ")) ? first.mid(7) : QString();
    }
};

// The texts of the boxes a state command listed, as the program holds them.
std::vector<std::string> boxesOf(const QStringList& printed) {
    // The driver sends each box as hex, so a text with line breaks or non-ASCII bytes still fits
    // on one line of output. The order is the order of showing: the start-up question, if there
    // was one, comes first.
    std::vector<std::string> boxes;
    for (const QString& line : printed)
        if (line.startsWith(QStringLiteral("box ")))
            boxes.push_back(QByteArray::fromHex(line.mid(4).toLatin1()).toStdString());
    return boxes;
}

QString stateOf(const QStringList& printed) {
    // Without a state line the result is empty and matches none of the expected states.
    for (const QString& line : printed)
        if (line.startsWith(QStringLiteral("state ")))
            return line;
    return {};
}

// The question as it starts for a copy of the given number of QSOs; the time of the copy follows.
std::string questionStart(int qsos) {
    // The wording up to "%d" comes from the program's own message; the count and the words after
    // it are spelled out here, so 3 gives "...3 QSO, ostatni zapis ". Callers compare only the
    // start of the box, because the time that follows cannot be predicted.
    const std::string text = zelvik::msg::kRecoveryFound;
    return text.substr(0, text.find("%d")) + std::to_string(qsos) + " QSO, ostatni zapis ";
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that exists with 0 bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList filesIn(const QString& folder) {
    // Hidden and system files are listed too, so that a leftover of that kind shows up when a test
    // checks what a normal end left in the folder.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The driver splits a command at tabs only, so the spaces in the name and the address stay inside
// their words. The Polish letters take the text through the conversion to the file's encoding as
// well.
const QString kHeader = QStringLiteral("header\tsp9abc\tJan Żółw\tul. Polna 1");

} // namespace

// Each test has its own temporary folder, and the runs inside it share one "data" folder, so a
// later run finds what an earlier one left behind. Comparing send() with an empty list checks that
// the command printed nothing besides its "ok" line, such as a "not active" report.
class RecoveryProcessTest : public QObject {
    Q_OBJECT
private slots:
    void restoredLogIsWhatASaveWouldHaveWritten_data() {
        // qsos counts the QSO lines of the whole log, including those entered before a save: "QSOs
        // after a save" has one before it and two after, so 3. The "%1" in a command stands for
        // the temporary folder, which exists only once the test itself runs.
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("qsos");
        QTest::addColumn<bool>("inSave");
        QTest::newRow("after the header") << QStringList{kHeader} << 0 << false;
        QTest::newRow("after three QSOs")
            << QStringList{kHeader, "qso\tdl1abc\t123", "qso\tok1xyz\t124", "qso\tg3aaa\t7"} << 3 << false;
        QTest::newRow("QSOs after a save")
            << QStringList{kHeader, "qso\tdl1abc\t1", "save\t%1/saved.cbr", "qso\tok1xyz\t2", "qso\tg3aaa\t3"}
            << 3 << false;
        QTest::newRow("a header edited after QSOs")
            << QStringList{kHeader, "qso\tdl1abc\t1", "qso\tok1xyz\t2", "edit\tAnna Kowalska"} << 2 << false;
        QTest::newRow("during a save")
            << QStringList{kHeader, "qso\tdl1abc\t1", "qso\tok1xyz\t2", "qso\tg3aaa\t3"} << 3 << true;
    }

    // The first run writes a reference file and is killed. The second answers yes, and both its
    // fresh recovery copy and a normal save are compared byte for byte with that reference.
    void restoredLogIsWhatASaveWouldHaveWritten() {
        QFETCH(QStringList, commands);
        QFETCH(int, qsos);
        QFETCH(bool, inSave);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString reference = work.filePath(QStringLiteral("reference.cbr"));
        QString folder;
        {
            Run first(work.filePath(QStringLiteral("data")));
            folder = first.start(QStringLiteral("none"));
            QVERIFY(!folder.isEmpty());
            for (const QString& command : commands)
                QCOMPARE(first.send(QString(command).replace(QStringLiteral("%1"), work.path())),
                         QStringList());
            // This has to come before hangsave: the driver never returns from that command, so it
            // would read no further one.
            QCOMPARE(first.send("reference\t" + reference), QStringList());
            // The hanging dialog prints its "ok" itself, so send() returns while the save is still
            // open and the kill lands in the middle of it.
            if (inSave)
                QCOMPARE(first.send(QStringLiteral("hangsave")), QStringList());
            first.kill();
        }

        Run second(work.filePath(QStringLiteral("data")));
        QCOMPARE(second.start(QStringLiteral("yes")), folder);
        const QStringList printed = second.send(QStringLiteral("state"));
        // A restored log counts as modified although nothing was typed in this run, so the
        // operator is still asked to save it.
        QCOMPARE(stateOf(printed), QStringLiteral("state header=1 modified=1 lines=%1 notice=0").arg(qsos));
        const std::vector<std::string> boxes = boxesOf(printed);
        QCOMPARE(boxes.size(), std::size_t(2));
        QVERIFY2(boxes[0].rfind(questionStart(qsos), 0) == 0, boxes[0].c_str());
        QCOMPARE(boxes[1], std::string(zelvik::msg::kRecoveryRestored));
        // The restored log has its copy again, even one of a header alone: another crash loses nothing.
        QCOMPARE(bytesOf(QDir(folder).filePath(QStringLiteral("odzysk.cbr"))) + "END-OF-LOG:\r\n",
                 bytesOf(reference));

        const QString saved = work.filePath(QStringLiteral("restored.cbr"));
        QCOMPARE(second.send("save\t" + saved), QStringList());
        QCOMPARE(bytesOf(saved), bytesOf(reference));
        // The operator saved: quitting asks nothing, and a normal end leaves nothing behind.
        QCOMPARE(second.send(QStringLiteral("quit\t-")), QStringList());
        // The folder itself must go, not just the copy in it; if it is still there, the failure
        // message lists the files found.
        QVERIFY(second.endsNormally());
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(filesIn(folder).join(QLatin1Char(' '))));
    }

    // A copy damaged as a crash or a bad disk leaves it, restored by the real start-up: no QSO line the
    // writer wrote is missing from both the restored log and the copy kept aside.
    void damagedCopiesLoseNoWrittenLine_data() {
        // All rows start from five written QSOs. With Ctrl-Z inside the third line four come back,
        // so one must be found in the copy kept aside. The NUL line and the trailing garbage cost
        // no QSO, hence 5. For the empty file and the folder no question is expected and nothing
        // is restored.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("startAnswer");
        QTest::addColumn<int>("restored");
        QTest::newRow("Ctrl-Z inside a line") << QStringLiteral("ctrlz") << QStringLiteral("yes") << 4;
        QTest::newRow("a line of NULs") << QStringLiteral("nul") << QStringLiteral("yes") << 5;
        QTest::newRow("garbage after the last line")
            << QStringLiteral("garbage") << QStringLiteral("yes") << 5;
        QTest::newRow("0 bytes") << QStringLiteral("empty") << QStringLiteral("none") << 0;
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("none") << 0;
    }
    void damagedCopiesLoseNoWrittenLine() {
        QFETCH(QString, damage);
        QFETCH(QString, startAnswer);
        QFETCH(int, restored);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString data = work.filePath(QStringLiteral("data"));
        QString folder;
        QList<QByteArray> written;
        {
            Run first(data);
            folder = first.start(QStringLiteral("none"));
            QCOMPARE(first.send(kHeader), QStringList());
            for (const char* call : {"dl1abc", "ok1xyz", "g3aaa", "ha5bb", "yu1cc"})
                QCOMPARE(first.send(QStringLiteral("qso\t%1\t1").arg(QLatin1String(call))), QStringList());
            first.kill();
        }
        const QString copyPath = QDir(folder).filePath(QStringLiteral("odzysk.cbr"));
        QByteArray copy = bytesOf(copyPath);
        // Splitting at '\n' leaves a '\r' at the end of each line; trimmed() removes it, so the
        // later searches do not depend on line ends.
        for (const QByteArray& line : copy.split('\n'))
            if (line.startsWith("QSO:"))
                written << line.trimmed();
        // The damage below uses written[2], so the count has to be certain first.
        QCOMPARE(written.size(), 5);
        // The "folder" case matches no branch here and is handled further down, where the file is
        // replaced.
        if (damage == QLatin1String("ctrlz")) {
            // The line as the damage left it is what can be kept.
            copy[copy.indexOf(written[2]) + 40] = '\x1a';
            // The expected line changes only after the copy has been searched for it. The other
            // way round indexOf would give -1, and the byte would land at offset 39 of the file
            // instead of offset 40 of the third line.
            written[2][40] = '\x1a';
        } else if (damage == QLatin1String("nul"))
            copy.insert(copy.indexOf(written[2]), QByteArray(80, '\0') + "\r\n");
        else if (damage == QLatin1String("garbage"))
            copy += QByteArray("\x1agarbage\x01\x02", 10);
        else if (damage == QLatin1String("empty"))
            copy.clear();
        // The name must be free before a folder can be made under it.
        QVERIFY(QFile::remove(copyPath));
        if (damage == QLatin1String("folder")) {
            // The inner folder keeps odzysk.cbr from being an empty directory, which a plain rmdir
            // would remove.
            QVERIFY(QDir(folder).mkpath(QStringLiteral("odzysk.cbr/inside")));
        } else {
            // The file is closed at the end of this block, so the damaged bytes are on disk before
            // the second run starts.
            QFile file(copyPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(copy), copy.size());
        }

        Run second(data);
        QCOMPARE(second.start(startAnswer), folder);
        const QStringList printed = second.send(QStringLiteral("state"));
        // The blank after the number makes the match exact: "lines=5 " does not match "lines=50 ".
        QVERIFY2(stateOf(printed).contains(QStringLiteral("lines=%1 ").arg(restored)),
                 qPrintable(stateOf(printed)));
        const QString saved = work.filePath(QStringLiteral("restored.cbr"));
        if (restored > 0)
            QCOMPARE(second.send("save\t" + saved), QStringList());
        // Every line written is in the restored log or in a copy kept aside.
        QByteArray kept;
        // Copies put aside carry a four-digit group after "odzysk-", and the pattern relies on its
        // first digit being 2. The live copy, odzysk.cbr, does not match.
        for (const QString& name : QDir(folder).entryList({QStringLiteral("odzysk-2*.cbr")}, QDir::Files))
            kept += bytesOf(QDir(folder).filePath(name));
        const QByteArray log = restored > 0 ? bytesOf(saved) : QByteArray();
        // In the two excluded cases the test itself destroyed the only copy, so there are no
        // written lines left to look for.
        if (damage != QLatin1String("empty") && damage != QLatin1String("folder"))
            for (const QByteArray& line : written)
                QVERIFY2(log.contains(line) || kept.contains(line), line.constData());
        if (damage == QLatin1String("ctrlz"))
            QVERIFY(!kept.isEmpty());
        // The folder that stood in the copy's place is moved aside under the same kind of name, so
        // this time directories are searched.
        if (damage == QLatin1String("folder"))
            QVERIFY(!QDir(folder).entryList({QStringLiteral("odzysk-2*.cbr")}, QDir::Dirs).isEmpty());
        // A copy of 0 bytes holds nothing to keep, so none may appear under a kept-aside name.
        if (damage == QLatin1String("empty"))
            QVERIFY(
                filesIn(folder).filter(QStringLiteral(".cbr")).filter(QStringLiteral("odzysk-2")).isEmpty());
        QCOMPARE(second.send(QStringLiteral("quit\t-")), QStringList());
        QVERIFY(second.endsNormally());
    }

    void noKeepsTheCopyAsideAndStartsAsUsual() {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString data = work.filePath(QStringLiteral("data"));
        QString folder;
        QByteArray copy;
        {
            Run first(data);
            folder = first.start(QStringLiteral("none"));
            for (const QString& command :
                 {kHeader, QStringLiteral("qso\tdl1abc\t1"), QStringLiteral("qso\tok1xyz\t2")})
                QCOMPARE(first.send(command), QStringList());
            first.kill();
            // Read after the kill, when the first run can no longer change the file; these bytes
            // must reappear unchanged under the new name.
            copy = bytesOf(QDir(folder).filePath(QStringLiteral("odzysk.cbr")));
            QVERIFY(copy.contains("QSO:"));
        }
        {
            Run second(data);
            QCOMPARE(second.start(QStringLiteral("no")), folder);
            const QStringList printed = second.send(QStringLiteral("state"));
            QCOMPARE(stateOf(printed), QStringLiteral("state header=0 modified=0 lines=0 notice=0"));
            const QStringList files = QDir(folder).entryList({QStringLiteral("*.cbr")}, QDir::Files);
            QCOMPARE(files.size(), 1);
            // The digit groups of 4, 2, 2 and 6 also rule out odzysk-2.cbr, the name a second
            // program running at the same time uses for its live copy.
            QVERIFY2(QRegularExpression(QStringLiteral("^odzysk-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.cbr$"))
                         .match(files[0])
                         .hasMatch(),
                     qPrintable(files[0]));
            QCOMPARE(bytesOf(QDir(folder).filePath(files[0])), copy);
            const std::vector<std::string> boxes = boxesOf(printed);
            QCOMPARE(boxes.size(), std::size_t(2));
            QVERIFY(boxes[0].rfind(questionStart(2), 0) == 0);
            // The second box tells the operator the name of the kept file. Box texts are held in
            // Windows-1250, so the name is converted before the search.
            QVERIFY2(boxes[1].find(zelvik::toWindows1250Lossy(files[0])) != std::string::npos,
                     boxes[1].c_str());
            QCOMPARE(second.send(QStringLiteral("quit\t-")), QStringList());
            QVERIFY(second.endsNormally());
            // The kept copy is the only file that may remain, hidden ones included.
            QCOMPARE(filesIn(folder), files);
        }
        // A copy kept aside is never offered again.
        Run third(data);
        QCOMPARE(third.start(QStringLiteral("none")), folder);
        QCOMPARE(boxesOf(third.send(QStringLiteral("state"))), std::vector<std::string>());
    }

    // The two logs differ in callsign and in number of QSOs, one against two, so each check shows
    // whose copy it is looking at.
    void twoProgramsAtOnceKeepTwoCopies() {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString data = work.filePath(QStringLiteral("data"));
        Run first(data);
        const QString folder = first.start(QStringLiteral("none"));
        QCOMPARE(first.send(QStringLiteral("header\tsp1aaa\tJan\tA")), QStringList());
        QCOMPARE(first.send(QStringLiteral("qso\tdl1abc\t1")), QStringList());

        // The first program's copy is live: the second neither offers it nor writes it.
        Run second(data);
        QCOMPARE(second.start(QStringLiteral("none")), folder);
        QCOMPARE(boxesOf(second.send(QStringLiteral("state"))), std::vector<std::string>());
        QCOMPARE(second.send(QStringLiteral("header\tsp2bbb\tEwa\tB")), QStringList());
        QCOMPARE(second.send(QStringLiteral("qso\tok1xyz\t1")), QStringList());
        QCOMPARE(second.send(QStringLiteral("qso\tg3aaa\t2")), QStringList());
        // Both programs are still running here: the first holds odzysk.cbr and the second has
        // moved on to odzysk-2.cbr.
        const QByteArray firstCopy = bytesOf(QDir(folder).filePath(QStringLiteral("odzysk.cbr")));
        const QByteArray secondCopy = bytesOf(QDir(folder).filePath(QStringLiteral("odzysk-2.cbr")));
        QVERIFY(firstCopy.contains("CALLSIGN: SP1AAA\r\n") && firstCopy.count("QSO:") == 1);
        QVERIFY(secondCopy.contains("CALLSIGN: SP2BBB\r\n") && secondCopy.count("QSO:") == 2);

        // The first one dies; a third, started while the second runs, offers the first one's log.
        first.kill();
        Run third(data);
        QCOMPARE(third.start(QStringLiteral("yes")), folder);
        const QStringList printed = third.send(QStringLiteral("state"));
        // One line, not two, proves that the third run took over the dead program's log and not
        // the live one's.
        QCOMPARE(stateOf(printed), QStringLiteral("state header=1 modified=1 lines=1 notice=0"));
        QVERIFY(boxesOf(printed).at(0).rfind(questionStart(1), 0) == 0);

        // The second ends normally and takes its copy with it.
        QCOMPARE(second.send(QStringLiteral("quit\tNO")), QStringList());
        QVERIFY(second.endsNormally());
        QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("odzysk-2.cbr"))));
        // The third run is still working on the restored log, so the folder and its copy must
        // survive the second one's clean end.
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("odzysk.cbr"))));
    }
};

// This process opens no windows itself; they belong to the driver processes it starts, so no GUI
// application object is needed.
QTEST_GUILESS_MAIN(RecoveryProcessTest)
#include "RecoveryProcessTest.moc"
