/*
 * Exports a small log as Cabrillo 3.0, compares the bytes with fixed texts and reads them back
 * through readCabrillo to see what survives the trip. The first tests write straight into a memory
 * buffer. The SaveCabrillo3 tests run the whole command, with a ScriptedHost answering the
 * dialogs, through its steps in order: the check of the header, the question for categories, the
 * file dialog, the question before replacing a file, the write and the closing message. smallLog
 * gives each test a log of its own to change, and the expected texts repeat its values, so a
 * change there must be carried into them.
 */
#include "Cabrillo3Writer.h"
#include "CabrilloReader.h"
#include "Errors.h"
#include "FileTestSupport.h"
#include "Lifecycle.h"
#include "Messages.h"
#include "QsoLineComposer.h"
#include "SaveCabrillo3.h"
#include "ScriptedHost.h"
#include "LogLineStore.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace zelvik {
namespace {

using test::ScriptedHost;

// A QSO line with the radio's frequency in place of the band's text.
std::string radioLine(int band, std::int64_t hz, const std::string& worked) {
    // The entry form's time 12:07 becomes 1207 in the line. The two exchanges differ, 28 sent and
    // 15 received, so that a swap of the two sides would show in the expected text.
    QsoFields f;
    f.QsoDate = "2024-07-13";
    f.QsoTime = "12:07";
    f.BandIndex = band;
    f.ModeIndex = 1; // CW
    f.WorkedCall = worked;
    f.RstSent = "599";
    f.RstReceived = "599";
    f.ExchangeSent = "28";
    f.ExchangeReceived = "15";
    // Zero stands for no reading from the radio: the line then has the band's own text, as the
    // cases with 0 in the frequency test below expect.
    f.RadioFrequency = hz;
    return composeQsoLine(f, "SP9XYZ");
}

ContestLog smallLog() {
    ContestLog log;
    // The call is held twice. The export's CALLSIGN line follows the entry's one: the test of
    // empty fields clears that alone, leaves the header's, and expects the line to be gone.
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.Header.OwnCall = "SP9XYZ";
    log.Header.ContestName = "IARU-HF";
    // Four words for six lists: for this text the export's proposal adds NON-ASSISTED and ONE, as
    // the test of the cancelled question shows.
    log.Header.Category = "SINGLE-OP ALL MIXED LOW";
    log.Header.ClaimedScore = "1234";
    log.Header.OperatorName = "Jan Kowalski";
    log.Header.Email = "sp9xyz@example.org";
    log.Header.AddressLine1 = "ul. Polna 1";
    log.Header.AddressLine2 = "00-001 Warszawa";
    log.Header.Operators = "SP9XYZ";
    log.Header.Soapbox = {"73!", "Nowa antena"};
    // SaveCabrillo3 refuses a log whose header is not accepted, so without this the save tests
    // would end at the first message. writeCabrillo3 is called here without regard to it.
    log.HeaderComplete = true;
    LogLineStore(log).append(std::string(test::kLine20m));
    LogLineStore(log).append(std::string(radioLine(3, 14'025'000, "DL1ABC")));
    LogLineStore(log).append(std::string(test::kLine2m));
    LogLineStore(log).append(std::string(radioLine(6, 144'300'000, "OK1XYZ")));
    return log;
}

// Six of the nine lists are set. The station, time and overlay lists stay empty and give no line,
// which is why CLAIMED-SCORE follows CATEGORY-TRANSMITTER directly in the expected text.
const Cabrillo3Categories kCategories{"SINGLE-OP", "ALL", "MIXED", "LOW", "NON-ASSISTED", "ONE"};

// The buffer must be open for writing before the call. The bytes are taken as they are, so the CR
// LF ends and the trailing blanks of the QSO lines take part in each comparison.
std::string writtenCabrillo3(const ContestLog& log, const Cabrillo3Categories& categories = kCategories) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCabrillo3(log, categories, buffer);
    return buffer.data().toStdString();
}

