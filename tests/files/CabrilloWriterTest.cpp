/*
 * Checks the writer at two levels: the exact bytes it sends to a device, and the whole save with
 * its dialogs, messages, target file and modified flag. The save tests load a host with dialog
 * paths and answers, call SaveCabrillo, then compare what the host recorded, what the temporary
 * folder holds and what the log looks like. Their expected file content comes from
 * writtenCabrillo, so they lean on the literal byte comparisons made first. A refusal or a
 * cancelled dialog comes back as false and a failed write as a FileError; in both cases the former
 * file and the flag must stay as they were.
 */
#include "CabrilloWriter.h"
#include "CaseNames.h"
#include "Errors.h"
#include "FailingDevice.h"
#include "FileTestSupport.h"
#include "Messages.h"
#include "SaveCabrillo.h"
#include "ScriptedHost.h"
#include "LogLineStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace zelvik {
namespace {

using test::ScriptedHost;
using test::writtenCabrillo;

using test::kLine20m;
using test::kLine2m;

// A log with an accepted header and the defaults a new header gets.
ContestLog acceptedLog() {
    ContestLog log;
    log.Header.OwnCall = "XX9XX"; // the file takes the main window's copy of the own call
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.Header.ContestName = "IARU-HF";
    log.Header.Category = "CHECKLOG";
    log.Header.ClaimedScore = "0";
    // SaveCabrillo refuses a log without this flag, so the save tests depend on it being set here.
    log.HeaderComplete = true;
    return log;
}

TEST(WriteCabrillo, EmptyLogGivesTheHeaderTheFixedSoapboxLineAndTheEnd) {
    // Empty fields still get their line, with the blank after the colon kept. The single SOAPBOX
    // line is the fixed one, since the log has no soapbox text of its own.
    EXPECT_EQ(writtenCabrillo(acceptedLog()), "START-OF-LOG: 2.0\r\n"
                                              "CONTEST: IARU-HF\r\n"
                                              "ARRL_SECTION: DX\r\n"
                                              "CALLSIGN: SP9XYZ\r\n"
                                              "CATEGORY: CHECKLOG\r\n"
                                              "CLAIMED-SCORE: 0\r\n"
                                              "NAME: \r\n"
                                              "ADDRESS: E-MAIL: \r\n"
                                              "ADDRESS: \r\n"
                                              "ADDRESS: \r\n"
                                              "ADDRESS: \r\n"
                                              "OPERATORS: \r\n"
                                              "SOAPBOX: \r\n"
                                              "END-OF-LOG:\r\n");
}

TEST(WriteCabrillo, ValuesGoOutAsTheFieldsHoldThemAndEveryLogLineFollows) {
    ContestLog log = acceptedLog();
    CabrilloHeader& h = log.Header;
    h.ContestName = "SP DX";
    h.Category = " single-op "; // not trimmed, not upper-cased
    h.ClaimedScore = "1234";
    h.OperatorName = "Jan \xaf\xf3\xb3kiewski"; // Żółkiewski
    h.Email = "sp9xyz@example.pl";
    h.AddressLine1 = "ul. \xa3\xb9kowa 5"; // Łąkowa
    h.AddressLine2 = "31-000 Krak\xf3w";
    h.AddressLine3 = "POLSKA";
    h.Operators = "SP9XYZ SP9ABC";
    // Three entries, one of them empty, give four SOAPBOX lines in the expected text: the empty
    // entry keeps its place and the fixed blank line follows the last entry.
    h.Soapbox = {"Dzi\xea"
                 "kuj\xea!",
                 "", "73"};
    // The middle line does not start with QSO:, which shows that the writer passes log lines on
    // without filtering or parsing them.
    LogLineStore(log).replaceAll({kLine20m, "X-QSO: not a QSO line", kLine2m});

    EXPECT_EQ(writtenCabrillo(log), "START-OF-LOG: 2.0\r\n"
                                    "CONTEST: SP DX\r\n"
                                    "ARRL_SECTION: DX\r\n"
                                    "CALLSIGN: SP9XYZ\r\n"
                                    "CATEGORY:  single-op \r\n"
                                    "CLAIMED-SCORE: 1234\r\n"
                                    "NAME: Jan \xaf\xf3\xb3kiewski\r\n"
                                    "ADDRESS: E-MAIL: sp9xyz@example.pl\r\n"
                                    "ADDRESS: ul. \xa3\xb9kowa 5\r\n"
                                    "ADDRESS: 31-000 Krak\xf3w\r\n"
                                    "ADDRESS: POLSKA\r\n"
                                    "OPERATORS: SP9XYZ SP9ABC\r\n"
                                    "SOAPBOX: Dzi\xea"
                                    "kuj\xea!\r\n"
                                    "SOAPBOX: \r\n"
                                    "SOAPBOX: 73\r\n"
                                    "SOAPBOX: \r\n" +
                                        kLine20m + "\r\nX-QSO: not a QSO line\r\n" + kLine2m +
                                        "\r\n"
                                        "END-OF-LOG:\r\n");
}

// A log large enough to go out in several pieces.
ContestLog largeLog() {
    ContestLog log = acceptedLog();
    for (int i = 0; i < 3000; ++i) {
        std::string line = kLine20m;
        const std::string number = std::to_string(i);
        // Column 49 counted from one is index 48. The digits overwrite as many characters as they
        // take, so i = 1234 replaces indexes 48 to 51; the lines then differ, and a lost, repeated
        // or swapped line shows up in a comparison.
        line.replace(49 - 1, number.size(), number);
        LogLineStore(log).append(std::string(line));
    }
    return log;
}

TEST(WriteCabrillo, LargeLogKeepsEveryLineInOrder) {
    const ContestLog log = largeLog();
    std::string expected = writtenCabrillo(acceptedLog());
    std::string lines;
    for (const std::string_view line : log.LogLines)
        lines += std::string(line) + "\r\n";
    // The closing line takes 13 bytes with its line end, so the log lines go in 13 bytes before
    // the end, between the fixed soapbox line and END-OF-LOG.
    expected.insert(expected.size() - std::string("END-OF-LOG:\r\n").size(), lines);
    EXPECT_EQ(writtenCabrillo(log), expected);
}

TEST(WriteCabrillo, DeviceThatFailsReportsItsErrorWhereverTheFailureFalls) {
    const ContestLog log = largeLog();
    const std::string full = writtenCabrillo(log);
    const qint64 size = qint64(full.size());
    // Room runs out at the first byte, inside the header, on both sides of 65536, halfway through,
    // and one byte before the end. The last case catches an error that appears only when the
    // remaining bytes are pushed out.
    for (const qint64 capacity :
         {qint64(0), qint64(1), qint64(100), qint64(65535), qint64(65536), size / 2, size - 1}) {
        test::FailingDevice device(capacity);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        try {
            writeCabrillo(log, device);
            ADD_FAILURE() << "no failure with room for " << capacity << " bytes";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "Disk full") << capacity;
        }
        // At least one refused write proves that the error came from the device running full and
        // not from some earlier check.
        EXPECT_GE(device.failedWrites(), 1) << capacity;
        // What reached the device is the start of the file, nothing garbled.
        EXPECT_EQ(device.accepted().toStdString(), full.substr(0, std::size_t(capacity))) << capacity;
    }

