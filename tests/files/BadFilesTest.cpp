// Files that are no proper Cabrillo log: each one loads into what its lines give, or fails with its message,
// and a load that cannot start leaves the log in use exactly as it was.

#include "Errors.h"
#include "FileTestSupport.h"
#include "AllLines.h"
#include "LoadCabrillo.h"
#include "LogLineStore.h"
#include "Messages.h"
#include "SaveCabrillo.h"
#include "ScriptedHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <random>

namespace zelvik {
namespace {

using namespace std::string_literals;
using test::ScriptedHost;
using Lines = std::vector<std::string>;

// 14 MHz SSB, 2024-07-13 12:05, and 144 MHz CW, 2024-07-14 09:59.
using test::kLine20m;
using test::kLine2m;
const std::string kHeader = "START-OF-LOG: 2.0\r\nCALLSIGN: SP9XYZ\r\nNAME: Jan Nowak\r\n";
const std::string kGoodLog = kHeader + kLine20m + "\r\n" + kLine2m + "\r\nEND-OF-LOG:\r\n";
const std::string kNotANumber = "'' is not a valid integer value";

// Random bytes of every value, the same on every run. With `capitals` false the letters A-Z are lowered, so
// that no header key and no "QSO:" can occur; with `ctrlZ` false every Ctrl-Z becomes a NUL.
std::string randomBytes(std::size_t size, unsigned seed, bool capitals, bool ctrlZ) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xff);
        if (!capitals && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (!ctrlZ && c == '\x1a')
            c = '\0';
    }
    return bytes;
}

// The entry fields a last QSO line gives before its minutes are converted.
void restoredUpToTheMinutes(ContestLog& log, std::optional<int> band, int mode, const std::string& date,
                            const std::string& time) {
    if (band)
        log.Entry.BandIndex = *band;
    log.Entry.ModeIndex = mode;
    log.Entry.QsoDate = date;
    log.Entry.QsoTime = time;
}

// The whole restore from a last QSO line: entry fields, reports of the mode, header accepted, own call
// locked.
void restored(ContestLog& log, std::optional<int> band, int mode, const std::string& date,
              const std::string& time, int minute) {
    restoredUpToTheMinutes(log, band, mode, date, time);
    QsoEntry& e = log.Entry;
    e.MinuteSpin.set(minute);
    const bool cw = mode == 1;
    e.RstSent = e.RstReceived = cw ? "599" : "59";
    e.RstSentLimit = e.RstReceivedLimit = cw ? 3 : 2;
    e.EntryOwnCallLocked = true;
    log.Header.OwnCallLocked = true;
    log.HeaderComplete = true;
}

// A file without a QSO line: its header is taken and the entry keeps its values.
void acceptedWithoutQso(ContestLog& log) {
    LogLineStore(log).replaceAll({});
    log.Entry.EntryOwnCallLocked = true;
    log.Header.OwnCallLocked = true;
    log.HeaderComplete = true;
}

void ownCallAndName(ContestLog& log, const std::string& name = "Jan Nowak") {
    log.Header.OwnCall = "SP9XYZ";
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.Header.OperatorName = name;
}

// What kGoodLog gives.
void tookGoodLog(ContestLog& log) {
    ownCallAndName(log);
    LogLineStore(log).replaceAll({kLine20m, kLine2m});
    restored(log, 6, 1, "2024-07-14", "09:59", 59);
}

// Lines of a 90-character QSO line cut to every length from 0 to 90, joined by CR LF.
std::string linesOfEveryLength(bool longestLast, Lines& qsoLines) {
    const std::string full = kLine2m + "0123456789";
    std::string bytes;
    qsoLines.clear();
    for (std::size_t i = 0; i <= full.size(); ++i) {
        const std::string line = full.substr(0, longestLast ? i : full.size() - i);
        bytes += line + "\r\n";
        if (line.size() >= 4)
            qsoLines.push_back(line);
    }
    return bytes;
}

struct BadFile {
    const char* name;
    std::function<std::string()> bytes;
    // Turns the log as it was into the log expected after the load.
    std::function<void(ContestLog&)> expect;
    // The failure's text; empty when the file loads.
    std::string failure = {};
};

class BadFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string path(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }

    struct Loaded {
        ContestLog log = test::formerLog();
        ScriptedHost host;
        std::optional<std::string> failure;
    };

    // Loads the file chosen in the open dialog over the former log.
    Loaded load(const std::string& file) const {
        Loaded loaded;
        loaded.host.openDialogAnswers = {file};
        try {
            LoadCabrillo(loaded.log, loaded.host);
        } catch (const Failure& f) {
            loaded.failure = f.what();
        }
        return loaded;
    }

    // Checks the log and what the window layer was asked to do against the expected outcome.
    static void expectOutcome(const Loaded& loaded, const std::function<void(ContestLog&)>& expect,
                              const std::string& expectedFailure) {
        const ContestLog& log = loaded.log;
        const ScriptedHost& host = loaded.host;
        // Every load that reads its file to the end replaces the soapbox.
        ContestLog expected = test::formerLog();
        expected.Header.Soapbox.clear();
        expect(expected);
        // What is counted from the lines is made from the expected lines afresh.
        LogLineStore(expected).replaceAll(allLines(expected.LogLines));

        EXPECT_EQ(loaded.failure.value_or(""), expectedFailure);
        if (loaded.failure) {
            EXPECT_EQ(defaultErrorBox(*loaded.failure),
                      (Message{Icon::Error, Buttons::Ok, msg::kCaptionProgram, expectedFailure + "."}));
        }
        EXPECT_TRUE(log.Header == expected.Header);
        EXPECT_TRUE(log.Entry == expected.Entry);
        EXPECT_EQ(log.LogLines.size(), expected.LogLines.size());
        EXPECT_TRUE(log.LogLines == expected.LogLines);
        EXPECT_EQ(log.HeaderComplete, expected.HeaderComplete);
        EXPECT_TRUE(log == expected);
        // The list shows the new lines with the last one selected; the focus moves only on success.
        EXPECT_EQ(host.listResets, 1);
        EXPECT_EQ(host.selectedLines,
                  log.LogLines.empty() ? std::vector<int>{} : std::vector<int>{int(log.LogLines.size()) - 1});
        EXPECT_EQ(host.focusMoves,
                  loaded.failure ? std::vector<Control>{} : std::vector<Control>{Control::WorkedCall});
        EXPECT_TRUE(host.messages.empty());
        EXPECT_TRUE(host.allAnswersUsed());
    }

    void expectLoad(const std::string& bytes, const std::function<void(ContestLog&)>& expect,
                    const std::string& expectedFailure) {
        ASSERT_TRUE(test::writeBytes(QString::fromStdString(path("in.cbr")), bytes));
        expectOutcome(load(path("in.cbr")), expect, expectedFailure);
    }

    QTemporaryDir dir;
};