// The QSO lines stand in the columns of the format's template, which readers by columns (tlf) need and
// readers by blanks take as well.
TEST(WriteCabrillo3, TagLinesInOrderThenTheQsoLinesInTheTemplatesColumns) {
    // createdBy() is called for the second line, so a new program version leaves the test valid.
    // In the QSO lines the last exchange is filled up to six columns: PZK has three blanks before
    // the CR LF, JO91CX has none. The fourth line was made with 144300 kHz and still goes out as
    // 144.
    EXPECT_EQ(writtenCabrillo3(smallLog()),
              "START-OF-LOG: 3.0\r\n"
              "CREATED-BY: " +
                  createdBy() +
                  "\r\n"
                  "CONTEST: IARU-HF\r\n"
                  "CALLSIGN: SP9XYZ\r\n"
                  "CATEGORY-OPERATOR: SINGLE-OP\r\n"
                  "CATEGORY-BAND: ALL\r\n"
                  "CATEGORY-MODE: MIXED\r\n"
                  "CATEGORY-POWER: LOW\r\n"
                  "CATEGORY-ASSISTED: NON-ASSISTED\r\n"
                  "CATEGORY-TRANSMITTER: ONE\r\n"
                  "CLAIMED-SCORE: 1234\r\n"
                  "OPERATORS: SP9XYZ\r\n"
                  "NAME: Jan Kowalski\r\n"
                  "ADDRESS: ul. Polna 1\r\n"
                  "ADDRESS: 00-001 Warszawa\r\n"
                  "EMAIL: sp9xyz@example.org\r\n"
                  "SOAPBOX: 73!\r\n"
                  "SOAPBOX: Nowa antena\r\n"
                  //        1         2         3         4         5         6         7
                  // 4567890123456789012345678901234567890123456789012345678901234567890123456789
                  "QSO: 14000 PH 2024-07-13 1205 N0CALL        59  28     N1CALL        59  PZK   \r\n"
                  "QSO: 14025 CW 2024-07-13 1207 SP9XYZ        599 28     DL1ABC        599 15    \r\n"
                  "QSO:   144 CW 2024-07-14 0959 N0CALL/P      599 KO02MD N1CALL        579 JO91CX\r\n"
                  "QSO:   144 CW 2024-07-13 1207 SP9XYZ        599 28     OK1XYZ        599 15    \r\n"
                  "END-OF-LOG:\r\n");
}

TEST(WriteCabrillo3, CreatedByNamesTheProgramAndItsVersion) {
    // The trailing blank is part of the head, and the size check then asks for at least one
    // character after it, so a program name with an empty version fails.
    EXPECT_TRUE(createdBy().starts_with("Zelvik ")) << createdBy();
    EXPECT_GT(createdBy().size(), std::string("Zelvik ").size());
}

// The frequency field of every band: kHz up to 10 m, the band's or the radio's; from 2 m up the band's
// MHz, also where the line has the radio's frequency.
TEST(Cabrillo3QsoLine, FrequencyOfEachBandAndOfTheRadio) {
    // A radio value in Hz is divided down to kHz and set to the right in five columns: 1'834'000
    // gives 1834 with one blank before it. In band 6 the values 0, 144'050'000 and 145'000'000 all
    // give 144, so the text there comes from the band and not from the radio.
    const struct {
        int band;
        std::int64_t hz;
        const char* frequency;
    } cases[] = {
        {0, 0, " 1800"},         {1, 0, " 3500"},           {2, 0, " 7000"},          {3, 0, "14000"},
        {4, 0, "21000"},         {5, 0, "28000"},           {6, 0, "  144"},          {0, 1'834'000, " 1834"},
        {2, 7'012'000, " 7012"}, {5, 28'450'000, "28450"}, {6, 145'000'000, "  144"}, {6, 144'050'000, "  144"},
    };
    for (const auto& c : cases) {
        const std::string line = cabrillo3QsoLine(radioLine(c.band, c.hz, "DL1ABC"));
        EXPECT_EQ(line, std::string("QSO: ") + c.frequency +
                            " CW 2024-07-13 1207 SP9XYZ        599 28     DL1ABC        599 15    ")
            << c.band << " " << c.hz;
    }
}

