/*
 * Checks the path from a file's bytes to a log in use: the bytes are split into lines,
 * readCabrillo turns the lines into a header, QSO lines and an own call, and LoadCabrillo puts
 * these into the log and sets the entry form from the last QSO line. Later tests save a log, load
 * it into a fresh one and save it again to compare the bytes. The load tests drive the dialogs
 * through a ScriptedHost and start from a former log with an entry in progress, so that what a
 * load keeps is seen as well as what it changes. Loops over cases call SetUp and replace the host
 * themselves, as one fixture serves all their passes.
 */
#include "CabrilloReader.h"
#include "CabrilloWriter.h"
#include "Errors.h"
#include "FileTestSupport.h"
#include "Lifecycle.h"
#include "LoadCabrillo.h"
#include "Messages.h"
#include "SaveCabrillo.h"
#include "ScriptedHost.h"
#include "TextLineSplitter.h"
#include "LogLineStore.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace zelvik {
namespace {

using test::ScriptedHost;
using Lines = std::vector<std::string>;

// The lines of the bytes, copied.
std::vector<std::string> splitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    // The splitter hands out views, so each line is copied into a string of its own before the
    // callback returns.
    forEachTextLine(bytes, [&lines](std::string_view text) { lines.emplace_back(text); });
    return lines;
}

using test::kLine20m;
using test::kLine2m;

// A QSO line with the given frequency, mode, date and time fields and a fixed rest.
std::string qsoLine(const std::string& frequency, const std::string& mode, const std::string& date,
                    const std::string& time) {
    // The parts bring their own blanks: the frequency has six characters and the mode four, as in
    // " 14000" and " CW ", which puts the date at column 15. A part of another length shifts
    // everything after it. Both reports are 59 whatever the mode, which the band and mode test
    // relies on.
    return "QSO:" + frequency + mode + date + " " + time +
           " SP9XYZ        59  28     N1CALL        59  PZK    ";
}

struct SplitCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

// An end of line closes the line before it and opens no new one at the end of the file:
// "a\r\nb\r\n" gives two lines, not three. Yet an empty file gives one empty line. A CR followed
// by LF is one end, while LF followed by CR is two, with an empty line between them.
std::vector<SplitCase> splitCases() {
    // 1 << 20 is 1048576 characters, far more than one piece of the largest size used below, so
    // this line has to be put together from many pieces.
    const std::string longLine(1 << 20, 'x');
    return {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"CR LF LF", "a\r\n\nb\r\n", {"a", "", "b"}},
        {"LF CR", "a\n\rb", {"a", "", "b"}},
        {"empty lines kept", "a\r\n\r\n\r\nb", {"a", "", "", "b"}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"Ctrl-Z ends the file",
         "a\r\nb\x1a"
         "c\r\nd\r\n",
         {"a", "b"}},
        {"Ctrl-Z at a line start",
         "a\r\n\x1a"
         "b",
         {"a"}},
        {"empty file", "", {""}},
        {"only a line end", "\r\n", {""}},
        {"bytes as they are", "\xb3\xf3\x9f\t\x01 ", {"\xb3\xf3\x9f\t\x01 "}},
        {"very long line", "a\r\n" + longLine + "\r\nb", {"a", longLine, "b"}},
    };
}

TEST(SplitTextLines, EveryLineEndCountsAndCtrlZEndsTheFile) {
    // The case with Ctrl-Z at a line start expects "a" alone: the line that the Ctrl-Z would open
    // is not given, not even as an empty one.
    for (const SplitCase& c : splitCases())
        EXPECT_EQ(splitTextLines(c.bytes), c.lines) << c.name;
}

// The lines of bytes given in pieces of the given size, as a file read piece by piece gives them.
Lines splitInPieces(std::string_view bytes, std::size_t piece) {
    Lines lines;
    TextLineSplitter splitter([&lines](std::string_view text) { lines.emplace_back(text); });
    // take answers whether more bytes are wanted, and the loop stops once it says no, as after a
    // Ctrl-Z. The last substr is cut to what is left, so the size need not divide the length. The
    // empty piece in the body comes after every real one, also between a CR and its LF, where it
    // must not make the LF count as a second line end.
    for (std::size_t at = 0; at < bytes.size() && splitter.take(bytes.substr(at, piece)); at += piece)
        splitter.take({});
    // finish gives the last line when no line end closed it, as "d" in "a\rb\nc\r\nd". For an
    // empty file the loop does not run at all, and the one empty line comes from here.
    splitter.finish();
    return lines;
}

