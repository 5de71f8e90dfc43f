#include "LoadCabrillo.h"
#include "RecoveryCopy.h"
#include "CabrilloReader.h"
#include "CabrilloWriter.h"
#include "FailingDevice.h"
#include "FileTestSupport.h"
#include "Lifecycle.h"
#include "Messages.h"
#include "QsoLineComposer.h"
#include "RecoveryFile.h"
#include "RecoveryOffer.h"
#include "SafeFileWriter.h"
#include "ScriptedHost.h"
#include "AllLines.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>

namespace zelvik::test {
namespace {

// The scripted host with a journal, as the windows' host has one.
class JournaledHost : public ScriptedHost {
public:
    LogJournal* copy = nullptr;
    LogJournal* journal() override { return copy; }
};

// A disk of a given size that holds the copy: a rewrite needs room for the new copy beside the former
// one, as the temporary file of a safe save does, and an append takes what fits and then fails.
class SmallDisk : public CopyStore {
public:
    explicit SmallDisk(qint64 capacity) : capacity(capacity) {}

    qint64 capacity;
    QByteArray copy;

    void replace(const std::function<void(QIODevice&)>& write) override {
        FailingDevice device(capacity - copy.size());
        device.open(QIODevice::WriteOnly);
        write(device);
        copy = device.accepted();
    }
    void append(const std::string& bytes) override {
        FailingDevice device(capacity - copy.size());
        device.open(QIODevice::WriteOnly);
        try {
            writeAll(device, bytes.data(), qint64(bytes.size()));
        } catch (...) {
            copy += device.accepted();
            throw;
        }
        copy += device.accepted();
    }
    void remove() override { copy.clear(); }
};

// What the copy of a log must hold: the writer's lines without END-OF-LOG.
std::string copyOf(const ContestLog& log) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCabrilloWithoutEnd(log, buffer);
    return buffer.data().toStdString();
}

// A log run through the core's operations, its changes told to a recovery copy.
class Logging {
public:
    explicit Logging(CopyStore& store) : copy(store) {
        host.copy = &copy;
        copy.writingChanged = [this](bool writing) { notices.push_back(writing); };
        InitialiseLog(log, host);
        ResetHeader(log);
    }

    void acceptHeader() {
        log.Header.OwnCall = "SP9ABC";
        log.Header.OperatorName = "Jan Nowak";
        log.Header.AddressLine1 = "ul. Polna 1";
        AcceptHeader(log, host);
    }
    void addQsos(int count) {
        for (int i = 0; i < count; ++i) {
            log.Entry.WorkedCall = "DL" + std::to_string(i) + "ABC";
            AddQso(log, host);
        }
    }

