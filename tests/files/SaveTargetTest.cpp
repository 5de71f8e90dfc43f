/*
 * Checks how a save gets its target: a file name is proposed from the station's own call, the
 * scripted dialog supplies a path, and the outcome says whether to write, start again or abandon.
 * The fixture holds a temporary folder, a log and a host that returns prepared answers and records
 * the dialogs and messages shown. Tests therefore set the answers before choosing, then inspect
 * both the returned target and the host's records. One test goes through the Cabrillo and ADIF
 * writers instead, to show that their refusal reaches the caller as an exception.
 */
#include "AdifExport.h"
#include "SaveCabrillo.h"
#include "SaveTarget.h"
#include "Errors.h"
#include "FileTestSupport.h"
#include "Messages.h"
#include "ScriptedHost.h"
#include "LogLineStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace zelvik {
namespace {

using test::ScriptedHost;
using Outcome = SaveTarget::Outcome;

constexpr const char* kCabrilloFilter = msg::kSaveCabrilloFilter;

// Both slash characters become one underscore each, with no merging or trimming, so three in a row
// give "___". An empty call leaves just the extension. The call holds single-byte text, which is
// why the Polish capitals appear as bytes above 0x7F.
TEST(ProposedFileName, LowersOnlyAsciiLettersAndReplacesEverySlash) {
    struct Case {
        std::string ownCall;
        std::string extension;
        std::string expected;
    };
    const Case cases[] = {
        {"Q1AAA", ".cbr", "q1aaa.cbr"},
        {"Q1AAA", ".adi", "q1aaa.adi"},
        {"Q1AAA/P", ".cbr", "q1aaa_p.cbr"},
        {"Q2/Q1AAA/P", ".cbr", "q2_q1aaa_p.cbr"},
        {"Q1AAA\\P", ".cbr", "q1aaa_p.cbr"},
        {"Q1\\AAA\\P", ".cbr", "q1_aaa_p.cbr"},
        {"Q2/Q1AAA\\P", ".cbr", "q2_q1aaa_p.cbr"},
        {"/\\/", ".adi", "___.adi"},
        {"sp9xyz", ".cbr", "sp9xyz.cbr"},
        // Ł, Ó and Ż are no letters A-Z: they stay capitals.
        {"SP\xa3\xd3\xaf", ".cbr", "sp\xa3\xd3\xaf.cbr"},
        {"", ".cbr", ".cbr"},
        {"", ".adi", ".adi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposedFileName(c.ownCall, c.extension), c.expected) << c.ownCall;
}

class ChooseSaveTargetTest : public ::testing::Test {
protected:
    // The two calls differ on purpose: a proposal taken from the header would read "xx9xx.cbr"
    // instead of "sp9xyz_p.cbr".
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        log.Entry.EntryOwnCall = "SP9XYZ/P";
        log.Header.OwnCall = "XX9XX"; // the proposal must not come from the header's copy
    }

    std::string path(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }

    SaveTarget choose(const SaveTargetRequest& request) { return ChooseSaveTarget(log, host, request); }
    SaveTarget chooseCabrillo() { return choose({Window::Main, ".cbr", kCabrilloFilter, nullptr}); }

    // Expects the path in the bytes the message uses, which differ from the UTF-8 of path() once a
    // name has letters outside ASCII.
    static std::string question(const std::string& path) {
        return msg::kOverwritePrefix + path + msg::kOverwriteSuffix;
    }

    QTemporaryDir dir;
    ContestLog log;
    ScriptedHost host;
};

TEST_F(ChooseSaveTargetTest, OpensTheOwnersDialogWithTheProposedNameAndTheFirstFilter) {
    // One answer is needed per dialog; cancelling both ends each choice right after its dialog is
    // recorded.
    host.saveDialogAnswers = {std::nullopt, std::nullopt};
    choose({Window::Main, ".cbr", kCabrilloFilter, nullptr});
    choose({Window::AdifExport, ".adi", msg::kSaveAdifFilter, nullptr});

    ASSERT_EQ(host.saveDialogs.size(), 2u);
    EXPECT_EQ(host.saveDialogs[0].first, Window::Main);
    EXPECT_EQ(host.saveDialogs[0].second, (FileDialog{"sp9xyz_p.cbr", kCabrilloFilter, 1}));
    EXPECT_EQ(host.saveDialogs[1].first, Window::AdifExport);
    EXPECT_EQ(host.saveDialogs[1].second, (FileDialog{"sp9xyz_p.adi", msg::kSaveAdifFilter, 1}));
}

TEST_F(ChooseSaveTargetTest, CancelledDialogAbandonsSilently) {
    host.saveDialogAnswers = {std::nullopt};
    EXPECT_EQ(chooseCabrillo().outcome, Outcome::Abandon);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ChooseSaveTargetTest, NewFileIsWrittenWithoutQuestionAndWithoutExtensionAdded) {
    // The name has no extension and the request carries no adjusting function, so the path must
    // come back exactly as chosen.
    host.saveDialogAnswers = {path("mylog")};
    const SaveTarget target = chooseCabrillo();
    EXPECT_EQ(target.outcome, Outcome::Write);
    EXPECT_EQ(target.path, path("mylog"));
    EXPECT_TRUE(host.messages.empty());
    // Choosing writes nothing itself.
    EXPECT_TRUE(test::entriesOf(dir.path()).isEmpty());
}

TEST_F(ChooseSaveTargetTest, FolderOfThatNameIsNoExistingFile) {
    // The name is taken, but by a folder, so a test for mere existence would wrongly ask about
    // overwriting.
    ASSERT_TRUE(QDir(dir.path()).mkdir("log.cbr"));
    host.saveDialogAnswers = {path("log.cbr")};
    const SaveTarget target = chooseCabrillo();
    EXPECT_EQ(target.outcome, Outcome::Write);
    EXPECT_EQ(target.path, path("log.cbr"));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ChooseSaveTargetTest, ExistingFileAsksTheOverwriteQuestion) {
    struct Case {
        Answer answer;
        Outcome outcome;
    };
    const Case cases[] = {
        {Answer::Yes, Outcome::Write},
        {Answer::No, Outcome::StartAgain},
        {Answer::Cancel, Outcome::Abandon},
    };
    ASSERT_TRUE(test::writeBytes(QString::fromStdString(path("mylog")), "former"));
    for (const Case& c : cases) {
        // A fresh host for each case keeps the message count at one and shows that the case used
        // its own answer.
        ScriptedHost asked;
        asked.saveDialogAnswers = {path("mylog")};
        asked.answers = {c.answer};
        const SaveTarget target =
            ChooseSaveTarget(log, asked, {Window::Main, ".cbr", kCabrilloFilter, nullptr});

        EXPECT_EQ(target.outcome, c.outcome) << int(c.answer);
        // The path is compared only for Write; the other outcomes promise nothing about it here.
        if (c.outcome == Outcome::Write) {
            EXPECT_EQ(target.path, path("mylog"));
        }
        ASSERT_EQ(asked.messages.size(), 1u);
        const Message& box = asked.messages[0];
        EXPECT_EQ(box.text, question(path("mylog")));
        EXPECT_EQ(box.caption, msg::kCaptionWarning);
        EXPECT_EQ(box.icon, Icon::Warning);
        EXPECT_EQ(box.buttons, Buttons::YesNoCancel);
        EXPECT_TRUE(asked.allAnswersUsed());
    }
    // The former bytes remain even after Yes: choosing gives permission to overwrite but neither
    // empties nor removes the file.
    EXPECT_EQ(test::readBytes(QString::fromStdString(path("mylog"))), "former");
}

TEST_F(ChooseSaveTargetTest, QuestionNamesAPathWithPolishLettersInWindows1250) {
    const QString file = QDir(dir.path()).filePath(QString::fromUtf8(u8"łódź.cbr"));
    ASSERT_TRUE(test::writeBytes(file, "former"));
    host.saveDialogAnswers = {file.toStdString()};
    host.answers = {Answer::Cancel};
    EXPECT_EQ(chooseCabrillo().outcome, Outcome::Abandon);
    ASSERT_EQ(host.messages.size(), 1u);
    // The dialog's path is UTF-8, while the message has one byte per letter: ł is B3, ó is F3 and
    // ź is 9F. The literal is split before "d" because d is a hex digit and would otherwise be
    // read as part of the \xf3 escape.
    EXPECT_EQ(host.messages[0].text, question(dir.path().toStdString() + "/\xb3\xf3"
                                                                         "d\x9f.cbr"));
}

TEST_F(ChooseSaveTargetTest, AdjustedPathIsTheOneTestedNamedAndReturned) {
    std::vector<std::string> adjusted;
    // Records each path it receives, so the test can show that the adjustment ran exactly once, on
    // the chosen path: a second run would turn "log" into "log.adi.adi".
    const auto addAdi = [&](const std::string& p) {
        adjusted.push_back(p);
        return p + ".adi";
    };
    const SaveTargetRequest request{Window::AdifExport, ".adi", msg::kSaveAdifFilter, addAdi};

    // Only the chosen name exists: the adjusted one does not, so no question.
    ASSERT_TRUE(test::writeBytes(QString::fromStdString(path("log")), "x"));
    host.saveDialogAnswers = {path("log")};
    SaveTarget target = choose(request);
    EXPECT_EQ(target.outcome, Outcome::Write);
    EXPECT_EQ(target.path, path("log.adi"));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(adjusted, std::vector<std::string>{path("log")});

    // The adjusted name exists: the question names it.
    ASSERT_TRUE(test::writeBytes(QString::fromStdString(path("other.adi")), "x"));
    host.saveDialogAnswers = {path("other")};
    host.answers = {Answer::Yes};
    target = choose(request);
    EXPECT_EQ(target.outcome, Outcome::Write);
    EXPECT_EQ(target.path, path("other.adi"));
    // The host is shared with the first choice, so a count of one also confirms that only the
    // second choice asked.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, question(path("other.adi")));
}

// A device or a pipe chosen to be written is refused as the reader refuses it: before the overwrite
// question, whose Yes would put a regular file in its place, and with nothing written. Pipes of its own
// stand for both: a test that failed on a device of the system would replace it.
TEST_F(ChooseSaveTargetTest, DeviceOrPipeIsRefusedBeforeAnyQuestion) {
    ASSERT_EQ(mkfifo(path("pipe.cbr").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(path("pipe.adi").c_str(), 0600), 0);
    log.HeaderComplete = true;
    // Set beforehand so that a refused save can be seen to leave the log marked as modified.
    log.LogModified = true;
    LogLineStore(log).replaceAll({test::kLine20m});
    const AdifOptions options{"", "", true};
    struct Case {
        std::string chosen;
        std::string refused; // the path as adjusted by the writer
        std::function<void(ScriptedHost&)> write;
    };
    // In the last case the chosen "pipe" does not exist; only the adjusted "pipe.adi" does, so the
    // refusal must test the adjusted path.
    const Case cases[] = {
        {path("pipe.cbr"), path("pipe.cbr"), [&](ScriptedHost& h) { SaveCabrillo(log, h); }},
        {path("pipe.adi"), path("pipe.adi"), [&](ScriptedHost& h) { WriteAdif(log, options, h); }},
        {path("pipe"), path("pipe.adi"), [&](ScriptedHost& h) { WriteAdif(log, options, h); }},
    };
    for (const Case& c : cases) {
        ScriptedHost asked;
        asked.saveDialogAnswers = {c.chosen};
        // The Yes answers stand ready but must stay unused: the empty message list below shows
        // that no question came before the refusal.
        asked.answers = {Answer::Yes, Answer::Yes};
        // Stays empty if nothing is thrown, so a save that wrongly succeeds fails the comparison
        // below.
        std::string failure;
        try {
            c.write(asked);
        } catch (const FileError& e) {
            failure = e.text();
        }
        EXPECT_EQ(failure, "Not a regular file") << c.chosen;
        EXPECT_EQ(asked.saveDialogs.size(), 1u) << c.chosen;
        EXPECT_TRUE(asked.messages.empty()) << c.chosen;
        EXPECT_TRUE(log.LogModified) << c.chosen;
        const QFileInfo target(QString::fromStdString(c.refused));
        // Still present yet not a regular file means the pipe itself survived; a file put in its
        // place would make isFile() true.
        EXPECT_TRUE(target.exists() && !target.isFile()) << c.chosen;
    }
    // Only the two pipes remain, so no plain "pipe" and no partly written file was left behind.
    EXPECT_EQ(test::entriesOf(dir.path()), (QStringList{"pipe.adi", "pipe.cbr"}));
}

TEST_F(ChooseSaveTargetTest, EveryCallProposesFromTheOwnCallAgain) {
    // The first choice returns a different name, which the second proposal must not pick up; it
    // has to follow the changed own call.
    host.saveDialogAnswers = {path("elsewhere.cbr"), std::nullopt};
    chooseCabrillo();
    log.Entry.EntryOwnCall = "Q2/Q1AAA\\P";
    chooseCabrillo();
    ASSERT_EQ(host.saveDialogs.size(), 2u);
    EXPECT_EQ(host.saveDialogs[0].second.fileName, "sp9xyz_p.cbr");
    EXPECT_EQ(host.saveDialogs[1].second.fileName, "q2_q1aaa_p.cbr");
}

} // namespace
} // namespace zelvik