TEST_F(BadFilesTest, EachLoadsWhatItsLinesGiveOrFailsWithItsMessage) {
    Lines longestLast;
    Lines shortestLast;
    const std::string upToTime = kLine2m.substr(0, 27);
    const std::string nulLine1 = [] {
        std::string line = kLine20m;
        line[4] = '\0';  // the frequency's leading blank
        line[57] = '\0'; // inside the worked call
        return line;
    }();
    const std::string nulLine2 = [] {
        std::string line = kLine2m;
        line[22] = '\0'; // the tens of the day
        line[79] = '\0'; // the last column
        return line;
    }();
    const std::string utf8Header = "\xef\xbb\xbf"
                                   "START-OF-LOG: 3.0\r\n"
                                   "CONTEST: SP DX\r\n"
                                   "CALLSIGN: SP9XYZ\r\n"
                                   "NAME: Jan \xc5\xbb\xc3\xb3\xc5\x82kiewski\r\n"
                                   "ADDRESS: ul. \xc5\x81\xc4\x85kowa 5\r\n"
                                   "ADDRESS: 31-000 Krak\xc3\xb3w\r\n"
                                   "ADDRESS: Polska\r\n"
                                   "OPERATORS: SP9XYZ\r\n"
                                   "SOAPBOX: Dzi\xc4\x99kuj\xc4\x99 za \xc5\x82\xc4\x85"
                                   "czno\xc5\x9b\xc4\x87!\r\n"
                                   "SOAPBOX: \r\n";

    const BadFile files[] = {
        {"empty file", [] { return ""s; }, acceptedWithoutQso},
        {"random bytes, the first Ctrl-Z ending them", [] { return randomBytes(1 << 16, 1250, false, true); },
         acceptedWithoutQso},
        {"random bytes with NUL but no Ctrl-Z around a QSO line",
         [] {
             return randomBytes(1 << 16, 1, false, false) + "\r\n" + kLine20m + "\r\n" +
                    randomBytes(1 << 16, 2, false, false);
         },
         [](ContestLog& log) {
             LogLineStore(log).replaceAll({kLine20m});
             restored(log, 3, 0, "2024-07-13", "12:05", 5);
         }},
        {"Ctrl-Z after the log, random bytes and more lines behind it",
         [] {
             return kGoodLog + "\x1a" + randomBytes(1 << 12, 3, true, true) + "\r\nCALLSIGN: JUNK\r\n" +
                    kLine20m + "\r\n";
         },
         tookGoodLog},
        {"Ctrl-Z as the first byte", [] { return "\x1a" + kGoodLog; }, acceptedWithoutQso},
        {"Ctrl-Z in the last QSO line behind its time",
         [] { return kHeader + kLine20m + "\r\n" + kLine2m.substr(0, 40) + "\x1a" + kLine2m.substr(40); },
         [](ContestLog& log) {
             ownCallAndName(log);
             LogLineStore(log).replaceAll({kLine20m, kLine2m.substr(0, 40)});
             restored(log, 6, 1, "2024-07-14", "09:59", 59);
         }},
        {"Ctrl-Z in the last QSO line before its minutes",
         [=] { return kHeader + kLine20m + "\r\n" + upToTime + "\x1a" + kLine2m.substr(27); },
         [=](ContestLog& log) {
             ownCallAndName(log);
             LogLineStore(log).replaceAll({kLine20m, upToTime});
             restoredUpToTheMinutes(log, 6, 1, "2024-07-14", "09:");
         },
         kNotANumber},
        {"last QSO line ending after the first digit of its minutes",
         [] { return kLine2m.substr(0, 28) + "\r\n"; },
         [](ContestLog& log) {
             LogLineStore(log).replaceAll({kLine2m.substr(0, 28)});
             restored(log, 6, 1, "2024-07-14", "09:5", 5);
         }},
        {"NUL bytes in QSO lines and header values",
         [=] {
             return "CALLSIGN: SP9XYZ\0\r\nNAME: Jan\0Nowak\r\n"s + std::string(100, '\0') + "\r\n" +
                    nulLine1 + "\r\n\0"s + kLine20m + "\r\n" + nulLine2 + "\r\n";
         },
         [=](ContestLog& log) {
             ownCallAndName(log, "Jan\0Nowak"s);
             // The writer's head takes the rest of the line as it stands, the NUL at its end included.
             log.Header.OwnCall = log.Entry.EntryOwnCall = "SP9XYZ\0"s;
             LogLineStore(log).replaceAll({nulLine1, nulLine2});
             restored(log, 6, 1, "2024-07-\0"s + "4", "09:59", 59);
         }},
        {"QSO lines of every length, the longest last", [&] { return linesOfEveryLength(true, longestLast); },
         [&](ContestLog& log) {
             LogLineStore(log).replaceAll(longestLast);
             restored(log, 6, 1, "2024-07-14", "09:59", 59);
         }},
        {"QSO lines of every length, the shortest last",
         [&] { return linesOfEveryLength(false, shortestLast); },
         [&](ContestLog& log) {
             LogLineStore(log).replaceAll(shortestLast);
             restoredUpToTheMinutes(log, std::nullopt, 2, "", ":");
         },
         kNotANumber},
        {"UTF-8 header with Polish letters, bytes taken as they are", [=] { return utf8Header + kLine20m; },
         [](ContestLog& log) {
             CabrilloHeader& h = log.Header;
             // A Cabrillo 3.0 file is its program's whole log: nothing of the former header stays.
             h = CabrilloHeader{.OwnCallLocked = h.OwnCallLocked};
             ownCallAndName(log, "Jan \xc5\xbb\xc3\xb3\xc5\x82kiewski");
             h.ContestName = "SP DX";
             h.AddressLine1 = "ul. \xc5\x81\xc4\x85kowa 5";
             h.AddressLine2 = "31-000 Krak\xc3\xb3w";
             h.AddressLine3 = "Polska";
             h.Operators = "SP9XYZ";
             h.Soapbox = {"Dzi\xc4\x99kuj\xc4\x99 za \xc5\x82\xc4\x85"
                          "czno\xc5\x9b\xc4\x87!"};
             LogLineStore(log).replaceAll({kLine20m});
             restored(log, 3, 0, "2024-07-13", "12:05", 5);
         }},
    };
    for (const BadFile& file : files) {
        SCOPED_TRACE(file.name);
        // The bytes first: the lines of every length are collected while they are made.
        const std::string bytes = file.bytes();
        expectLoad(bytes, file.expect, file.failure);
    }
}

TEST_F(BadFilesTest, FiftyMegabyteLineWithoutLineEnd) {
    // One file for the three cases, which differ only in their first 80 bytes: made and written once.
    const std::string filler(50u << 20, 'x');
    const QString file = QString::fromStdString(path("big.cbr"));
    const auto writeHead = [&](const std::string& head) {
        QFile out(file);
        return out.open(QIODevice::ReadWrite) && out.write(head.data(), qint64(head.size())) == 80;
    };
    ASSERT_TRUE(test::writeBytes(file, std::string(80, 'x')));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::Append));
        ASSERT_EQ(out.write(filler.data(), qint64(filler.size())), qint64(filler.size()));
    }
    // The long line is compared in place and then stands in the log as a short mark, so that the checks
    // make no copy of it.
    const auto takeLongLine = [&](Loaded& loaded, const std::string& head) {
        LogLineList& lines = loaded.log.LogLines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            if (line.size() > filler.size()) {
                EXPECT_EQ(line.size(), head.size() + filler.size());
                EXPECT_EQ(line.compare(0, head.size(), head), 0);
                EXPECT_EQ(line.compare(head.size(), std::string::npos, filler), 0);
                LogLineStore(loaded.log).exchange(int(i), "<long line>");
            }
        }
    };

    {
        SCOPED_TRACE("no QSO line");
        Loaded loaded = load(file.toStdString());
        takeLongLine(loaded, std::string(80, 'x'));
        expectOutcome(loaded, acceptedWithoutQso, "");
    }
    {
        SCOPED_TRACE("a QSO head and nothing of its columns");
        const std::string head = "QSO:" + std::string(76, 'x');
        ASSERT_TRUE(writeHead(head));
        Loaded loaded = load(file.toStdString());
        takeLongLine(loaded, head);
        expectOutcome(
            loaded,
            [](ContestLog& log) {
                LogLineStore(log).replaceAll({"<long line>"});
                restoredUpToTheMinutes(log, std::nullopt, 2, "xxxxxxxxxx", "xx:xx");
            },
            "'xx' is not a valid integer value");
    }
    {
        SCOPED_TRACE("a whole QSO line running on");
        ASSERT_TRUE(writeHead(kLine20m));
        Loaded loaded = load(file.toStdString());
        takeLongLine(loaded, kLine20m);
        expectOutcome(
            loaded,
            [](ContestLog& log) {
                LogLineStore(log).replaceAll({"<long line>"});
                restored(log, 3, 0, "2024-07-13", "12:05", 5);
            },
            "");
    }
}

// A file in the writer's own format whose texts are UTF-8: saved again, every byte comes back.
TEST_F(BadFilesTest, Utf8HeaderIsSavedAgainByteForByte) {
    const std::string utf8Log = "START-OF-LOG: 2.0\r\n"
                                "CONTEST: SP DX\r\n"
                                "ARRL_SECTION: DX\r\n"
                                "CALLSIGN: SP9XYZ\r\n"
                                "CATEGORY: SINGLE-OP\r\n"
                                "CLAIMED-SCORE: 0\r\n"
                                "NAME: Jan \xc5\xbb\xc3\xb3\xc5\x82kiewski\r\n"
                                "ADDRESS: E-MAIL: \r\n"
                                "ADDRESS: ul. \xc5\x81\xc4\x85kowa 5\r\n"
                                "ADDRESS: 31-000 Krak\xc3\xb3w\r\n"
                                "ADDRESS: \r\n"
                                "OPERATORS: SP9XYZ\r\n"
                                "SOAPBOX: Dzi\xc4\x99kuj\xc4\x99!\r\n"
                                "SOAPBOX: \r\n" +
                                kLine20m + "\r\nEND-OF-LOG:\r\n";
    ASSERT_TRUE(test::writeBytes(QString::fromStdString(path("in.cbr")), utf8Log));
    ContestLog log;
    ScriptedHost host;
    host.openDialogAnswers = {path("in.cbr")};
    host.saveDialogAnswers = {path("out.cbr")};

    LoadCabrillo(log, host);
    EXPECT_TRUE(SaveCabrillo(log, host));

    EXPECT_EQ(test::readBytes(QString::fromStdString(path("out.cbr"))), utf8Log);
}

