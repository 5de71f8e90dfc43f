/*
 * Runs the command line's exports and score on files in a temporary folder and checks the exit
 * code, the error stream and the bytes left on disk. The fixture writes a small log as Cabrillo
 * before each test. Successful exports are compared with what the writers give for the same file
 * loaded again, so both sides pass through the reader. The failing runs must leave the folder and
 * former outputs as they were. Tables of commands and cases drive most tests, and the commands
 * share one output name, so what one run leaves matters to the next.
 */
#include "CommandLineExport.h"
#include "AdifExporter.h"
#include "Cabrillo3Writer.h"
#include "CabrilloReader.h"
#include "CabrilloWriter.h"
#include "CountryFileSource.h"
#include "FileTestSupport.h"
#include "FormattedText.h"
#include "Lifecycle.h"
#include "Messages.h"
#include "QsoFields.h"
#include "QsoLineComposer.h"
#include "ScoreReport.h"
#include "Windows1250.h"
#include "LogLineStore.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#ifdef __unix__
#include <unistd.h>
#endif

namespace zelvik {
namespace {

// A log small enough to follow by hand: one contact stored twice, once as the fixed line and once
// composed again with a radio frequency. The header's category puts operator and power into one
// field, which the Cabrillo 3.0 test expects back as SINGLE-OP and LOW.
ContestLog savedLog() {
    ContestLog log;
    // The own call is set in the entry and in the header, as the reader gives back the two
    // separately; see loadedFromFile.
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.Header.OwnCall = "SP9XYZ";
    log.Header.ContestName = "IARU-HF";
    log.Header.Category = "SINGLE-OP LOW";
    log.Header.OperatorName = "Jan Kowalski";
    log.Header.AddressLine1 = "ul. Polna 1";
    log.Header.Operators = "SP9XYZ";
    QsoFields radio = qsoFieldsOfLine(test::kLine20m);
    // The frequency is in hertz: 14'025'000 comes out as 14025 in the QSO line that the Cabrillo
    // 3.0 test looks for.
    radio.RadioFrequency = 14'025'000;
    LogLineStore(log).replaceAll({test::kLine20m, composeQsoLine(radio, "SP9XYZ")});
    return log;
}

// The log as the load gives it from a file (the fixed soapbox line of the log file comes back as one of
// its lines, for one).
std::unique_ptr<ContestLog> loadedFromFile(const std::string& bytes) {
    // The steps follow one another: the header is reset first because readCabrillo is handed it as
    // its starting point, and the header that comes back then replaces it. A file without an entry
    // call gives an empty call, not an error.
    auto log = std::make_unique<ContestLog>();
    ResetHeader(*log);
    CabrilloContent content = readCabrillo(bytes, log->Header);
    log->Header = content.header;
    log->Entry.EntryOwnCall = content.entryOwnCall.value_or("");
    LogLineStore(*log).replaceAll(content.qsoLines);
    return log;
}

// Gives what a writer puts on a device as a string, without a file. The string is built from the
// byte array with its length, so zero bytes do not cut it short. The expected contents of the
// outputs come from here.
std::string bytesOf(const std::function<void(QIODevice&)>& write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return buffer.data().toStdString();
}

// Each test gets its own folder with the saved log in sp9xyz.cbr. The order of the fields matters:
// input is built by file(), which asks dir for its path, so dir has to be declared before it.
class CommandLineExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a log
        // that was not written.
        ASSERT_TRUE(test::writeBytes(input, bytesOf([&](QIODevice& d) { writeCabrillo(log, d); })));
    }
    QString file(const char* name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
    ContestLog log = savedLog();
    QString input = file("sp9xyz.cbr");
};

// The log as the file gives it: the header's words say the operator and the power, its lines one band
// and one mode.
TEST_F(CommandLineExportTest, Cabrillo3WithTheCategoriesOfTheLog) {
    std::ostringstream error;
    // The output exists beforehand with other content, so the comparison below also shows that the
    // export replaces a former file whole and does not append to it.
    ASSERT_TRUE(test::writeBytes(file("out.log"), "former content"));
    EXPECT_EQ(exportCabrillo3(input, file("out.log"), error), 0);
    EXPECT_EQ(error.str(), "");
    const Cabrillo3Categories categories{"SINGLE-OP", "20M", "SSB", "LOW", "NON-ASSISTED", "ONE"};
    // The expected bytes are made from the log read back, not from the one in memory, because the
    // export too knows just what the file holds.
    const auto read = loadedFromFile(test::readBytes(input));
    ASSERT_EQ(read->LogLines.size(), 2u);
    const std::string written = test::readBytes(file("out.log"));
    EXPECT_EQ(written, bytesOf([&](QIODevice& d) { writeCabrillo3(*read, categories, d); }));
    // A literal line besides the comparison with the writer: if the writer itself changed its
    // columns, both sides above would change alike and still agree.
    EXPECT_NE(written.find("QSO: 14025 PH 2024-07-13 1205 SP9XYZ        59  28     N1CALL        59  PZK   \r\n"),
              std::string::npos);
    // The exact list of the folder also shows that no helper file stays behind after a successful
    // export.
    EXPECT_EQ(test::entriesOf(dir.path()), (QStringList{"out.log", "sp9xyz.cbr"}));
}

TEST_F(CommandLineExportTest, AdifWithTheExportWindowsFirstChoices) {
    std::ostringstream error;
    // The year is an argument of its own: 2025 ends up in the contest name "IARU-HF 2025",
    // although the contacts of the log are dated 2024.
    EXPECT_EQ(exportAdif(input, file("out.adi"), 2025, error), 0);
    EXPECT_EQ(error.str(), "");
    const AdifOptions options{"IARU-HF 2025", "SP9XYZ", false};
    const auto read = loadedFromFile(test::readBytes(input));
    EXPECT_EQ(test::readBytes(file("out.adi")), bytesOf([&](QIODevice& d) { writeAdif(*read, options, d); }));
}

// The messages are kept in Windows-1250 while the commands print in the encoding of the locale, so
// expected texts must take the same conversion before they are compared.
std::string readable(const char* windows1250) {
    return fromWindows1250(windows1250).toLocal8Bit().toStdString();
}

// Both exports as the command line runs them.
using Export = std::function<int(const QString&, const QString&, std::ostream&)>;
// Gives both exports one signature, so a test can run them in one loop. The year that the ADIF
// export needs besides is fixed at 2025 here.
const struct {
    const char* name;
    Export run;
} kExports[] = {
    {"--export-cabrillo3",
     [](const QString& in, const QString& out, std::ostream& e) { return exportCabrillo3(in, out, e); }},
    {"--export-adif",
     [](const QString& in, const QString& out, std::ostream& e) { return exportAdif(in, out, 2025, e); }},
};

// The working folder for the life of the object, so a relative name means a file of the test's folder.
class WorkingFolder {
public:
    // The old folder is taken in the initializer, before the body changes it; the other way round
    // the destructor would go back to the test's folder. As a local of a test body, the object is
    // destroyed before the fixture, so the process has left the temporary folder when that is
    // removed.
    explicit WorkingFolder(const QString& folder) : m_old(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~WorkingFolder() { QDir::setCurrent(m_old); }
    // A copy would put the old folder back at its own end, while the first object is still meant
    // to hold the test's folder.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_old;
};

// Each failure names the file and its cause in the program's words and exits 1; nothing is left behind and
// a former output stays whole. The score reads its file as the exports read theirs.
TEST_F(CommandLineExportTest, FailuresNameTheFileAndItsCauseAndExitWithOne) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    // The copy is made while the input can be read; the permissions are taken away further down.
    // Its content is a valid log, so the missing permission is the one thing that can make reading
    // it fail.
    ASSERT_TRUE(test::writeBytes(file("secret.cbr"), test::readBytes(input)));
    ASSERT_TRUE(test::writeBytes(file("kept.log"), "former content"));
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    const test::TemporaryPermissions lockedFolder(file("locked"),
                                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const test::TemporaryPermissions unreadable(file("secret.cbr"), QFileDevice::WriteOwner);
    const test::TemporaryPermissions readOnly(
        file("kept.log"), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The three permission objects must have taken effect before the list of entries is made and
    // the user changes.
    ASSERT_TRUE(lockedFolder.set() && unreadable.set() && readOnly.set());
    // Taken after the preparation and before the first run. It has no out.log, so a later equal
    // list shows that neither an output nor a helper file was left.
    const QStringList entries = test::entriesOf(dir.path());
    // The program runs as an ordinary user, whom the permissions of files and folders bind.
    const test::OrdinaryUser user(dir.path());
    ASSERT_TRUE(user.active());
    // These three checks make sure that the permissions really bind the process. For a superuser
    // they would not, and the cases below would then fail for a reason that has nothing to do with
    // the exports.
    ASSERT_FALSE(test::canCreateIn(file("locked")));
    ASSERT_FALSE(test::canReadFrom(file("secret.cbr")));
    ASSERT_FALSE(test::canWriteTo(file("kept.log")));
    const struct {
        const char* what;
        QString input;
        QString output;
        // Chooses both the path that the message must name and its opening words: true for the
        // input, false for the output.
        bool inputFails;
        const char* reason;
        // Has a default so that the other rows can leave it out.
        bool fullDisk = false;
    } cases[] = {
        {"missing input", file("none.cbr"), file("out.log"), true, msg::kFileMissing},
        {"input a folder", file("folder"), file("out.log"), true, msg::kFileIsFolder},
        {"input without read permission", file("secret.cbr"), file("out.log"), true, msg::kFileNoAccess},
        {"input inside a file", file("sp9xyz.cbr/log.cbr"), file("out.log"), true, msg::kFileNotInFolder},
        {"output a folder", input, file("folder"), false, msg::kFileIsFolder},
        {"output in a missing folder", input, file("none/out.log"), false, msg::kFileMissing},
        {"output inside a file", input, file("sp9xyz.cbr/out.log"), false, msg::kFileNotInFolder},
        {"output in a locked folder", input, file("locked/out.log"), false, msg::kFileNoAccess},
        {"output a read-only file", input, file("kept.log"), false, msg::kFileNoAccess},
#ifdef __unix__
        {"input a device", "/dev/zero", file("out.log"), true, msg::kFileNotRegular},
        {"output a device", input, "/dev/null", false, msg::kFileNotRegular},
#endif
#ifdef ZELVIK_HAS_FILE_SIZE_LIMIT
        {"output on a full disk", input, file("out.log"), false, msg::kFileTooLarge, true},
#endif
    };
    // The folder "none" is never created, so the score runs here without country files.
    const CountryFileSource countries(file("none"), {});
    for (const auto& c : cases) {
        const std::string failing = c.inputFails ? c.input.toStdString() : c.output.toStdString();
        // The whole text is compared, so a second message or a missing line end fails as well. The
        // form is: opening words, path as given, colon, cause, newline.
        const std::string expected =
            readable(c.inputFails ? msg::kExportInputUnreadable : msg::kExportOutputUnwritable) + failing +
            ": " + readable(c.reason) + "\n";
        for (const auto& [name, run] : kExports) {
            std::ostringstream error;
            {
#ifdef ZELVIK_HAS_FILE_SIZE_LIMIT
                // The limit lives in the inner block alone and ends with it, so the checks below
                // and the next run work without it. At 16 it is shorter than a single QSO line, so
                // the output cannot be finished.
                std::optional<test::FileSizeLimit> limit;
                if (c.fullDisk)
                    limit.emplace(rlim_t(16));
#endif
                EXPECT_EQ(run(c.input, c.output, error), 1) << name << ", " << c.what;
            }
            EXPECT_EQ(error.str(), expected) << name << ", " << c.what;
            EXPECT_EQ(test::entriesOf(dir.path()), entries) << name << ", " << c.what;
            // The list of the test's folder does not look into subfolders, so the folder given as
            // an output is checked on its own.
            EXPECT_TRUE(test::entriesOf(file("folder")).isEmpty()) << name << ", " << c.what;
            EXPECT_EQ(test::readBytes(file("kept.log")), "former content") << name << ", " << c.what;
        }
        // The score takes no output file, so just the rows with a failing input apply to it. Its
        // result stream must stay empty, as no part of a score may come before the error.
        if (c.inputFails) {
            std::ostringstream out, error;
            EXPECT_EQ(printScore(c.input, countries, OwnZoneByHand{}, out, error), 1) << c.what;
            EXPECT_EQ(out.str(), "") << c.what;
            EXPECT_EQ(error.str(),
                      readable(msg::kExportInputUnreadable) + failing + ": " + readable(c.reason) + "\n")
                << c.what;
        }
    }
}

// Every command that reads a log, with a country file of none: its exit code.
struct ReadingCommand {
    // A plain C string, which is why the tests turn one side into a std::string before comparing:
    // == on two pointers would compare addresses and not text.
    const char* name;
    std::function<int(const QString& input, const QString& output, std::ostream& error)> run;
};

// Brings the score and the exports to one signature. The score ignores the output name and its
// result is dropped, since the callers look at the exit code and the error stream. The folder is
// captured by value because the commands outlive this call.
std::vector<ReadingCommand> everyCommand(const QString& countryFolder) {
    std::vector<ReadingCommand> commands{
        {"--score", [countryFolder](const QString& in, const QString&, std::ostream& e) {
             std::ostringstream out;
             return printScore(in, CountryFileSource(countryFolder, {}), OwnZoneByHand{}, out, e);
         }}};
    for (const auto& [name, run] : kExports)
        commands.push_back({name, run});
    return commands;
}

// A file that holds no Cabrillo log at all is refused by every command; a log of a header alone, of
// either version, or of QSO lines alone is one.
TEST_F(CommandLineExportTest, AFileWithoutACabrilloLogIsRefused) {
    const std::string ownAdif = bytesOf([&](QIODevice& d) {
        writeAdif(log, AdifOptions{"IARU-HF 2025", "SP9XYZ", true}, d);
    });
    // The flag says whether the bytes count as a log. The binary row is built with an explicit
    // length, as a string made from the pointer alone would end at the first zero byte. Its
    // literal is split after \x7f because the E that follows would otherwise be read as another
    // hex digit.
    const struct {
        const char* what;
        std::string bytes;
        bool cabrillo;
    } cases[] = {
        {"an empty file", "", false},
        {"blank lines", "\r\n  \r\n\t\n", false},
        {"binary bytes",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\xff\xfe\r\n\x1a\x80",
                     17),
         false},
        {"our own ADIF file", ownAdif, false},
        {"another program's ADIF file",
         "ADIF export\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>OTHER <EOH>\r\n"
         "<STATION_CALLSIGN:6>SP9XYZ <CALL:6>DL1ABC <NAME:4>Hans <QSO_DATE:8>20240713 <TIME_ON:4>1205 "
         "<BAND:3>20m <MODE:2>CW <EOR>\r\n",
         false},
        {"a text with a key inside a line", "Notes: my CALLSIGN: SP9XYZ\nand NAME Jan\n", false},
        {"a header alone", "START-OF-LOG: 2.0\r\nCALLSIGN: SP9XYZ\r\nEND-OF-LOG:\r\n", true},
        {"a 3.0 header alone", "START-OF-LOG: 3.0\r\nCALLSIGN: SP9XYZ\r\nEND-OF-LOG:\r\n", true},
        {"another version's header", "\xef\xbb\xbfSTART-OF-LOG: 3.1\nCALLSIGN: SP9XYZ\n", true},
        {"an older program's header key", "CONTEST : IARU-HF\r\n", true},
        {"QSO lines alone", test::kLine20m + "\r\n", true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(test::writeBytes(file("in.cbr"), c.bytes));
        for (const ReadingCommand& command : everyCommand(file("none"))) {
            std::ostringstream error;
            EXPECT_EQ(command.run(file("in.cbr"), file("out.log"), error), c.cabrillo ? 0 : 1)
                << command.name << ", " << c.what;
            EXPECT_EQ(error.str(),
                      c.cabrillo ? "" : readable(msg::kNotCabrillo) + file("in.cbr").toStdString() + "\n")
                << command.name << ", " << c.what;
            // An output may exist after an accepted log and an export; the score writes none, and
            // a refused input must not leave even an empty file.
            EXPECT_EQ(QFileInfo::exists(file("out.log")),
                      c.cabrillo && command.name != std::string("--score"))
                << command.name << ", " << c.what;
            // Removed after each run, or the next command would find the output of the one before.
            // After a refusal there is nothing to remove, and the result is not looked at.
            QFile::remove(file("out.log"));
            // Compared inside EXPECT_TRUE, so a failure does not pour binary bytes into the
            // report.
            EXPECT_TRUE(test::readBytes(file("in.cbr")) == c.bytes) << c.what;
        }
    }
}

// What a command leaves of a Cabrillo 3.0 file it says on the error stream, in the window's words, with the
// numbers of the QSO lines it could not take; the rest goes on as always.
TEST_F(CommandLineExportTest, LinesLeftOutAreSaidWithTheirNumbers) {
    const std::string file3 = "\r\n"                                                            // 1
                              "START-OF-LOG: 3.0\r\n"                                           // 2
                              "CREATED-BY: Other 1.0\r\n"                                       // 3
                              "CALLSIGN: SP9XYZ\r\n"                                            // 4
                              "CONTEST: IARU-HF\r\n"                                            // 5
                              "QSO: 14025 CW 2024-07-13 1205 SP9XYZ 599 28 DL1ABC 599 28\r\n"   // 6
                              "QSO: 50100 CW 2024-07-13 1206 SP9XYZ 599 28 DL1ABD 599 28\r\n"   // 7
                              "QSO: 14200 SSB 2024-07-13 1207 SP9XYZ 59 28 DL1ABE 59 28\r\n"    // 8
                              "CLUB: SP-DX-C\n"                                                 // 9
                              "QSO: 14025.5 CW 2024-07-13 1208 SP9XYZ 599 28 DL1ABF 599 28\n"   // 10
                              "\r\n"                                                            // 11
                              "X-QSO: 14025 CW 2024-07-13 1209 SP9XYZ 599 28 DL1ABG 599 28\r\n" // 12
                              "QSO: 21025 CW 2024-07-13 1210 SP9XYZ 599 28 DL1ABH 599 28\r\n"   // 13
                              "END-OF-LOG:\r\n";
    ASSERT_TRUE(test::writeBytes(file("in.log"), file3));
    // The list of numbers is formatted first and then put into the outer message; the 4 matches
    // the four numbers in it.
    const std::string said =
        readable(formatted(msg::kLinesLeft, 2, 4, formatted(msg::kSkippedLineNumbers, "7, 8, 10, 12").c_str())
                     .c_str()) +
        "\n";
    for (const ReadingCommand& command : everyCommand(file("none"))) {
        std::ostringstream error;
        // Lines left out are a notice and not a failure: the exit code stays 0 although the error
        // stream has text.
        EXPECT_EQ(command.run(file("in.log"), file("out.log"), error), 0) << command.name;
        EXPECT_EQ(error.str(), said) << command.name;
        // The score has no output file to look into; its run ends with the message.
        if (command.name == std::string("--score"))
            continue;
        const std::string written = test::readBytes(file("out.log"));
        for (const char* call : {"DL1ABC", "DL1ABH"})
            EXPECT_NE(written.find(call), std::string::npos) << command.name << " " << call;
        for (const char* call : {"DL1ABD", "DL1ABE", "DL1ABF", "DL1ABG"})
            EXPECT_EQ(written.find(call), std::string::npos) << command.name << " " << call;
    }
    // A file of our own form leaves nothing out and says nothing.
    for (const ReadingCommand& command : everyCommand(file("none"))) {
        std::ostringstream error;
        EXPECT_EQ(command.run(input, file("out.log"), error), 0) << command.name;
        EXPECT_EQ(error.str(), "") << command.name;
    }
}

// The output named as the input by any name is refused before anything is written: the log file, or any
// file given by mistake, stays byte for byte as it was.
TEST_F(CommandLineExportTest, OutputThatIsTheInputByAnyNameIsRefused) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(input, file("symbolic.cbr")));
    // A relative target is resolved from the folder of the link and not from the working folder:
    // from sub, "../sp9xyz.cbr" leads back to the input.
    ASSERT_TRUE(QFile::link("../sp9xyz.cbr", file("sub/relative-link.cbr")));
#ifdef __unix__
    // A hard link is a second name for the same file with no target to follow, so resolving paths
    // cannot show that the two are one.
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(file("hard.cbr")).constData()),
              0);