// Wherever the pieces end, between a CR and its LF, in a line or just before a Ctrl-Z, the lines are those
// of the whole; a piece of no bytes changes nothing.
TEST(SplitTextLines, PiecesGiveTheLinesOfTheWhole) {
    for (const SplitCase& c : splitCases()) {
        // Sizes up to 20 put a border at every place of the short cases; "a\r\nb\r\n" in pieces of
        // 2 is split as "a\r", "\nb", "\r\n". The cap keeps the very long case from being run with
        // a million sizes. Size 0 is left out because the loop would not advance.
        const std::size_t most = std::min<std::size_t>(c.bytes.size(), 20);
        for (std::size_t piece = 1; piece <= most; ++piece)
            EXPECT_EQ(splitInPieces(c.bytes, piece), c.lines) << c.name << ", pieces of " << piece;
        // 1 << 16 is 65536 bytes: the short cases fit into one piece, and the long one, 1048582
        // bytes, takes 17. For the empty file this is the sole check, since most is 0 there.
        EXPECT_EQ(splitInPieces(c.bytes, 1 << 16), c.lines) << c.name;
    }
}

// The former log's header, its own call locked as after an accepted header.
CabrilloHeader acceptedFormerHeader() {
    // The fields are filled before the read, so a field that a file does not mention can be seen
    // to keep its value. The lock is set because a read must leave it as it was.
    CabrilloHeader h = test::formerLog().Header;
    h.OwnCallLocked = true;
    return h;
}

// change receives the former header with its soapbox emptied and makes the few changes that the
// bytes should bring; everything it does not touch is expected to stay. ownCall is nullopt where
// the file has no call-sign line, which differs from an empty call.
struct KeyCase {
    const char* name;
    std::string bytes;
    std::function<void(CabrilloHeader&)> change; // what the lines change in the former header
    Lines qsoLines = {};
    std::optional<std::string> ownCall = {};
};