// Loads that fail before the log is replaced: the log in use, its unsaved work included, stays as it was.
class FailedLoadTest : public BadFilesTest {
protected:
    void SetUp() override {
        BadFilesTest::SetUp();
        log.LogModified = true;
        log.HeaderComplete = true;
        before = log;
    }

    // Loads the path after the unsaved-work question, answered No; returns the failure's text.
    std::string failingLoad(const std::string& target) {
        ScriptedHost host;
        host.answers = {Answer::No};
        host.openDialogAnswers = {target};
        std::string failure;
        try {
            LoadCabrillo(log, host);
            ADD_FAILURE() << target << " was loaded";
        } catch (const FileError& e) {
            failure = e.what();
        }
        EXPECT_EQ(host.messageTexts(), std::vector<std::string>{msg::kUnsavedQuit}) << target;
        EXPECT_TRUE(host.allAnswersUsed()) << target;
        EXPECT_TRUE(host.events.empty()) << target;
        EXPECT_TRUE(host.focusMoves.empty()) << target;
        EXPECT_TRUE(log == before) << target;
        return failure;
    }

    ContestLog log = test::formerLog();
    ContestLog before;
};

TEST_F(FailedLoadTest, FileThatCannotBeOpenedIsReportedWithTheSystemsText) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.cbr"));
    struct Case {
        std::string path;
        std::string failure;
    };
    std::vector<Case> cases = {
        {path("missing.cbr"), std::strerror(ENOENT)},
        {path("folder.cbr"), "file to open is a directory"},
    };
    // A device is refused unread: another one may never end, or block the program like a pipe.
    if (QFileInfo::exists("/dev/null"))
        cases.push_back({"/dev/null", "Not a regular file"});
    for (const Case& c : cases) {
        const std::string failure = failingLoad(c.path);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(defaultErrorBox(failure),
                  (Message{Icon::Error, Buttons::Ok, msg::kCaptionProgram, c.failure + "."}));
    }
}

TEST_F(FailedLoadTest, FileWithoutReadPermission) {
    const test::OrdinaryUser user(dir.path());
    ASSERT_TRUE(user.active());
    const QString file = QString::fromStdString(path("locked.cbr"));
    ASSERT_TRUE(test::writeBytes(file, kGoodLog));
    test::TemporaryPermissions locked(file, QFileDevice::WriteOwner | QFileDevice::WriteUser);
    ASSERT_TRUE(locked.set());
    ASSERT_FALSE(test::canReadFrom(file)) << "this user may read files without read permission";
    EXPECT_EQ(failingLoad(path("locked.cbr")), std::strerror(EACCES));
}

TEST_F(FailedLoadTest, SaveThatFailsBeforeTheLoadStopsIt) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.cbr"));
    ASSERT_TRUE(test::writeBytes(QString::fromStdString(path("in.cbr")), kGoodLog));
    ScriptedHost host;
    host.answers = {Answer::Yes};
    host.saveDialogAnswers = {path("folder.cbr")};
    host.saveCabrillo = [&] { return SaveCabrillo(log, host); };

    EXPECT_THROW(LoadCabrillo(log, host), FileError);

    EXPECT_TRUE(log == before);
    EXPECT_TRUE(host.openDialogs.empty());
    EXPECT_EQ(host.messageTexts(), std::vector<std::string>{msg::kUnsavedQuit});
    EXPECT_EQ(test::entriesOf(dir.path()), (QStringList{"folder.cbr", "in.cbr"}));
    EXPECT_TRUE(test::entriesOf(QString::fromStdString(path("folder.cbr"))).isEmpty());
}

} // namespace
} // namespace zelvik