#endif
    // Needed for the rows with bare names such as "./sp9xyz.cbr", which mean the input just while
    // this folder is the current one.
    const WorkingFolder working(dir.path());
    const struct {
        const char* what;
        QString input;
        QString output;
    } cases[] = {
        {"the same path", input, input},
        {"./ before the name", "sp9xyz.cbr", "./sp9xyz.cbr"},
        {"a name through another folder", input, file("sub/../sp9xyz.cbr")},
        {"a symbolic link", input, file("symbolic.cbr")},
        {"a relative symbolic link as the input", file("sub/relative-link.cbr"), input},
        {"two links", file("symbolic.cbr"), file("sub/relative-link.cbr")},
#ifdef __unix__
        {"a hard link", input, file("hard.cbr")},
        {"a hard link as the input", file("hard.cbr"), "sp9xyz.cbr"},
#endif
    };
    // The length is given because the first byte is zero. The literal is split before "binary" as
    // its b would otherwise join the escape \x80.
    const std::string binary("\x00\x01\xff\xfeQSO\x1a\r\n\x80"
                             "binary",
                             17);
    // Both contents are gathered before the loop starts, so the first round has the log as SetUp
    // wrote it. The binary round expects the same message as the log, so the check for one file
    // must come before any complaint about what the file holds.
    for (const std::string& content : {test::readBytes(input), binary}) {
        ASSERT_TRUE(test::writeBytes(input, content));
        const QStringList entries = test::entriesOf(dir.path());
        for (const auto& [name, run] : kExports)
            for (const auto& c : cases) {
                std::ostringstream error;
                EXPECT_EQ(run(c.input, c.output, error), 1) << name << ", " << c.what;
                // The message repeats the output as it was typed, for example "./sp9xyz.cbr", and
                // not the resolved path.
                EXPECT_EQ(error.str(), readable(msg::kExportOutputUnwritable) + c.output.toStdString() +
                                           ": " + readable(msg::kExportSameFile) + "\n")
                    << name << ", " << c.what;
                EXPECT_TRUE(test::readBytes(input) == content) << name << ", " << c.what;
                EXPECT_EQ(test::entriesOf(dir.path()), entries) << name << ", " << c.what;
                // A refusal must not replace the link by a plain file either, which comparing
                // contents and names alone would not show.
                EXPECT_TRUE(QFileInfo(file("symbolic.cbr")).isSymLink());
            }
    }
}

// Another file, even one beside the input in the same folder or a new name for it, is written.
TEST_F(CommandLineExportTest, AnotherFileBesideTheInputIsWritten) {
    // The copy has the same bytes as the input but is a file of its own, so equal content must not
    // count as the same file.
    const QString copy = file("copy.cbr");
    ASSERT_TRUE(QFile::copy(input, copy));
    const WorkingFolder working(dir.path());
    for (const auto& [name, run] : kExports)
        for (const QString& output : {copy, QStringLiteral("./new.out")}) {
            std::ostringstream error;
            EXPECT_EQ(run(input, output, error), 0) << name << " " << output.toStdString();
            EXPECT_EQ(error.str(), "") << name;
            EXPECT_NE(test::readBytes(output).find("SP9XYZ"), std::string::npos) << name;
        }
}

} // namespace
} // namespace zelvik