    // Room for exactly the whole file must be enough; together with the size - 1 case this pins
    // the boundary to a single byte.
    test::FailingDevice roomy(size);
    ASSERT_TRUE(roomy.open(QIODevice::WriteOnly));
    EXPECT_NO_THROW(writeCabrillo(log, roomy));
    EXPECT_EQ(roomy.accepted().toStdString(), full);
}

// Records the flag at the moment each message is shown.
class FlagWatchingHost : public ScriptedHost {
public:
    // Keeps a reference to the log, so the log must outlive the host.
    explicit FlagWatchingHost(const ContestLog& log) : m_log(log) {}
    Answer message(const Message& box) override {
        // The flag is read before the base class handles the message, so the entry shows the state
        // the save had reached when it called.
        modifiedAtMessage.push_back(m_log.LogModified);
        return ScriptedHost::message(box);
    }
    std::vector<bool> modifiedAtMessage;

private:
    // A reference and not a copy: a copy would never show the save clearing the flag.
    const ContestLog& m_log;
};

class SaveCabrilloTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // usable folder.
        ASSERT_TRUE(dir.isValid());
        LogLineStore(log).replaceAll({kLine20m, kLine2m});
        // Set so that a save that clears the flag can be told from one that leaves it alone.
        log.LogModified = true;
    }

    QString file(const char* name) const { return QDir(dir.path()).filePath(name); }
    std::string path(const char* name) const { return file(name).toStdString(); }

    static Message confirmation() {
        return {Icon::Information, Buttons::Ok, msg::kCaptionInfo, msg::kCabrilloSaved};
    }
    // The path appears in the question exactly as the dialog returned it, so callers pass the same
    // string they scripted.
    static std::string question(const std::string& path) {
        return msg::kOverwritePrefix + path + msg::kOverwriteSuffix;
    }

    // Saves expecting a FileError and returns its text.
    std::string failingSave() {
        // Only FileError is caught; any other exception leaves this helper and fails the test by
        // itself.
        try {
            SaveCabrillo(log, host);
        } catch (const FileError& e) {
            return e.what();
        }
        // A non-fatal failure, because the fatal assertions return without a value and cannot be
        // used in a function that returns a string.
        ADD_FAILURE() << "the save did not fail";
        return {};
    }

    QTemporaryDir dir;
    // Declared before the host, which is bound to it: members are built in this order and
    // destroyed in reverse.
    ContestLog log = acceptedLog();
    FlagWatchingHost host{log};
};