// A tag with nothing after it is a value given wrong to a log checker: an empty field writes no line.
TEST(WriteCabrillo3, EmptyFieldsWriteNoTagLine) {
    // The fields are emptied in two steps. Here the expected piece runs from CATEGORY-TRANSMITTER
    // to END-OF-LOG without a gap, so a stray CLAIMED-SCORE, second ADDRESS, EMAIL, SOAPBOX or QSO
    // line anywhere between would break the match.
    ContestLog log = smallLog();
    log.Header.AddressLine2.clear();
    log.Header.Email.clear();
    log.Header.ClaimedScore.clear();
    log.Header.Soapbox.clear();
    LogLineStore(log).replaceAll({});
    EXPECT_NE(writtenCabrillo3(log).find("CATEGORY-TRANSMITTER: ONE\r\nOPERATORS: SP9XYZ\r\nNAME: Jan Kowalski\r\n"
                                         "ADDRESS: ul. Polna 1\r\nEND-OF-LOG:\r\n"),
              std::string::npos);
    // The second step empties what was left and compares the whole file. The program's own line
    // and the six category lines remain, since they come from createdBy() and from the categories
    // argument and not from the header.
    log.Header.OperatorName.clear();
    log.Header.Operators.clear();
    log.Header.AddressLine1.clear();
    log.Header.ContestName.clear();
    log.Entry.EntryOwnCall.clear();
    EXPECT_EQ(writtenCabrillo3(log), "START-OF-LOG: 3.0\r\nCREATED-BY: " + createdBy() +
                                         "\r\n"
                                         "CATEGORY-OPERATOR: SINGLE-OP\r\n"
                                         "CATEGORY-BAND: ALL\r\n"
                                         "CATEGORY-MODE: MIXED\r\n"
                                         "CATEGORY-POWER: LOW\r\n"
                                         "CATEGORY-ASSISTED: NON-ASSISTED\r\n"
                                         "CATEGORY-TRANSMITTER: ONE\r\n"
                                         "END-OF-LOG:\r\n");
}

// The nine lists of categories go out as chosen and come back as the category a later export proposes.
TEST(WriteCabrillo3, EveryCategoryListGoesOutAndComesBack) {
    // All nine lists are given, each with a value other than the one kCategories has, apart from
    // the band. A list that fell back to a default on the way would therefore show.
    const Cabrillo3Categories chosen{"MULTI-OP", "ALL", "RTTY", "HIGH", "ASSISTED",
                                     "TWO",      "HQ",  "12-HOURS", "YOUTH"};
    const std::string file = writtenCabrillo3(smallLog(), chosen);
    EXPECT_NE(file.find("CATEGORY-TRANSMITTER: TWO\r\nCATEGORY-STATION: HQ\r\nCATEGORY-TIME: 12-HOURS\r\n"
                        "CATEGORY-OVERLAY: YOUTH\r\nCLAIMED-SCORE: 1234\r\n"),
              std::string::npos)
        << file;
    ContestLog other;
    ResetHeader(other);
    const CabrilloContent content = readCabrillo(file, other.Header);
    // The reader joins the values of the category lines with blanks into the one Category text, in
    // the order of the lists. The proposal takes that text apart again, so both sides must keep
    // the same order and words.
    EXPECT_EQ(content.header.Category, "MULTI-OP ALL RTTY HIGH ASSISTED TWO HQ 12-HOURS YOUTH");
    EXPECT_EQ(proposedCabrillo3Categories(content.header.Category, content.qsoLines), chosen);
}