TEST(ReadCabrillo, HeaderLinesFillTheirFieldsAndOnlyQsoLinesAreLogged) {
    // The worked call SP9NAME contains the key NAME. A search for keys that ran before the test
    // for a QSO line would take this line as the operator's name.
    const std::string nameInCall =
        "QSO: 14000 PH 2024-07-13 1205 SP9XYZ        59  28     SP9NAME       59  PZK    ";
    // Two ways of reading meet in these cases. A line that starts with one of the writer's heads,
    // blank included, gives its value as it stands: "CALLSIGN:  sp9xyz \t" keeps the second blank
    // and the tab. Other lines are searched for the older keys and their values are trimmed, so
    // "CALLSIGN:sp9xyz \t" gives sp9xyz.
    const KeyCase cases[] = {
        {"writer's call-sign line, taken as it stands",
         "CALLSIGN:  sp9xyz \t",
         [](CabrilloHeader& h) { h.OwnCall = " sp9xyz \t"; },
         {},
         " sp9xyz \t"},
        {"CALLSIGN key without the blank",
         "CALLSIGN:sp9xyz \t",
         [](CabrilloHeader& h) { h.OwnCall = "sp9xyz"; },
         {},
         "sp9xyz"},
        {"old contest key", "CONTEST : PZK-CUP", [](CabrilloHeader& h) { h.ContestName = "PZK-CUP"; }},
        {"writer's contest line", "CONTEST: SP DX", [](CabrilloHeader& h) { h.ContestName = "SP DX"; }},
        {"CATEGORY", "CATEGORY: SINGLE-OP ALL", [](CabrilloHeader& h) { h.Category = "SINGLE-OP ALL"; }},
        {"PROVINCE", "PROVINCE: XX", [](CabrilloHeader& h) { h.Operators = "XX"; }},
        {"LOCATOR", "LOCATOR: JO90", [](CabrilloHeader&) {}},
        {"CLAIMED-SCORE", "CLAIMED-SCORE: 1234", [](CabrilloHeader& h) { h.ClaimedScore = "1234"; }},
        {"NAME without colon", "NAME Jan Nowak ",
         [](CabrilloHeader& h) { h.OperatorName = "NAME Jan Nowak"; }},
        {"writer's name line", "NAME: Jan \xaf\xf3\xb3kiewski",
         [](CabrilloHeader& h) { h.OperatorName = "Jan \xaf\xf3\xb3kiewski"; }},
        {"old address key with e-mail", "ADDRESS : E-MAIL: x",
         [](CabrilloHeader& h) {
             // With a blank before the colon this is not the writer's address head, so the search
             // for keys finds both ADDRESS and E-MAIL and fills two fields. The writer's own
             // "ADDRESS: E-MAIL: " line fills the e-mail alone.
             h.AddressLine1 = "E-MAIL: x";
             h.Email = "x";
         }},
        {"E-MAIL", "E-MAIL: jan@example.pl", [](CabrilloHeader& h) { h.Email = "jan@example.pl"; }},
        {"writer's e-mail line", "ADDRESS: E-MAIL: jan@example.pl",
         [](CabrilloHeader& h) { h.Email = "jan@example.pl"; }},
        {"writer's empty e-mail line", "ADDRESS: E-MAIL: ", [](CabrilloHeader& h) { h.Email = ""; }},
        {"writer's address line", "ADDRESS: ul. \xa3\xb9kowa 5",
         [](CabrilloHeader& h) { h.AddressLine1 = "ul. \xa3\xb9kowa 5"; }},
        {"writer's operators line", "OPERATORS: SP9XYZ SP9ABC",
         [](CabrilloHeader& h) { h.Operators = "SP9XYZ SP9ABC"; }},
        {"soapbox remark",
         "SOAPBOX: Dzi\xea"
         "kuj\xea!",
         [](CabrilloHeader& h) {
             h.Soapbox = {"Dzi\xea"
                          "kuj\xea!"};
         }},
        {"soapbox holding a QSO head stays a remark", "SOAPBOX: QSO: test",
         [](CabrilloHeader& h) { h.Soapbox = {"QSO: test"}; }},
        {"fixed empty soapbox line is no remark", "SOAPBOX: ", [](CabrilloHeader&) {}},
        {"QSO line holding a key is taken whole", nameInCall, [](CabrilloHeader&) {}, {nameInCall}},
        {"QSO line keeps its trailing blanks", kLine20m, [](CabrilloHeader&) {}, {kLine20m}},
        {"blank before QSO", " " + kLine20m, [](CabrilloHeader&) {}},
        {"small letters", "qso:" + kLine20m.substr(4), [](CabrilloHeader&) {}},
        {"fixed lines", "START-OF-LOG: 2.0\r\nARRL_SECTION: DX\r\nEND-OF-LOG:", [](CabrilloHeader&) {}},
        {"four old address lines", "ADDRESS : a\r\nADDRESS : b\r\nADDRESS : c\r\nADDRESS : d",
         [](CabrilloHeader& h) {
             // There are three fields for addresses. A fourth line goes into the last of them
             // again, so "c" is replaced by "d".
             h.AddressLine1 = "a";
             h.AddressLine2 = "b";
             h.AddressLine3 = "d";
         }},
        {"writer's address lines in order, an empty one included", "ADDRESS: a\r\nADDRESS: \r\nADDRESS: c",
         [](CabrilloHeader& h) {
             // The empty line takes its turn in the count. If it were passed over, "c" would land
             // in the second field and a log written and read back would change.
             h.AddressLine1 = "a";
             h.AddressLine2 = "";
             h.AddressLine3 = "c";
         }},
        {"writer's soapbox",
         "SOAPBOX: a\r\nSOAPBOX: \r\nSOAPBOX: b\r\nSOAPBOX: \r\n" + kLine20m,
         [](CabrilloHeader& h) {
             // The writer closes its remarks with one fixed empty SOAPBOX line, and that last one
             // is dropped. The empty remark between "a" and "b" was the user's and stays.
             h.Soapbox = {"a", "", "b"};
         },
         {kLine20m}},
        {"soapbox without the fixed line", "SOAPBOX: a\r\nSOAPBOX: b",
         [](CabrilloHeader& h) {
             // The end of the remarks is not cut blindly: the last one goes when it is empty, and
             // here "b" is kept.
             h.Soapbox = {"a", "b"};
         }},
        {"LF line ends",
         "CALLSIGN: SP9XYZ\n" + kLine20m + "\n" + kLine2m + "\n",
         [](CabrilloHeader& h) { h.OwnCall = "SP9XYZ"; },
         {kLine20m, kLine2m},
         "SP9XYZ"},
        {"CR LF LF before a QSO line",
         "CALLSIGN: SP9XYZ\r\n\n" + kLine20m,
         [](CabrilloHeader& h) { h.OwnCall = "SP9XYZ"; },
         {kLine20m},
         "SP9XYZ"},
        {"Ctrl-Z ends the file",
         kLine20m + "\r\n\x1a" + kLine2m + "\r\nCALLSIGN: SP9XYZ\r\n",
         [](CabrilloHeader&) {},
         {kLine20m}},
        {"empty file", "", [](CabrilloHeader&) {}},
        // The writer's lines are read by their heads: values as they stand, keys inside them are text.
        {"blanks at both ends of a value", "NAME:  Jan Nowak \r\nSOAPBOX: wrapped at a blank ",
         [](CabrilloHeader& h) {
             // One blank after the colon belongs to the head and the rest to the value. "NAME:
             // Jan Nowak " therefore keeps a blank at each end, and a remark that was wrapped at a
             // blank keeps it too.
             h.OperatorName = " Jan Nowak ";
             h.Soapbox = {"wrapped at a blank "};
         }},
        {"remarks holding keys",
         "SOAPBOX: CALLSIGN: SP9XYZ/P USED\r\nSOAPBOX: NAME OF CLUB SP9KAT\r\nSOAPBOX: E-MAIL: me@x\r\n"
         "SOAPBOX: QTH LOCATOR JO90\r\nSOAPBOX: ADDRESS : CONTEST : PROVINCE",
         [](CabrilloHeader& h) {
             h.Soapbox = {"CALLSIGN: SP9XYZ/P USED", "NAME OF CLUB SP9KAT", "E-MAIL: me@x",
                          "QTH LOCATOR JO90", "ADDRESS : CONTEST : PROVINCE"};
         }},
        {"values holding keys",
         "NAME: Jan E-MAIL Nowak\r\nADDRESS: NAME Street 1\r\nADDRESS: E-MAIL: CALLSIGN: x\r\n"
         "CATEGORY: CLAIMED-SCORE: 5",
         [](CabrilloHeader& h) {
             // The e-mail line begins with the address head but does not count as an address, and
             // the CALLSIGN inside it is plain text: the own call is not changed.
             h.OperatorName = "Jan E-MAIL Nowak";
             h.AddressLine1 = "NAME Street 1";
             h.Email = "CALLSIGN: x";
             h.Category = "CLAIMED-SCORE: 5";
         }},
        {"heads with their trailing blank stripped",
         "CONTEST:\r\nCATEGORY:\r\nCLAIMED-SCORE:\r\nNAME:\r\nADDRESS: E-MAIL:\r\nADDRESS:\r\nADDRESS:\r\n"
         "ADDRESS: c\r\nOPERATORS:\r\nSOAPBOX: a\r\nSOAPBOX:",
         [](CabrilloHeader& h) {
             // An editor that strips trailing blanks leaves heads without theirs, and these must
             // still be known as empty values. The two bare ADDRESS lines use up the first two
             // fields, so "c" is the third, and the bare SOAPBOX at the end is the fixed line that
             // is dropped.
             h.ContestName = h.Category = h.ClaimedScore = h.OperatorName = h.Email = "";
             h.AddressLine1 = h.AddressLine2 = h.Operators = "";
             h.AddressLine3 = "c";
             h.Soapbox = {"a"};
         }},
        {"old address key and writer's address lines counted together",
         "ADDRESS : a\r\nADDRESS: b\r\nADDRESS: c",
         [](CabrilloHeader& h) {
             // One count serves both spellings of the address key. With a count for each, the
             // writer's "b" would overwrite "a" in the first field.
             h.AddressLine1 = "a";
             h.AddressLine2 = "b";
             h.AddressLine3 = "c";
         }},
        {"stripped call-sign head", "CALLSIGN:", [](CabrilloHeader& h) { h.OwnCall = ""; }, {}, ""},
        {"a blank before a head keeps the key search", " NAME: Jan \r\n CONTEST: SP DX\r\n ADDRESS: x",
         [](CabrilloHeader& h) { h.OperatorName = "Jan"; }},
        // A Cabrillo 3.0 file of another program is read by its tags: its category and e-mail lines too.
        {"Cabrillo 3.0 file with LF line ends",
         "START-OF-LOG: 3.0\nCREATED-BY: Other Logger 1.0\nCONTEST: IARU-HF\nCALLSIGN: SP9XYZ\n"
         "CATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND: ALL\nGRID-LOCATOR: JO90\nCLAIMED-SCORE: 1234\n"
         "NAME: Jan Nowak\nEMAIL: jan@example.pl\nADDRESS: ul. Lipowa 1\nADDRESS-CITY: Krakow\n"
         "OPERATORS: SP9XYZ\nX-Q: not a QSO\nSOAPBOX: 73\n" +
             kLine20m + "\nX-QSO: " + kLine2m.substr(5) + "\nEND-OF-LOG:\n",
         [](CabrilloHeader& h) {
             // The file is another program's whole log: the former header's other fields go.
             h = CabrilloHeader{.OwnCallLocked = h.OwnCallLocked};
             h.ContestName = "IARU-HF";
             h.OwnCall = "SP9XYZ";
             // Two lines, CATEGORY-OPERATOR and CATEGORY-BAND, are joined with a blank.
             // ADDRESS-CITY and GRID-LOCATOR leave no trace in the header, and the X-QSO line is
             // not logged although it holds a whole QSO.
             h.Category = "SINGLE-OP ALL";
             h.Email = "jan@example.pl";
             h.ClaimedScore = "1234";
             h.OperatorName = "Jan Nowak";
             h.AddressLine1 = "ul. Lipowa 1";
             h.Operators = "SP9XYZ";
             h.Soapbox = {"73"};
         },
         {kLine20m},
         "SP9XYZ"},
    };
    for (const KeyCase& c : cases) {
        CabrilloHeader expected = acceptedFormerHeader();
        // A read replaces the remarks in every case, so the former ones go even when the file has
        // no SOAPBOX line.
        expected.Soapbox.clear();
        c.change(expected);
        const CabrilloContent content = readCabrillo(c.bytes, acceptedFormerHeader());
        // The header is compared as a whole, so a line that also changes a field it should not
        // touch fails its case.
        EXPECT_EQ(content.header, expected) << c.name;
        EXPECT_EQ(content.qsoLines, c.qsoLines) << c.name;
        EXPECT_EQ(content.entryOwnCall, c.ownCall) << c.name;
    }
}