TEST_F(SaveCabrilloTest, RefusesWhileTheHeaderIsNotAccepted) {
    log.HeaderComplete = false;
    // Copied after the header flag is changed, so the comparison at the end covers only what the
    // save does.
    const ContestLog before = log;
    EXPECT_FALSE(SaveCabrillo(log, host));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], (Message{Icon::Error, Buttons::Ok, msg::kCaptionError, msg::kHeaderFirst}));
    // The refusal comes before the file dialog, so the user is not asked for a name in vain.
    EXPECT_TRUE(host.saveDialogs.empty());
    EXPECT_EQ(log, before);
}

TEST_F(SaveCabrilloTest, CancelledDialogWritesNothing) {
    // An empty optional plays the part of a cancelled dialog.
    host.saveDialogAnswers = {std::nullopt};
    const ContestLog before = log;
    EXPECT_FALSE(SaveCabrillo(log, host));
    ASSERT_EQ(host.saveDialogs.size(), 1u);
    EXPECT_EQ(host.saveDialogs[0].first, Window::Main);
    // The proposed name is the entry's own call SP9XYZ in lower case plus .cbr. The header's copy
    // holds XX9XX, so taking the name from there would fail here.
    EXPECT_EQ(host.saveDialogs[0].second, (FileDialog{"sp9xyz.cbr", msg::kSaveCabrilloFilter, 1}));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(log, before);
    EXPECT_TRUE(test::entriesOf(dir.path()).isEmpty());
}

TEST_F(SaveCabrilloTest, WritesTheFileThenClearsTheFlagThenConfirms) {
    // An unmodified log must be written and confirmed just like a modified one. Each pass has its
    // own host, so the records start empty, and its own file name, so no overwrite question comes
    // up.
    for (const bool modified : {true, false}) {
        FlagWatchingHost saving(log);
        log.LogModified = modified;
        saving.saveDialogAnswers = {path(modified ? "a.cbr" : "b.cbr")};
        const ContestLog before = log;

        EXPECT_TRUE(SaveCabrillo(log, saving));

        EXPECT_EQ(test::readBytes(file(modified ? "a.cbr" : "b.cbr")), writtenCabrillo(before));
        EXPECT_FALSE(log.LogModified);
        EXPECT_EQ(saving.messages, std::vector<Message>{confirmation()});
        // One entry, and it is false: the flag was already cleared when the confirmation appeared.
        EXPECT_EQ(saving.modifiedAtMessage, std::vector<bool>{false});
        // Nothing else of the log changes.
        ContestLog expected = before;
        expected.LogModified = false;
        EXPECT_EQ(log, expected);
    }
}

// The overwrite question answered Yes or Cancel: the one answer writes the file and confirms, the other
// keeps the former file and the flag; neither asks for another name.
struct OverwriteCase {
    const char* name;
    Answer answer;
    // Also the expected return value; the flag must end up as its opposite.
    bool saved;
};