// The program reads its own export back to the same QSO lines and header; on 2 m the line then has the
// band's text, as the export gives no kHz there.
TEST(WriteCabrillo3, ReadBackGivesTheSameLinesAndHeader) {
    ContestLog log = smallLog();
    LogLineStore(log).erase(3);
    ContestLog other;
    ResetHeader(other);
    const CabrilloContent content = readCabrillo(writtenCabrillo3(log), other.Header);
    std::vector<std::string> lines(content.qsoLines.begin(), content.qsoLines.end());
    EXPECT_EQ(lines, std::vector<std::string>(log.LogLines.begin(), log.LogLines.end()));
    EXPECT_EQ(content.entryOwnCall, std::optional<std::string>("SP9XYZ"));
    // The category comes back longer than it went in: the header had four words, and the export
    // wrote six lines from kCategories.
    EXPECT_EQ(content.header.Category, "SINGLE-OP ALL MIXED LOW NON-ASSISTED ONE");
    EXPECT_EQ(content.header.Email, log.Header.Email);
    EXPECT_EQ(content.header.AddressLine2, log.Header.AddressLine2);
    EXPECT_EQ(content.header.Soapbox, log.Header.Soapbox);
    EXPECT_EQ(content.skippedQsoLines, 0);
    EXPECT_EQ(content.ignoredHeaderLines, 1); // CREATED-BY
}

// Holds what one run of the command needs: a folder that is removed with the fixture, the log, the
// scripted dialogs and the list of proposals. An empty list of proposals means that the category
// question was never reached.
class SaveCabrillo3Test : public ::testing::Test {
protected:
    QString file(const char* name) const { return QDir(dir.path()).filePath(name); }
    std::string path(const char* name) const { return file(name).toStdString(); }

    // Answers the categories with the given ones and records what was proposed.
    Cabrillo3CategoryQuestion answering(std::optional<Cabrillo3Categories> answer) {
        // The function keeps a pointer to the fixture, so it must not outlive the test, while the
        // answer is its own copy. An answer of nullopt stands for a cancelled question.
        return [this, answer](const Cabrillo3Categories& proposed) {
            proposals.push_back(proposed);
            return answer;
        };
    }

    QTemporaryDir dir;
    ContestLog log = smallLog();
    ScriptedHost host;
    std::vector<Cabrillo3Categories> proposals;
};

// The header is checked before anything is asked: the one message appears, and neither the
// categories nor a file name is requested.
TEST_F(SaveCabrillo3Test, RefusesWhileTheHeaderIsNotAccepted) {
    log.HeaderComplete = false;
    SaveCabrillo3(log, host, answering(kCategories));
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{msg::kHeaderFirst});
    EXPECT_TRUE(proposals.empty());
    EXPECT_TRUE(host.saveDialogs.empty());
}

TEST_F(SaveCabrillo3Test, CancelledCategoriesWriteNothing) {
    SaveCabrillo3(log, host, answering(std::nullopt));
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0], (Cabrillo3Categories{"SINGLE-OP", "ALL", "MIXED", "LOW", "NON-ASSISTED", "ONE"}));
    EXPECT_TRUE(host.saveDialogs.empty());
    EXPECT_TRUE(host.messages.empty());
}

// An export is not a save of the log, so the mark of unsaved work must still be set afterwards;
// clearing it would let the user leave without being asked. The proposed file name for the call
// SP9XYZ is sp9xyz.log.
TEST_F(SaveCabrillo3Test, WritesTheChosenCategoriesAndConfirmsLeavingTheLogUnsaved) {
    log.LogModified = true;
    const Cabrillo3Categories chosen{"MULTI-OP", "20M", "CW", "QRP", "ASSISTED", "TWO"};
    host.saveDialogAnswers = {path("sp9xyz.log")};
    SaveCabrillo3(log, host, answering(chosen));
    ASSERT_EQ(host.saveDialogs.size(), 1u);
    EXPECT_EQ(host.saveDialogs[0].first, Window::Header);
    EXPECT_EQ(host.saveDialogs[0].second, (FileDialog{"sp9xyz.log", msg::kSaveCabrillo3Filter, 1}));
    EXPECT_EQ(test::readBytes(file("sp9xyz.log")), writtenCabrillo3(log, chosen));
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{msg::kCabrillo3Saved});
    EXPECT_TRUE(log.LogModified);
}