// The load starts from a log in use: an entry in progress and a former log.
class LoadCabrilloTest : public ::testing::Test {
protected:
    // Tests with several cases call this again for each, which brings back the log but not the
    // host; they assign a new ScriptedHost themselves. The 2 m line is put in so that a load which
    // added to the old lines instead of replacing them would show.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        log = test::formerLog();
        log.Entry = test::entryInProgress("2024-07-13");
        LogLineStore(log).replaceAll({kLine2m});
    }

    std::string file(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }

    // Loads the bytes from a file chosen in the open dialog.
    void load(const std::string& bytes) {
        // The answer for the dialog is set after the file is written, and the test's log is
        // changed in place. A failed ASSERT leaves this helper alone, not the test that called it.
        ASSERT_TRUE(test::writeBytes(QString::fromStdString(file("in.cbr")), bytes));
        host.openDialogAnswers = {file("in.cbr")};
        LoadCabrillo(log, host);
    }

    // The entry after a load whose last line is the 14 MHz CW line of 2008-07-12 12:05.
    QsoEntry restoredEntry() const {
        // It starts from the entry as it is now, so it must be called before the load; fields that
        // it does not set are then expected to be kept. The minute wheel follows the time: 1205
        // gives 12:05 and 5. CW brings reports of 599 with a limit of three characters.
        QsoEntry e = log.Entry;
        e.BandIndex = 3;
        e.ModeIndex = 1;
        e.QsoDate = "2008-07-12";
        e.QsoTime = "12:05";
        e.MinuteSpin.set(5);
        e.RstSent = "599";
        e.RstReceived = "599";
        e.RstSentLimit = 3;
        e.RstReceivedLimit = 3;
        e.EntryOwnCall = "SP9XYZ";
        e.EntryOwnCallLocked = true;
        return e;
    }

    // This member must stay above fileBytes, which is built from it: members are initialised in
    // the order of their declaration.
    const std::string lastLine = qsoLine(" 14000", " CW ", "2008-07-12", "1205");
    const std::string fileBytes = "START-OF-LOG: 2.0\r\nCALLSIGN: SP9XYZ\r\nNAME: Jan Nowak\r\n" + kLine20m +
                                  "\r\n" + lastLine + "\r\nEND-OF-LOG:\r\n";
    QTemporaryDir dir;
    ContestLog log;
    ScriptedHost host;
};

TEST_F(LoadCabrilloTest, CancelledDialogChangesNothing) {
    // The whole log is copied and compared, so a cancelled dialog may not even touch the entry in
    // progress or a flag.
    const ContestLog before = log;
    host.openDialogAnswers = {std::nullopt};
    LoadCabrillo(log, host);
    EXPECT_EQ(log, before);
    ASSERT_EQ(host.openDialogs.size(), 1u);
    EXPECT_EQ(host.openDialogs[0].filter, msg::kOpenCabrilloFilter);
    EXPECT_EQ(host.openDialogs[0].filterIndex, 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.events.empty());
}

TEST_F(LoadCabrilloTest, FileThatCannotBeReadChangesNothing) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.cbr"));
    const ContestLog before = log;
    // A path that does not exist and one that is a folder fail in the same way, with an exception
    // to the caller. The log must still equal the copy after each, so the file is read before
    // anything in the log is replaced.
    for (const std::string& path : {file("missing.cbr"), file("folder.cbr")}) {
        host.openDialogAnswers = {path};
        EXPECT_THROW(LoadCabrillo(log, host), FileError) << path;
        EXPECT_EQ(log, before) << path;
    }
    EXPECT_TRUE(host.events.empty());
}

TEST_F(LoadCabrilloTest, ContinuesFromTheLastQsoLine) {
    // The pass with modified set also starts with an accepted header and a locked call. The result
    // must be the same either way, and the load leaves the mark of unsaved work as it found it.
    for (const bool modified : {false, true}) {
        SetUp();
        host = ScriptedHost();
        log.LogModified = modified;
        log.HeaderComplete = modified;
        log.Entry.EntryOwnCallLocked = modified;
        // The question about unsaved work comes up in this pass alone. No means that the load goes
        // on without a save.
        if (modified)
            host.answers = {Answer::No};
        QsoEntry expected = restoredEntry();

        load(fileBytes);

        EXPECT_EQ(log.LogLines, (Lines{kLine20m, lastLine}));
        EXPECT_EQ(log.Entry, expected);
        EXPECT_EQ(log.Header.OwnCall, "SP9XYZ");
        EXPECT_EQ(log.Header.OperatorName, "Jan Nowak");
        EXPECT_EQ(log.Header.ContestName, "IARU-HF"); // no line for it: kept
        EXPECT_TRUE(log.Header.Soapbox.empty());
        EXPECT_TRUE(log.Header.OwnCallLocked);
        EXPECT_TRUE(log.HeaderComplete);
        EXPECT_EQ(log.LogModified, modified);
        EXPECT_EQ(host.focusMoves, std::vector<Control>{Control::WorkedCall});
        // The order counts: the list is refilled before a line is selected, since an index from
        // the new file may not exist in the old list. Index 1 is the second and last of the two
        // lines.
        EXPECT_EQ(host.events, (Lines{"list reset", "select 1"}));
    }
}

TEST_F(LoadCabrilloTest, BandAndModeComeFromTheLastLine) {
    struct Case {
        std::string frequency;
        std::string mode;
        int band;
        int modeIndex;
        std::string reports;
        int limit;
    };
    // PH gives mode 0 and CW mode 1, while FM, RY and the small letters "ph" all end at 2. The
    // reports follow the mode and not the line: each line here has 59, yet the CW ones set 599 and
    // a limit of 3.
    const Case cases[] = {
        {"  1800", " PH ", 0, 0, "59", 2}, {"  3500", " CW ", 1, 1, "599", 3},
        {"  7000", " FM ", 2, 2, "59", 2}, {" 14000", " RY ", 3, 2, "59", 2},
        {" 21000", " PH ", 4, 0, "59", 2}, {" 28000", " CW ", 5, 1, "599", 3},
        {"144000", " FM ", 6, 2, "59", 2}, {" 50000", " CW ", 1, 1, "599", 3}, // not in the band table: kept
        {"  1800", " ph ", 0, 2, "59", 2},
    };
    for (const Case& c : cases) {
        SetUp();
        host = ScriptedHost();
        // The former band is set to 1 so that the 50000 kHz line, which finds no band, shows 1 as
        // the value kept. Were it 0, a fallback to the first band would look the same.
        log.Entry.BandIndex = 1;
        load(qsoLine(c.frequency, c.mode, "2024-07-13", "1205") + "\r\n");
        const std::string name = c.frequency + c.mode;
        EXPECT_EQ(log.Entry.BandIndex, c.band) << name;
        EXPECT_EQ(log.Entry.ModeIndex, c.modeIndex) << name;
        EXPECT_EQ(log.Entry.RstSent, c.reports) << name;
        EXPECT_EQ(log.Entry.RstReceived, c.reports) << name;
        EXPECT_EQ(log.Entry.RstSentLimit, c.limit) << name;
        EXPECT_EQ(log.Entry.RstReceivedLimit, c.limit) << name;
    }
}

TEST_F(LoadCabrilloTest, FileWithoutQsoLinesTakesTheHeaderAndKeepsTheEntry) {
    struct Case {
        const char* name;
        std::string bytes;
        std::function<void(CabrilloHeader&)> change;
    };
    const Case cases[] = {
        {"header only",
         "START-OF-LOG: 2.0\r\nCONTEST: SP DX\r\nCALLSIGN: SP9XYZ\r\nNAME: Jan Nowak\r\nSOAPBOX: "
         "a\r\nSOAPBOX: "
         "\r\nEND-OF-LOG:\r\n",
         [](CabrilloHeader& h) {
             h.ContestName = "SP DX";
             h.OwnCall = "SP9XYZ";
             h.OperatorName = "Jan Nowak";
             h.Soapbox = {"a"};
         }},
        {"empty file", "", [](CabrilloHeader&) {}},
    };
    for (const Case& c : cases) {
        SetUp();
        host = ScriptedHost();
        CabrilloHeader expectedHeader = log.Header;
        // Even an empty file clears the remarks and locks the call, because it counts as a load
        // whose header is accepted.
        expectedHeader.Soapbox.clear();
        expectedHeader.OwnCallLocked = true;
        c.change(expectedHeader);
        QsoEntry expectedEntry = log.Entry;
        // This follows the case's change, because the entry takes the call that the header has
        // after the load: the file's own in the first case, the former one for the empty file.
        expectedEntry.EntryOwnCall = expectedHeader.OwnCall;
        expectedEntry.EntryOwnCallLocked = true;

        load(c.bytes);

        EXPECT_EQ(log.Header, expectedHeader) << c.name;
        EXPECT_EQ(log.Entry, expectedEntry) << c.name;
        EXPECT_TRUE(log.LogLines.empty()) << c.name;
        EXPECT_TRUE(log.HeaderComplete) << c.name;
        EXPECT_FALSE(log.LogModified) << c.name;
        EXPECT_EQ(host.listResets, 1) << c.name;
        // The list is reset once, but with no lines there is none to select.
        EXPECT_TRUE(host.selectedLines.empty()) << c.name;
    }
}

TEST_F(LoadCabrilloTest, FileWithOnlyQsoLinesAcceptsEvenAnEmptyOwnCall) {
    // Both copies of the call are emptied. The line that is loaded has SP9XYZ in its own column,
    // and the entry must stay empty all the same: the call is not taken from a QSO line.
    log.Entry.EntryOwnCall = "";
    log.Header.OwnCall = "";
    load(lastLine + "\r\n");
    EXPECT_TRUE(log.HeaderComplete);
    EXPECT_EQ(log.Entry.EntryOwnCall, "");
    EXPECT_TRUE(log.Entry.EntryOwnCallLocked);
    EXPECT_TRUE(log.Header.OwnCallLocked);
    EXPECT_EQ(log.Entry.QsoDate, "2008-07-12");
}

TEST_F(LoadCabrilloTest, MinutesThatAreNoNumberStopAfterBandModeDateAndTime) {
    struct Case {
        std::string time;
        std::string failure;
        std::string restoredTime;
    };
    // The time is cut after two characters and joined again with a colon, and the part after the
    // cut is read as the minutes. "12" leaves an empty text and "12x5" leaves "x5", which the
    // message then quotes.
    const Case cases[] = {
        {"12", "'' is not a valid integer value", "12:"},
        {"12x5", "'x5' is not a valid integer value", "12:x5"},
    };
    for (const Case& c : cases) {
        SetUp();
        host = ScriptedHost();
        log.LogModified = false;
        // Taken before the load and changed in those fields alone that are set before the minutes
        // are read. The reports, the minute wheel and the lock are left as they were, so a change
        // in the order of the steps shows here.
        QsoEntry expected = log.Entry;
        expected.BandIndex = 3;
        expected.ModeIndex = 1;
        expected.QsoDate = "2008-07-12";
        expected.QsoTime = c.restoredTime;
        // A line cut short after the time.
        const std::string line = "QSO: 14000 CW 2008-07-12 " + c.time;
        try {
            load("CALLSIGN: SP9XYZ\r\n" + line + "\r\n");
            ADD_FAILURE() << c.time << ": no failure";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), c.failure);
        }
        // The call is in the entry by the time the minutes fail, though it is not yet locked.
        expected.EntryOwnCall = "SP9XYZ";
        EXPECT_EQ(log.Entry, expected) << c.time;
        // The failure undoes nothing: the new lines are already in the log and the first is
        // selected, while the header is not yet accepted and the focus has not moved.
        EXPECT_EQ(log.LogLines, Lines{line}) << c.time;
        EXPECT_FALSE(log.HeaderComplete) << c.time;
        EXPECT_FALSE(log.Header.OwnCallLocked) << c.time;
        EXPECT_FALSE(log.LogModified) << c.time;
        EXPECT_TRUE(host.focusMoves.empty()) << c.time;
        EXPECT_EQ(host.selectedLines, std::vector<int>{0}) << c.time;
    }
}

TEST_F(LoadCabrilloTest, UnsavedWorkIsOfferedForSavingFirst) {
    const Message question{Icon::Question, Buttons::YesNo, msg::kCaptionQuestion, msg::kUnsavedQuit};
    struct Case {
        const char* name;
        Answer answer;
        bool written; // what the save does on Yes
        bool loads;
    };
    // No loads without saving. Yes loads if the save succeeded, and a save that wrote nothing
    // stops the load, as the work would be lost otherwise.
    const Case cases[] = {
        {"No", Answer::No, false, true},
        {"Yes, saved", Answer::Yes, true, true},
        {"Yes, nothing saved", Answer::Yes, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        host = ScriptedHost();
        log.LogModified = true;
        log.HeaderComplete = true;
        std::vector<std::size_t> dialogsBeforeSave;
        host.answers = {c.answer};
        host.saveCabrillo = [&, written = c.written] {
            dialogsBeforeSave.push_back(host.openDialogs.size());
            if (written)
                log.LogModified = false;
            return written;
        };
        const ContestLog before = log;
        ASSERT_TRUE(test::writeBytes(QString::fromStdString(file("in.cbr")), fileBytes));
        // An answer is prepared just where the dialog should appear, since the check that all
        // answers were used would fail on one left over.
        if (c.loads)
            host.openDialogAnswers = {file("in.cbr")};

        LoadCabrillo(log, host);

        EXPECT_EQ(host.messages, std::vector<Message>{question}) << c.name;
        EXPECT_TRUE(host.allAnswersUsed()) << c.name;
        if (c.answer == Answer::Yes) {
            // One entry of 0 says two things: the save ran once, and it ran before a file was
            // asked for.
            EXPECT_EQ(dialogsBeforeSave, std::vector<std::size_t>{0}) << c.name;
        }
        if (c.loads) {
            EXPECT_EQ(log.LogLines, (Lines{kLine20m, lastLine})) << c.name;
            // The load itself does not change the mark: after No it is still set, and after a save
            // it is clear because the save cleared it.
            EXPECT_EQ(log.LogModified, !c.written) << c.name;
        } else {
            EXPECT_EQ(log, before) << c.name;
            EXPECT_TRUE(host.openDialogs.empty()) << c.name;
        }
    }
}

TEST_F(LoadCabrilloTest, SavedLogAsksNothing) {
    log.LogModified = false;
    // The host has no answer for a question here, and none may be asked.
    load(fileBytes);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(log.LogLines.size(), 2u);
}

// A log written, loaded into a fresh log and written again gives the same bytes.
class RoundTripTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    static std::string written(const ContestLog& log) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeCabrillo(log, buffer);
        return buffer.data().toStdString();
    }

    // Saves through the save button, loads into a fresh log, saves that; returns the loaded log.
    ContestLog roundTrip(ContestLog original, const char* first, const char* second) {
        // The log is taken by value, so the saves do not touch the caller's, which is compared
        // afterwards. The two save answers are used in order, first for the original and then for
        // the loaded log.
        const std::string firstPath = QDir(dir.path()).filePath(first).toStdString();
        const std::string secondPath = QDir(dir.path()).filePath(second).toStdString();
        ScriptedHost host;
        host.saveDialogAnswers = {firstPath, secondPath};
        host.openDialogAnswers = {firstPath};
        EXPECT_TRUE(SaveCabrillo(original, host));

        ContestLog fresh;
        // Every field that the file does not carry would keep what ResetHeader puts in, and so
        // would show as a difference between the two files or headers.
        ResetHeader(fresh);
        LoadCabrillo(fresh, host);
        EXPECT_TRUE(SaveCabrillo(fresh, host));
        EXPECT_TRUE(host.allAnswersUsed());
        return fresh;
    }

    std::string bytesOf(const char* name) const { return test::readBytes(QDir(dir.path()).filePath(name)); }

    QTemporaryDir dir;
};

TEST_F(RoundTripTest, FullHeaderPolishLettersSoapboxAndQsoLines) {
    ContestLog log;
    CabrilloHeader& h = log.Header;
    h.OwnCall = "SP9XYZ";
    h.Category = "SINGLE-OP ALL HIGH";
    h.ContestName = "SP DX CONTEST";
    h.OperatorName = "Jan \xaf\xf3\xb3kiewski";
    h.Email = "sp9xyz@example.pl";
    h.ClaimedScore = "123456";
    h.AddressLine1 = "ul. \xa3\xb9kowa 5";
    h.AddressLine2 = "31-000 Krak\xf3w";
    h.AddressLine3 = "POLSKA";
    h.Operators = "SP9XYZ SP9ABC";
    // The empty remark in the middle must survive, although the reader drops an empty one at the
    // end. The literal is broken up because a hex escape takes in every hex digit after it:
    // written together, the "c" of "ci" would become part of \x9c.
    h.Soapbox = {"Dzi\xea"
                 "kuj\xea za \xb3\xb9"
                 "czno\x9c"
                 "ci!",
                 "", "73 de SP9XYZ"};
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.HeaderComplete = true;
    log.LogModified = true;
    LogLineStore(log).replaceAll({kLine20m, kLine2m});

    const ContestLog loaded = roundTrip(log, "a.cbr", "b.cbr");

    // The file from the save command must equal what writeCabrillo gives for the same log, so the
    // command adds and changes no byte. The second file is then compared with the first.
    EXPECT_EQ(bytesOf("a.cbr"), written(log));
    EXPECT_EQ(bytesOf("b.cbr"), bytesOf("a.cbr"));
    CabrilloHeader expected = log.Header;
    // The lock is the one difference allowed: a load accepts the header, while the original was
    // filled in by hand.
    expected.OwnCallLocked = true;
    EXPECT_EQ(loaded.Header, expected);
    EXPECT_EQ(loaded.LogLines, log.LogLines);
}

TEST_F(RoundTripTest, EmptyFieldsEmptySoapboxAndNoQsoLine) {
    ContestLog log;
    CabrilloHeader& h = log.Header;
    h.OwnCall = "SP9XYZ";
    h.Category = "CHECKLOG";
    // An empty contest name must come back empty and not as a value that the fresh log had before.
    h.ContestName = "";
    h.OperatorName = "Jan Nowak";
    h.ClaimedScore = "0";
    h.AddressLine1 = "Krak\xf3w";
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.HeaderComplete = true;

    const ContestLog loaded = roundTrip(log, "a.cbr", "b.cbr");

    // A value that is lost or filled in by the load would appear in the second file, even where
    // the headers look alike.
    EXPECT_EQ(bytesOf("b.cbr"), bytesOf("a.cbr"));
    CabrilloHeader expected = log.Header;
    expected.OwnCallLocked = true;
    EXPECT_EQ(loaded.Header, expected);
    EXPECT_TRUE(loaded.LogLines.empty());
}

} // namespace
} // namespace zelvik