const OverwriteCase kOverwriteCases[] = {
    {"Yes", Answer::Yes, true},
    {"Cancel", Answer::Cancel, false},
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SaveCabrilloOverwrite : public SaveCabrilloTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(SaveCabrilloOverwrite, ReplacesTheFileOnlyOnYes) {
    const OverwriteCase& c = GetParam();
    ASSERT_TRUE(test::writeBytes(file("log.cbr"), "former content"));
    host.saveDialogAnswers = {path("log.cbr")};
    host.answers = {c.answer};

    EXPECT_EQ(SaveCabrillo(log, host), c.saved);

    EXPECT_EQ(test::readBytes(file("log.cbr")), c.saved ? writtenCabrillo(log) : std::string("former content"));
    // The question comes first in both cases, and a confirmation follows only after Yes.
    std::vector<std::string> messages{question(path("log.cbr"))};
    if (c.saved)
        messages.push_back(confirmation().text);
    EXPECT_EQ(host.messageTexts(), messages);
    EXPECT_EQ(log.LogModified, !c.saved);
    EXPECT_EQ(host.saveDialogs.size(), 1u);
    // The folder holds the target alone, so no temporary file is left behind.
    EXPECT_EQ(test::entriesOf(dir.path()), QStringList{"log.cbr"});
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveCabrilloOverwrite, ::testing::ValuesIn(kOverwriteCases),
                         test::NameOfCase{});

TEST_F(SaveCabrilloTest, OverwriteNoStartsAgainWithTheProposedName) {
    ASSERT_TRUE(test::writeBytes(file("log.cbr"), "former content"));
    // The second dialog must offer this name again and not the log.cbr that was just declined.
    const FileDialog proposed{"sp9xyz.cbr", msg::kSaveCabrilloFilter, 1};

    // No, then the dialog is cancelled: nothing written, no second question, no message.
    host.saveDialogAnswers = {path("log.cbr"), std::nullopt};
    host.answers = {Answer::No};
    EXPECT_FALSE(SaveCabrillo(log, host));
    ASSERT_EQ(host.saveDialogs.size(), 2u);
    EXPECT_EQ(host.saveDialogs[1].second, proposed);
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{question(path("log.cbr"))});
    EXPECT_TRUE(log.LogModified);
    EXPECT_EQ(test::readBytes(file("log.cbr")), "former content");

    // No twice, then a new name: that file is written once and confirmed once.
    FlagWatchingHost again(log);
    // The log is still modified from the first half, so the flag check at the end tests this save.
    // Three dialogs go with two questions, as new.cbr does not exist yet.
    again.saveDialogAnswers = {path("log.cbr"), path("log.cbr"), path("new.cbr")};
    again.answers = {Answer::No, Answer::No};
    EXPECT_TRUE(SaveCabrillo(log, again));
    ASSERT_EQ(again.saveDialogs.size(), 3u);
    for (const auto& [owner, dialog] : again.saveDialogs)
        EXPECT_EQ(dialog, proposed);
    EXPECT_EQ(again.messageTexts(),
              (std::vector<std::string>{question(path("log.cbr")), question(path("log.cbr")),
                                        confirmation().text}));
    EXPECT_EQ(test::readBytes(file("new.cbr")), writtenCabrillo(log));
    EXPECT_EQ(test::readBytes(file("log.cbr")), "former content");
    EXPECT_FALSE(log.LogModified);
}

TEST_F(SaveCabrilloTest, FileThatCannotBeCreatedIsAFileErrorAndChangesNothing) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.cbr"));
    // The file inside shows whether the folder was emptied or replaced on the way to the error.
    ASSERT_TRUE(test::writeBytes(file("folder.cbr/inside"), "inside"));
    const std::string cases[] = {
        path("missing/log.cbr"), // a folder that does not exist
        path("folder.cbr"),      // the path names a folder
    };
    for (const std::string& target : cases) {
        FlagWatchingHost failing(log);
        failing.saveDialogAnswers = {target};
        try {
            SaveCabrillo(log, failing);
            ADD_FAILURE() << target << " was written";
        } catch (const FileError& e) {
            // The wording depends on the system, so the test asks only that there is some text.
            EXPECT_STRNE(e.what(), "") << target;
        }
        EXPECT_TRUE(log.LogModified) << target;
        // No confirmation, and no overwrite question either, even though folder.cbr exists: a
        // folder is not something to offer for overwriting.
        EXPECT_TRUE(failing.messages.empty()) << target;
        EXPECT_EQ(test::entriesOf(dir.path()), QStringList{"folder.cbr"}) << target;
        EXPECT_EQ(test::entriesOf(file("folder.cbr")), QStringList{"inside"}) << target;
        EXPECT_TRUE(QFileInfo(file("folder.cbr")).isDir());
    }
}