    ContestLog log;
    JournaledHost host;
    RecoveryCopy copy;
    std::vector<bool> notices;
};

std::size_t headerSize() {
    SmallDisk disk(1 << 20);
    Logging run(disk);
    run.acceptHeader();
    return std::size_t(disk.copy.size());
}

constexpr qint64 kLineBytes = 82;

struct FullDiskCase {
    const char* name;
    qint64 roomAfterHeader; // negative: the header itself does not fit
    std::size_t qsosKept;   // whole QSO lines in the copy while the disk is full
};

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, LoggingGoesOnTheOperatorIsToldOnceAndTheNextWriteCatchesUp) {
    const FullDiskCase& c = GetParam();
    SmallDisk disk(qint64(headerSize()) + c.roomAfterHeader);
    Logging run(disk);
    run.acceptHeader();
    run.addQsos(5);

    EXPECT_EQ(run.log.LogLines.size(), 5u);
    EXPECT_EQ(run.notices, std::vector<bool>{false});
    EXPECT_FALSE(run.copy.writing());
    // What the full disk holds still restores every QSO that fitted whole.
    const std::string held = disk.copy.toStdString();
    const auto restored = readOwnCabrillo(splitTornLine(held).wholeLines, CabrilloHeader{});
    std::vector<std::string> kept = allLines(run.log.LogLines);
    kept.resize(c.qsosKept);
    EXPECT_EQ(restored.qsoLines, kept);

    disk.capacity = 1 << 20;
    run.addQsos(1);
    EXPECT_EQ(run.notices, (std::vector<bool>{false, true}));
    EXPECT_EQ(disk.copy.toStdString(), copyOf(run.log));
    // From there on the QSOs are appended again.
    run.addQsos(2);
    EXPECT_EQ(disk.copy.toStdString(), copyOf(run.log));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDisk,
    ::testing::Values(FullDiskCase{"NoRoomForTheHeader", -1, 0}, FullDiskCase{"RoomForTheHeaderOnly", 0, 0},
                      FullDiskCase{"FullRightAfterTheSecondQso", 2 * kLineBytes, 2},
                      FullDiskCase{"FullInTheMiddleOfTheThirdQso", 2 * kLineBytes + 40, 2},
                      // The CR came through: the line is whole, only its LF is missing.
                      FullDiskCase{"FullBetweenTheCrAndTheLf", 3 * kLineBytes - 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecoveryCopyTest, ALoadInTheMiddleOfARunReplacesTheCopyAtOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString loaded = folder.filePath("loaded.cbr");
    const std::string bytes = "CALLSIGN: SP1AAA\r\n" + kLine20m + "\r\n" + kLine2m + "\r\n";
    writeFileSafely(loaded, [&](QIODevice& d) { writeAll(d, bytes.data(), qint64(bytes.size())); });
    SmallDisk disk(1 << 20);
    Logging run(disk);
    run.acceptHeader();
    run.addQsos(3);

    run.host.answers = {Answer::No};
    run.host.openDialogAnswers = {loaded.toStdString()};
    LoadCabrillo(run.log, run.host);
    ASSERT_EQ(run.log.LogLines, (std::vector<std::string>{kLine20m, kLine2m}));
    EXPECT_EQ(disk.copy.toStdString(), copyOf(run.log));
}

struct HeaderEditCase {
    const char* name;
    std::function<void(ContestLog&)> edit;
};

class HeaderEditWhileLogging : public ::testing::TestWithParam<HeaderEditCase> {};

// The header window is not modal: its fields change while QSOs are being logged in the main window.
TEST_P(HeaderEditWhileLogging, ReachesTheCopyWithTheNextQso) {
    SmallDisk disk(1 << 20);
    Logging run(disk);
    run.acceptHeader();
    run.addQsos(1);
    GetParam().edit(run.log);
    run.addQsos(1);
    EXPECT_EQ(disk.copy.toStdString(), copyOf(run.log));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderEditWhileLogging,
    ::testing::Values(HeaderEditCase{"Name", [](ContestLog& log) { log.Header.OperatorName = "Anna"; }},
                      HeaderEditCase{"Soapbox", [](ContestLog& log) { log.Header.Soapbox = {"73"}; }},
                      HeaderEditCase{"OwnCall", [](ContestLog& log) { log.Entry.EntryOwnCall = "SP9XYZ"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy on the disk, left by a run that did not end.
class LeftBehind : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The copy of a log with two QSOs, followed by what a cut-off append left.
    std::string leave(const std::string& tail) {
        SmallDisk disk(1 << 20);
        Logging earlier(disk);
        earlier.acceptHeader();
        earlier.addQsos(2);
        lines = allLines(earlier.log.LogLines);
        header = earlier.log.Header;
        const std::string bytes = disk.copy.toStdString() + tail;
        writeFileSafely(folder.filePath("odzysk.cbr"),
                        [&](QIODevice& d) { writeAll(d, bytes.data(), qint64(bytes.size())); });
        QFile file(folder.filePath("odzysk.cbr"));
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime(QDate(2024, 7, 13), QTime(12, 5, 7)), QFileDevice::FileModificationTime);
        return bytes;
    }

    // Makes moving the copy aside fail: a link that leads nowhere stands at the name it would get.
    void blockSettingAside() {
        ASSERT_TRUE(QFile::link(folder.filePath("missing/odzysk.cbr"), folder.filePath(kAside)));
    }

    static constexpr const char* kAside = "odzysk-2024-07-13-120507.cbr";
    QTemporaryDir folder;
    std::vector<std::string> lines;
    CabrilloHeader header;
};

// A text of the catalogue with its values filled in.
template <typename... Values> std::string formatted(const char* text, Values... values) {
    std::string filled(std::size_t(std::snprintf(nullptr, 0, text, values...)), '\0');
    std::snprintf(filled.data(), filled.size() + 1, text, values...);
    return filled;
}

const std::string kQuestion = formatted(msg::kRecoveryFound, 2, "", "2024-07-13 12:05:07");

struct TornCase {
    const char* name;
    std::string tail;
    std::string shown; // the torn line as the message shows it; empty when nothing was torn
};

class TornLine : public LeftBehind, public ::testing::WithParamInterface<TornCase> {};

TEST_P(TornLine, IsDroppedAndReportedAndEveryWholeLineIsRestored) {
    const TornCase& c = GetParam();
    leave(c.tail);
    RecoveryFile file(folder.path());
    ASSERT_TRUE(file.leftBehind());
    Logging run(file);
    run.host.answers = {Answer::Yes};
    OfferRecovery(run.log, run.host, file);

    std::string told = msg::kRecoveryRestored;
    if (!c.shown.empty())
        told += formatted(msg::kRecoveryTornLine, c.shown.c_str());
    EXPECT_EQ(run.host.messages, (std::vector<Message>{questionBox(kQuestion), informationBox(told)}));
    EXPECT_EQ(run.log.LogLines, lines);
    EXPECT_EQ(run.log.Header.OperatorName, header.OperatorName);
    EXPECT_EQ(run.log.Header.AddressLine1, header.AddressLine1);
    EXPECT_EQ(run.log.Entry.EntryOwnCall, "SP9ABC");
    EXPECT_TRUE(run.log.HeaderComplete);
    EXPECT_TRUE(run.log.LogModified);
    // The copy is whole again, and the next QSO is appended to it.
    run.addQsos(1);
    EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
}

INSTANTIATE_TEST_SUITE_P(Cases, TornLine,
                         ::testing::Values(TornCase{"NothingTorn", "", ""},
                                           TornCase{"CutInsideAQsoLine", "QSO: 14000 PH 2024-07-13 12",
                                                    "QSO: 14000 PH 2024-07-13 12"},
                                           TornCase{"WholeLineWithoutItsEnd", kLine20m, kLine20m},
                                           TornCase{"BlockTheDiskNeverFilled", std::string(6, '\0'),
                                                    "......"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy is only ever written by this program, so its lines are read by this program's rules whatever its
// first line has come to read: a copy that opens as a Cabrillo 3.0 log gives back every QSO line as it was
// written, of every shape the entry form makes, and every header field.
TEST_F(LeftBehind, ACopyOpeningAsAnotherFormIsRestoredAsWritten) {
    const char* const firstLines[] = {"START-OF-LOG: 3.0", "\xef\xbb\xbf  start-of-log:3.0 ",
                                      "START-OF-LOG: 2.0"};
    struct Qso {
        int band;
        int mode;
        const char* call;
        const char* report;
        const char* received;
        std::int64_t radioHz;
    };
    const Qso qsos[] = {
        {3, 1, "DL1ABC", "599", "28", 0},   {0, 0, "K3ABC", "59", "", 0},
        {5, 0, "OE1ABC", "5", "28 002", 0}, {3, 1, "9A1ABC", "579", "DARC", 14025500},
        {6, 2, "SP9XYZ/P", "59", "PZK", 0}, {4, 1, "VP2V/KB1ABCDEF", "599", "8", 0},
    };
    for (const char* first : firstLines) {
        SCOPED_TRACE(first);
        QTemporaryDir fresh;
        folder.swap(fresh);
        SmallDisk disk(1 << 20);
        Logging earlier(disk);
        earlier.log.Header.Email = "sp9abc@example.pl";
        earlier.log.Header.Category = "SINGLE-OP ALL HIGH";
        earlier.log.Header.Soapbox = {"CATEGORY-POWER: LOW", "Dzieki"};
        earlier.acceptHeader();
        for (const Qso& q : qsos) {
            QsoEntry& e = earlier.log.Entry;
            e.BandIndex = q.band;
            e.ModeIndex = q.mode;
            e.WorkedCall = q.call;
            e.RstSent = q.report;
            e.RstReceived = q.report;
            e.ExchangeReceived = q.received;
            e.RadioFrequency = q.radioHz;
            AddQso(earlier.log, earlier.host);
        }
        ASSERT_EQ(earlier.log.LogLines.size(), std::size(qsos));
        std::string bytes = disk.copy.toStdString();
        bytes.replace(0, bytes.find("\r\n"), first);
        writeFileSafely(folder.filePath("odzysk.cbr"),
                        [&](QIODevice& d) { writeAll(d, bytes.data(), qint64(bytes.size())); });

        RecoveryFile file(folder.path());
        ASSERT_TRUE(file.leftBehind());
        Logging run(file);
        run.host.answers = {Answer::Yes};
        OfferRecovery(run.log, run.host, file);
        EXPECT_EQ(run.log.LogLines, allLines(earlier.log.LogLines));
        EXPECT_EQ(run.log.Header, earlier.log.Header);
        EXPECT_EQ(run.log.Entry.EntryOwnCall, "SP9ABC");
        EXPECT_TRUE(run.log.HeaderComplete);
        run.copy.finish();
    }
}

TEST_F(LeftBehind, NoKeepsTheCopyAsideUnderItsDateAndTime) {
    const std::string bytes = leave("QSO: 14");
    RecoveryFile file(folder.path());
    Logging run(file);
    run.host.answers = {Answer::No};
    OfferRecovery(run.log, run.host, file);

    const QString aside = folder.filePath("odzysk-2024-07-13-120507.cbr");
    EXPECT_EQ(readBytes(aside), bytes);
    EXPECT_FALSE(QFile::exists(file.path()));
    ASSERT_EQ(run.host.messages.size(), 2u);
    EXPECT_EQ(run.host.messages[1],
              informationBox(
                  formatted(msg::kRecoveryKeptAside, QDir::toNativeSeparators(aside).toStdString().c_str())));
    EXPECT_FALSE(run.log.HeaderComplete);
    EXPECT_TRUE(run.log.LogLines.empty());
    // The program's own copy starts anew and leaves the one set aside alone.
    run.acceptHeader();
    EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
    EXPECT_EQ(readBytes(aside), bytes);
}

TEST_F(LeftBehind, ACopyNotOfferedIsKeptAsideBeforeTheFirstWrite) {
    const std::string bytes = leave("");
    RecoveryFile file(folder.path());
    Logging run(file);
    run.acceptHeader();
    EXPECT_EQ(readBytes(folder.filePath("odzysk-2024-07-13-120507.cbr")), bytes);
    EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
    EXPECT_EQ(run.notices, std::vector<bool>{});
}

TEST_F(LeftBehind, ASecondProgramNeitherOffersNorWritesTheCopyOfARunningOne) {
    auto first = std::make_unique<RecoveryFile>(folder.path());
    Logging firstRun(*first);
    firstRun.acceptHeader();
    firstRun.addQsos(2);

    RecoveryFile second(folder.path());
    EXPECT_FALSE(second.leftBehind());
    EXPECT_NE(second.path(), first->path());
    Logging secondRun(second);
    OfferRecovery(secondRun.log, secondRun.host, second);
    EXPECT_TRUE(secondRun.host.messages.empty());
    secondRun.acceptHeader();
    secondRun.addQsos(1);
    EXPECT_EQ(readBytes(first->path()), copyOf(firstRun.log));
    EXPECT_EQ(readBytes(second.path()), copyOf(secondRun.log));

    // The first one goes without ending normally: the next program takes its slot and finds its copy.
    const QString firstPath = first->path();
    first.reset();
    RecoveryFile third(folder.path());
    EXPECT_EQ(third.path(), firstPath);
    EXPECT_TRUE(third.leftBehind());
}

TEST_F(LeftBehind, ACopyInALaterSlotIsOfferedThoughAnEarlierOneIsFree) {
    auto first = std::make_unique<RecoveryFile>(folder.path());
    QString secondPath;
    {
        RecoveryFile second(folder.path());
        Logging secondRun(second);
        secondRun.acceptHeader();
        secondRun.addQsos(2);
        secondPath = second.path();
    }              // the second program goes without ending normally
    first.reset(); // the first one ends without ever having written a copy

    RecoveryFile next(folder.path());
    EXPECT_EQ(next.path(), secondPath);
    EXPECT_TRUE(next.leftBehind());
}

TEST_F(LeftBehind, ARestoredCopyOfAHeaderAloneIsKept) {
    {
        RecoveryFile earlier(folder.path());
        Logging run(earlier);
        run.acceptHeader();
    } // the run goes without ending normally
    RecoveryFile file(folder.path());
    ASSERT_TRUE(file.leftBehind());
    Logging run(file);
    run.host.answers = {Answer::Yes};
    OfferRecovery(run.log, run.host, file);
    ASSERT_TRUE(run.log.HeaderComplete);
    EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
}

TEST(RecoveryCopyTest, ALoadedLogOfAHeaderAloneGetsItsCopy) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString loaded = folder.filePath("loaded.cbr");
    const std::string bytes = "CALLSIGN: SP1AAA\r\nNAME: Ewa\r\n";
    writeFileSafely(loaded, [&](QIODevice& d) { writeAll(d, bytes.data(), qint64(bytes.size())); });
    SmallDisk disk(1 << 20);
    Logging run(disk);
    run.host.openDialogAnswers = {loaded.toStdString()};
    LoadCabrillo(run.log, run.host);
    ASSERT_TRUE(run.log.HeaderComplete);
    EXPECT_EQ(disk.copy.toStdString(), copyOf(run.log));
}

TEST_F(LeftBehind, ACopyThatCannotBeMovedAsideKeepsItsSlotAndTheCopyGoesToTheNext) {
    const std::string bytes = leave("QSO: 14");
    blockSettingAside();
    RecoveryFile file(folder.path());
    ASSERT_TRUE(file.leftBehind());
    Logging run(file);
    run.acceptHeader();
    run.addQsos(2);

    EXPECT_EQ(run.notices, std::vector<bool>{});
    EXPECT_EQ(file.path(), folder.filePath("odzysk-2.cbr"));
    EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
    EXPECT_EQ(readBytes(folder.filePath("odzysk.cbr")), bytes);
}

TEST_F(LeftBehind, NoWhenTheCopyCannotBeMovedAsideSaysInPolishWhereItStays) {
    const std::string bytes = leave("");
    blockSettingAside();
    RecoveryFile file(folder.path());
    Logging run(file);
    run.host.answers = {Answer::No};
    OfferRecovery(run.log, run.host, file);

    const QString kept = folder.filePath("odzysk.cbr");
    ASSERT_EQ(run.host.messages.size(), 2u);
    EXPECT_EQ(run.host.messages[1],
              errorBox(formatted(msg::kRecoveryNotKeptAside,
                                 QDir::toNativeSeparators(kept).toStdString().c_str())));
    EXPECT_EQ(readBytes(kept), bytes);
    run.acceptHeader();
    EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
    EXPECT_EQ(readBytes(kept), bytes);
}

struct UnwritableCase {
    const char* name;
    const char* obstacle; // a file standing where the folder or its parent must be
    const char* folder;
};

class UnwritableFolder : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableFolder, LoggingGoesOnAndTheCopyFollowsOnceTheFolderCanBeWritten) {
    const UnwritableCase& c = GetParam();
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    QFile obstacle(top.filePath(c.obstacle));
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    obstacle.close();

    RecoveryFile file(top.filePath(c.folder));
    EXPECT_TRUE(file.path().isEmpty());
    Logging run(file);
    run.acceptHeader();
    run.addQsos(3);
    EXPECT_EQ(run.log.LogLines.size(), 3u);
    EXPECT_EQ(run.notices, std::vector<bool>{false});

    ASSERT_TRUE(QFile::remove(obstacle.fileName()));
    run.addQsos(1);
    EXPECT_EQ(run.notices, (std::vector<bool>{false, true}));
    ASSERT_FALSE(file.path().isEmpty());
    EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableFolder,
                         ::testing::Values(UnwritableCase{"FolderIsAFile", "Zelvik", "Zelvik"},
                                           UnwritableCase{"ParentIsAFile", "data", "data/Zelvik"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NormalEndCase {
    const char* name;
    std::function<void(Logging&)> steps;
};

class NormalEnd : public ::testing::TestWithParam<NormalEndCase> {};

TEST_P(NormalEnd, LeavesNothingBehind) {
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString folder = top.filePath("Zelvik");
    {
        RecoveryFile file(folder);
        Logging run(file);
        GetParam().steps(run);
        run.copy.finish();
        // The windows close after the end; nothing they tell writes a copy again.
        run.addQsos(1);
        run.copy.logReplaced(run.log);
    }
    // Not even the folder the copy was kept in.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalEnd,
                         ::testing::Values(NormalEndCase{"FreshLog", [](Logging&) {}},
                                           NormalEndCase{"AfterTheHeader",
                                                         [](Logging& r) { r.acceptHeader(); }},
                                           NormalEndCase{"AfterQsos",
                                                         [](Logging& r) {
                                                             r.acceptHeader();
                                                             r.addQsos(3);
                                                         }},
                                           NormalEndCase{"AfterANewLog",
                                                         [](Logging& r) {
                                                             r.acceptHeader();
                                                             r.addQsos(2);
                                                             r.host.answers = {Answer::No};
                                                             NewLog(r.log, r.host);
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of 22 QSOs as the writer wrote it, with the bytes of one line replaced.
class DamagedCopy : public LeftBehind {
protected:
    std::string leaveWithLine(int lineOfCopy, const std::string& replacement) {
        SmallDisk disk(1 << 20);
        Logging earlier(disk);
        earlier.acceptHeader();
        earlier.addQsos(22);
        lines = allLines(earlier.log.LogLines);
        std::vector<std::string> copyLines;
        const std::string whole = disk.copy.toStdString();
        for (std::size_t from = 0; from < whole.size();) {
            const std::size_t end = whole.find("\r\n", from);
            copyLines.push_back(whole.substr(from, end - from));
            from = end + 2;
        }
        headerLines = int(copyLines.size()) - 22;
        if (lineOfCopy > 0)
            copyLines[std::size_t(lineOfCopy - 1)] = replacement;
        std::string bytes;
        for (const std::string& line : copyLines)
            bytes += line + "\r\n";
        writeFileSafely(folder.filePath("odzysk.cbr"),
                        [&](QIODevice& d) { writeAll(d, bytes.data(), qint64(bytes.size())); });
        return bytes;
    }

    int headerLines = 0;
};

// A Ctrl-Z or a NUL inside a line marks that line, not the end of the copy: every other line comes back,
// the question counts the damaged ones, the message names them, and the copy read is kept whole for good.
TEST_F(DamagedCopy, ALineWithAByteTheWriterNeverWritesIsSetApartAndTheRestRestored) {
    const struct {
        const char* name;
        std::string replacement;
    } cases[] = {
        {"Ctrl-Z inside",
         std::string("QSO: 14000 PH 2024-07-13 1205 SP9ABC        59  ") + '\x1a' + "garbage"},
        {"NULs", std::string(80, '\0')},
        {"a tab", "QSO: 14000 PH 2024-07-13\t1205"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir fresh;
        folder.swap(fresh);
        const std::string bytes = leaveWithLine(0, "");
        const int damagedLine = headerLines + 5;
        const std::string written = leaveWithLine(damagedLine, c.replacement);
        RecoveryFile file(folder.path());
        ASSERT_TRUE(file.leftBehind());
        Logging run(file);
        run.host.answers = {Answer::Yes};
        OfferRecovery(run.log, run.host, file);

        ASSERT_EQ(run.host.messages.size(), 2u);
        EXPECT_NE(run.host.messages[0].text.find("21 QSO, " + formatted(msg::kDamagedLineOne, 1) + ", "),
                  std::string::npos)
            << run.host.messages[0].text;
        std::vector<std::string> expected = lines;
        expected.erase(expected.begin() + 4);
        EXPECT_EQ(run.log.LogLines, expected);
        const std::string told = run.host.messages[1].text;
        EXPECT_NE(told.find("(nr " + std::to_string(damagedLine) + ")"), std::string::npos) << told;
        // The copy read, whole, under the name the message gives; a rewrite and a save leave it there.
        const QStringList kept = QDir(folder.path()).entryList({"odzysk-2*.cbr"});
        ASSERT_EQ(kept.size(), 1);
        const QString keptPath = folder.filePath(kept[0]);
        EXPECT_NE(told.find(QDir::toNativeSeparators(keptPath).toStdString()), std::string::npos) << told;
        EXPECT_EQ(readBytes(keptPath), written);
        run.addQsos(1);
        run.copy.logSaved(run.log);
        run.copy.finish();
        EXPECT_EQ(readBytes(keptPath), written);
    }
}

// Without damage the copy read is kept aside while the restored log is not yet saved, whatever the
// program writes meanwhile; the save lets it go. A normal end without a save lets it go too.
TEST_F(DamagedCopy, TheCopyReadStaysUntilTheRestoredLogIsSaved) {
    for (const bool saved : {true, false}) {
        QTemporaryDir fresh;
        folder.swap(fresh);
        const std::string written = leaveWithLine(0, "");
        RecoveryFile file(folder.path());
        Logging run(file);
        run.host.answers = {Answer::Yes};
        OfferRecovery(run.log, run.host, file);
        EXPECT_EQ(run.log.LogLines, lines);
        const QStringList kept = QDir(folder.path()).entryList({"odzysk-2*.cbr"});
        ASSERT_EQ(kept.size(), 1);
        const QString keptPath = folder.filePath(kept[0]);
        run.addQsos(2);
        run.log.Header.OperatorName = "Anna";
        run.copy.logReplaced(run.log);
        EXPECT_EQ(readBytes(keptPath), written);
        EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
        if (saved) {
            run.copy.logSaved(run.log);
            EXPECT_FALSE(QFileInfo::exists(keptPath));
        } else {
            run.copy.finish();
            EXPECT_FALSE(QFileInfo::exists(keptPath));
        }
    }
}

TEST(DamagedCount, PolishFormsOfTheNumber) {
    const struct {
        int lines;
        const char* form;
    } cases[] = {{1, msg::kDamagedLineOne},   {2, msg::kDamagedLinesFew},   {4, msg::kDamagedLinesFew},
                 {5, msg::kDamagedLinesMany}, {12, msg::kDamagedLinesMany}, {22, msg::kDamagedLinesFew},
                 {25, msg::kDamagedLinesMany}};
    for (const auto& c : cases) {
        QTemporaryDir folder;
        std::string bytes = "START-OF-LOG: 2.0\r\nCALLSIGN: SP9ABC\r\n" + kLine20m + "\r\n";
        for (int i = 0; i < c.lines; ++i)
            bytes += "QSO:\x1a\r\n";
        writeFileSafely(folder.filePath("odzysk.cbr"),
                        [&](QIODevice& d) { writeAll(d, bytes.data(), qint64(bytes.size())); });
        RecoveryFile file(folder.path());
        Logging run(file);
        run.host.answers = {Answer::No};
        OfferRecovery(run.log, run.host, file);
        ASSERT_FALSE(run.host.messages.empty());
        EXPECT_NE(run.host.messages[0].text.find("1 QSO, " + formatted(c.form, c.lines) + ", "),
                  std::string::npos)
            << run.host.messages[0].text;
    }
}

// An empty copy goes without a word; a copy of QSO lines without a station is restored with the header
// left to fill in and the own call open to typing; a folder in the copy's place is moved aside, and the
// message says so in Polish.
TEST_F(LeftBehind, CopiesWithoutALogToContinue) {
    {
        writeFileSafely(folder.filePath("odzysk.cbr"), [](QIODevice&) {});
        RecoveryFile file(folder.path());
        Logging run(file);
        OfferRecovery(run.log, run.host, file);
        EXPECT_TRUE(run.host.messages.empty());
        EXPECT_FALSE(QFileInfo::exists(folder.filePath("odzysk.cbr")));
        EXPECT_EQ(QDir(folder.path()).entryList({"odzysk*.cbr"}), QStringList());
    }
    {
        const std::string bytes = "START-OF-LOG: 2.0\r\n" + kLine20m + "\r\n";
        writeFileSafely(folder.filePath("odzysk.cbr"),
                        [&](QIODevice& d) { writeAll(d, bytes.data(), qint64(bytes.size())); });
        RecoveryFile file(folder.path());
        Logging run(file);
        run.host.answers = {Answer::Yes};
        OfferRecovery(run.log, run.host, file);
        EXPECT_EQ(run.log.LogLines, std::vector<std::string>{kLine20m});
        EXPECT_FALSE(run.log.HeaderComplete);
        EXPECT_FALSE(run.log.Entry.EntryOwnCallLocked);
        EXPECT_FALSE(run.log.Header.OwnCallLocked);
        EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
        run.copy.finish();
    }
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath("odzysk.cbr/inside"));
        RecoveryFile file(folder.path());
        ASSERT_TRUE(file.leftBehind());
        Logging run(file);
        OfferRecovery(run.log, run.host, file);
        ASSERT_EQ(run.host.messages.size(), 1u);
        const QStringList moved = QDir(folder.path()).entryList({"odzysk-2*.cbr"}, QDir::Dirs);
        ASSERT_EQ(moved.size(), 1);
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(moved[0] + "/inside")));
        EXPECT_EQ(run.host.messages[0],
                  informationBox(formatted(
                      msg::kRecoveryFolder, QDir::toNativeSeparators(file.path()).toStdString().c_str(),
                      QDir::toNativeSeparators(folder.filePath(moved[0])).toStdString().c_str())));
        run.acceptHeader();
        EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
    }
}

// A torn last line of NULs is shown as a short excerpt, not as a line as wide as the block.
TEST_F(LeftBehind, ATornLineIsShownShort) {
    leave(std::string(4096, '\0'));
    RecoveryFile file(folder.path());
    Logging run(file);
    run.host.answers = {Answer::Yes};
    OfferRecovery(run.log, run.host, file);
    ASSERT_EQ(run.host.messages.size(), 2u);
    EXPECT_NE(run.host.messages[1].text.find(std::string(80, '.') + "..."), std::string::npos);
    EXPECT_LT(run.host.messages[1].text.size(), 300u);
}

// The data folder deleted under a running program: its next write makes the folder and takes its lock
// again first, so a second program neither offers the live copy nor writes into its slot.
TEST(RecoveryCopyTest, ADeletedFolderComesBackWithItsLockBeforeTheNextWrite) {
    QTemporaryDir top;
    const QString folder = top.filePath("Zelvik");
    RecoveryFile file(folder);
    Logging run(file);
    run.acceptHeader();
    run.addQsos(1);
    const QString path = file.path();
    ASSERT_TRUE(QDir(folder).removeRecursively());

    run.addQsos(1);
    EXPECT_TRUE(QFileInfo::exists(path + ".lock"));
    EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
    RecoveryFile second(folder);
    EXPECT_FALSE(second.leftBehind());
    EXPECT_NE(second.path(), file.path());
    EXPECT_EQ(readBytes(file.path()), copyOf(run.log));
}

} // namespace
} // namespace zelvik::test