TEST_F(SaveCabrillo3Test, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
    for (const Answer answer : {Answer::Yes, Answer::Cancel}) {
        ASSERT_TRUE(test::writeBytes(file("a.log"), "former content"));
        // Each answer gets a new host, so the messages of the first pass do not count in the
        // second. The file is written anew as well, because the pass with Yes replaces it.
        ScriptedHost asking;
        asking.saveDialogAnswers = {path("a.log")};
        asking.answers = {answer};
        SaveCabrillo3(log, asking, answering(kCategories));
        const std::string question = msg::kOverwritePrefix + path("a.log") + msg::kOverwriteSuffix;
        if (answer == Answer::Yes) {
            EXPECT_EQ(test::readBytes(file("a.log")), writtenCabrillo3(log));
            EXPECT_EQ(asking.messageTexts(), (std::vector<std::string>{question, msg::kCabrillo3Saved}));
        } else {
            EXPECT_EQ(test::readBytes(file("a.log")), "former content");
            EXPECT_EQ(asking.messageTexts(), std::vector<std::string>{question});
        }
    }
}

// A file that cannot be written is told with its cause in Polish, in the error box; nothing is written.
TEST_F(SaveCabrillo3Test, AFileThatCannotBeWrittenIsToldWithItsCause) {
    // This file has two parts: it is the path that is used as if it were a folder in one case, and
    // the witness in all of them that a failed save leaves its neighbours alone.
    ASSERT_TRUE(test::writeBytes(file("kept.log"), "former content"));
    const struct {
        const char* what;
        std::string chosen;
        const char* reason;
        bool fullDisk = false;
    } cases[] = {
        {"a folder", dir.path().toStdString(), msg::kFileIsFolder},
        {"in a missing folder", path("none/sp9xyz.log"), msg::kFileMissing},
        {"inside a file", path("kept.log/sp9xyz.log"), msg::kFileNotInFolder},
#ifdef __unix__
        {"a device", "/dev/null", msg::kFileNotRegular},
#endif
#ifdef ZELVIK_HAS_FILE_SIZE_LIMIT
        {"on a full disk", path("sp9xyz.log"), msg::kFileTooLarge, true},
#endif
    };
    for (const auto& c : cases) {
        ScriptedHost saving;
        saving.saveDialogAnswers = {c.chosen};
        {
#ifdef ZELVIK_HAS_FILE_SIZE_LIMIT
            // The limit is held in an inner block, so it ends before the results are checked.
            // Sixteen bytes are fewer than the first line of the export, which has 19 with its CR
            // LF, so the write must fail part way.
            std::optional<test::FileSizeLimit> limit;
            if (c.fullDisk)
                limit.emplace(rlim_t(16));
#endif
            SaveCabrillo3(log, saving, answering(kCategories));
        }
        EXPECT_EQ(saving.messages,
                  std::vector<Message>{errorBox(msg::kCabrillo3NotSaved + std::string(c.reason) + ".")})
            << c.what;
        // With kept.log as the sole entry, the failed save has left neither a partly written
        // target nor a helper file in the folder.
        EXPECT_EQ(test::entriesOf(dir.path()), QStringList{"kept.log"}) << c.what;
        EXPECT_EQ(test::readBytes(file("kept.log")), "former content") << c.what;
    }
}

} // namespace
} // namespace zelvik