TEST_F(SaveCabrilloTest, ReadOnlyFolderKeepsTheFormerFile) {
    const test::OrdinaryUser user(dir.path());
    // Folder permissions do not hold back a privileged user, so the test needs an ordinary one.
    ASSERT_TRUE(user.active());
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    ASSERT_TRUE(test::writeBytes(file("locked/log.cbr"), "former content"));
    QFile folder(file("locked"));
    const auto permissions = folder.permissions();
    // Without write permission no entry can be added, removed or renamed, while the folder can
    // still be listed and its file read. The permissions of log.cbr are left alone, so writing
    // straight into it could succeed; the expected error needs a save that creates a new file
    // beside it.
    ASSERT_TRUE(folder.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Puts the permissions back on every way out, including a failed ASSERT, which returns early.
    // Otherwise the temporary folder could not remove log.cbr from the locked one.
    struct Restore {
        QFile& folder;
        QFileDevice::Permissions permissions;
        ~Restore() { folder.setPermissions(permissions); }
    } restore{folder, permissions};
    ASSERT_FALSE(test::canCreateIn(file("locked"))) << "this user may write into read-only folders";

    host.saveDialogAnswers = {path("locked/log.cbr")};
    host.answers = {Answer::Yes};
    EXPECT_STRNE(failingSave().c_str(), "");

    EXPECT_EQ(test::readBytes(file("locked/log.cbr")), "former content");
    EXPECT_EQ(test::entriesOf(file("locked")), QStringList{"log.cbr"});
    EXPECT_TRUE(log.LogModified);
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{question(path("locked/log.cbr"))});
}

// Where the disk refuses the write: in the middle of a large log, or at the completion of the file for a
// small one, which may wait in a buffer until then. The former file stays whole either way.
struct WriteFailureCase {
    // Becomes the name of the test instance, so it must be unique and hold letters and digits
    // only.
    const char* name;
    bool largeLog;
    // The small log passes 100 within its header: the first six lines already take 111 bytes. The
    // large one, with 3000 lines, runs far beyond 10000.
    long fileSizeLimit;
};

class SaveFailureTest : public SaveCabrilloTest, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(SaveFailureTest, KeepsTheFormerFileWhole) {
#ifdef ZELVIK_HAS_FILE_SIZE_LIMIT
    if (GetParam().largeLog) {
        // The assignment replaces the flag set in SetUp, so it is set again. The host refers to
        // this same object and goes on watching it.
        log = largeLog();
        log.LogModified = true;
    }
    // Written before the limit applies, so the preparation cannot be refused.
    ASSERT_TRUE(test::writeBytes(file("log.cbr"), "former content"));
    host.saveDialogAnswers = {path("log.cbr")};
    host.answers = {Answer::Yes};
    // Declared outside the block so that the text outlives the limit.
    std::string failure;
    {
        // The limit would hold for other files the process writes too, so the block ends it right
        // after the save, before the checks run.
        test::FileSizeLimit limit(GetParam().fileSizeLimit);
        ASSERT_TRUE(limit.active());
        failure = failingSave();
    }
    // The text must be the system's own for a file that grew too large, which shows that the cause
    // of the failed write reaches the caller, also when it appears only at completion.
    EXPECT_EQ(failure, std::strerror(EFBIG));
    EXPECT_EQ(test::readBytes(file("log.cbr")), "former content");
    EXPECT_EQ(test::entriesOf(dir.path()), QStringList{"log.cbr"});
    EXPECT_TRUE(log.LogModified);
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{question(path("log.cbr"))});
#else
    GTEST_SKIP() << "no file size limit on this system";
#endif
}

INSTANTIATE_TEST_SUITE_P(WhereTheWriteFails, SaveFailureTest,
                         ::testing::Values(WriteFailureCase{"InTheMiddle", true, 10000},
                                           WriteFailureCase{"WhenTheFileIsCompleted", false, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvik
