// Every way a save can fail on disk, for both writers: the former file stays whole, nothing is left behind,
// the log and its flag are untouched, the failure carries the system's text, and the next save works.

#include "AdifExport.h"
#include "AdifExporter.h"
#include "CabrilloWriter.h"
#include "Errors.h"
#include "FileTestSupport.h"
#include "Messages.h"
#include "SaveCabrillo.h"
#include "ScriptedHost.h"
#include "LogLineStore.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <tuple>

namespace zelvik {
namespace {

using test::ScriptedHost;

using test::kLine20m;
using test::kLine2m;

// A log worth keeping: a full header with Polish letters and enough QSO lines that each file goes out in
// several pieces.
ContestLog logInUse(int qsos) {
    ContestLog log;
    CabrilloHeader& h = log.Header;
    h.OwnCall = "SP9XYZ";
    h.Category = "SINGLE-OP ALL";
    h.ContestName = "IARU-HF";
    h.OperatorName = "Jan \xaf\xf3\xb3kiewski";
    h.Email = "sp9xyz@example.pl";
    h.ClaimedScore = "1234";
    h.AddressLine1 = "ul. \xa3\xb9kowa 5";
    h.AddressLine2 = "31-000 Krak\xf3w";
    h.AddressLine3 = "POLSKA";
    h.Operators = "SP9XYZ";
    h.Soapbox = {"73!"};
    h.OwnCallLocked = true;
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.Entry.EntryOwnCallLocked = true;
    log.Entry.WorkedCall = "DL1AB"; // a QSO being typed
    log.HeaderComplete = true;
    log.LogModified = true;
    for (int i = 0; i < qsos; ++i) {
        std::string line = i % 2 ? kLine2m : kLine20m;
        const std::string number = std::to_string(i);
        line.replace(49 - 1, number.size(), number);
        LogLineStore(log).append(std::string(line));
    }
    return log;
}

const AdifOptions kOptions{"IARU-HF 2024", "SP9XYZ", true};

// One of the two writers, driven as its button drives it, with what it writes for a log.
struct Writer {
    const char* name;
    const char* extension;
    const char* confirmation;
    bool clearsModified;
    void (*save)(ContestLog&, Host&);
    std::string (*bytes)(const ContestLog&);
};

const Writer kWriters[] = {
    {"Cabrillo", ".cbr", msg::kCabrilloSaved, true,
     [](ContestLog& log, Host& host) { SaveCabrillo(log, host); },
     [](const ContestLog& log) {
         QBuffer buffer;
         buffer.open(QIODevice::WriteOnly);
         writeCabrillo(log, buffer);
         return buffer.data().toStdString();
     }},
    {"Adif", ".adi", msg::kAdifSaved, false,
     [](ContestLog& log, Host& host) { WriteAdif(log, kOptions, host); },
     [](const ContestLog& log) {
         QBuffer buffer;
         buffer.open(QIODevice::WriteOnly);
         writeAdif(log, kOptions, buffer);
         return buffer.data().toStdString();
     }},
};

enum class Place {
    MissingFolder,  // the chosen folder does not exist
    ReadOnlyFolder, // the chosen folder may not be written
    ReadOnlyFile,   // the chosen file may not be written, in a folder that may
    Folder,         // the chosen name is a folder
    FullDisk,       // the disk takes only so many bytes of the new file
};

struct Fault {
    const char* name;
    Place place;
    bool formerFile;
    // The bytes a full disk takes, from the size of the complete file.
    qint64 (*room)(qint64 size) = nullptr;
};

const Fault kFaults[] = {
    {"MissingFolder", Place::MissingFolder, false},
    {"ReadOnlyFolderNewFile", Place::ReadOnlyFolder, false},
    {"ReadOnlyFolderFormerFile", Place::ReadOnlyFolder, true},
    {"ReadOnlyFile", Place::ReadOnlyFile, true},
    {"PathIsAFolder", Place::Folder, false},
    {"DiskFullAtTheFirstByte", Place::FullDisk, true, [](qint64) { return qint64(0); }},
    {"DiskFullAtTheFirstByteNoFormerFile", Place::FullDisk, false, [](qint64) { return qint64(0); }},
    {"DiskFullAfterOneByte", Place::FullDisk, true, [](qint64) { return qint64(1); }},
    {"DiskFullAtAPieceBoundary", Place::FullDisk, true, [](qint64) { return qint64(1) << 16; }},
    {"DiskFullMidFile", Place::FullDisk, true, [](qint64 size) { return size / 2; }},
    {"DiskFullMidFileNoFormerFile", Place::FullDisk, false, [](qint64 size) { return size / 2; }},
    {"DiskFullOneByteShort", Place::FullDisk, true, [](qint64 size) { return size - 1; }},
};

// Names in test listings and failure output instead of bytes.
void PrintTo(const Writer& writer, std::ostream* os) {
    *os << writer.name;
}
void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

// What the user sees for a failure: the default error message of the window layer.
Message shownFor(const std::string& failure) {
    return {Icon::Error, Buttons::Ok, msg::kCaptionProgram, failure + "."};
}

std::string overwriteQuestion(const std::string& path) {
    return msg::kOverwritePrefix + path + msg::kOverwriteSuffix;
}

class FaultInjectionTest : public ::testing::TestWithParam<std::tuple<Writer, Fault>> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
    ContestLog log = logInUse(3000);
};

TEST_P(FaultInjectionTest, FailedSaveLosesNothingAndTheNextSaveWrites) {
    const auto& [writer, fault] = GetParam();
    // The program runs as an ordinary user, whom the permissions of files and folders bind.
    const test::OrdinaryUser user(dir.path());
    ASSERT_TRUE(user.active());
    const QString ext = QString::fromLatin1(writer.extension);
    const std::string complete = writer.bytes(log);
    // The former file: what an earlier save of the same log wrote.
    ContestLog earlier = log;
    LogLineStore(earlier).replaceAll({std::string(log.LogLines[0]), std::string(log.LogLines[1])});
    const std::string former = writer.bytes(earlier);

    QString target = file("log" + ext);
    QString folder = dir.path(); // where the new file goes
    std::string expectedFailure;
    switch (fault.place) {
    case Place::MissingFolder:
        target = file("missing/log" + ext);
        expectedFailure = std::strerror(ENOENT);
        break;
    case Place::ReadOnlyFolder:
        ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
        folder = file("locked");
        target = file("locked/log" + ext);
        expectedFailure = std::strerror(EACCES);
        break;
    case Place::ReadOnlyFile:
        // The folder would let the file be replaced by renaming, but the save refuses a file the user
        // protected, as writing it in place would.
        expectedFailure = "Existing file " + target.toStdString() + " is not writable";
        break;
    case Place::Folder:
        ASSERT_TRUE(QDir(dir.path()).mkdir("log" + ext));
        ASSERT_TRUE(test::writeBytes(file("log" + ext + "/inside"), "inside"));
        expectedFailure = "Filename refers to a directory";
        break;
    case Place::FullDisk:
#ifndef ZELVIK_HAS_FILE_SIZE_LIMIT
        GTEST_SKIP() << "no file size limit on this system";
#endif
        expectedFailure = std::strerror(EFBIG);
        break;
    }
    if (fault.formerFile) {
        ASSERT_TRUE(test::writeBytes(target, former));
    }
    std::optional<test::TemporaryPermissions> locked;
    if (fault.place == Place::ReadOnlyFolder) {
        locked.emplace(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(locked->set());
        ASSERT_FALSE(test::canCreateIn(folder)) << "this user may write into read-only folders";
    }
    if (fault.place == Place::ReadOnlyFile) {
        locked.emplace(target, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        ASSERT_TRUE(locked->set());
        ASSERT_FALSE(test::canWriteTo(target)) << "this user may write read-only files";
    }
    const bool formerFile = fault.formerFile;
    const QStringList entriesBefore = test::entriesOf(dir.path());
    const QStringList folderEntriesBefore = test::entriesOf(folder);
    const ContestLog before = log;

    ScriptedHost host;
    host.saveDialogAnswers = {target.toStdString()};
    if (formerFile)
        host.answers = {Answer::Yes};
    std::optional<std::string> failure;
    {
#ifdef ZELVIK_HAS_FILE_SIZE_LIMIT
        std::optional<test::FileSizeLimit> limit;
        if (fault.place == Place::FullDisk) {
            limit.emplace(rlim_t(fault.room(qint64(complete.size()))));
            ASSERT_TRUE(limit->active());
        }
#endif
        try {
            writer.save(log, host);
        } catch (const FileError& e) {
            failure = e.what();
        }
    }

    ASSERT_TRUE(failure.has_value()) << "the file was written";
    EXPECT_EQ(*failure, expectedFailure);
    EXPECT_EQ(defaultErrorBox(*failure), shownFor(expectedFailure));
    if (formerFile)
        EXPECT_EQ(test::readBytes(target), former);
    else if (fault.place == Place::Folder)
        EXPECT_EQ(test::entriesOf(target), QStringList{"inside"});
    else
        EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(test::entriesOf(dir.path()), entriesBefore);
    EXPECT_EQ(test::entriesOf(folder), folderEntriesBefore);
    EXPECT_TRUE(log.LogModified);
    EXPECT_TRUE(log == before);
    // No confirmation: only the question before a replacement.
    EXPECT_EQ(host.messageTexts(), formerFile
                                       ? std::vector<std::string>{overwriteQuestion(target.toStdString())}
                                       : std::vector<std::string>{});
    EXPECT_TRUE(host.allAnswersUsed());

    // The next save, to the same file where the fault has passed and to a new one where it stays.
    const QString good = fault.place == Place::FullDisk ? target : file("good" + ext);
    ScriptedHost next;
    next.saveDialogAnswers = {good.toStdString()};
    std::vector<std::string> texts{writer.confirmation};
    if (QFileInfo::exists(good)) {
        next.answers = {Answer::Yes};
        texts.insert(texts.begin(), overwriteQuestion(good.toStdString()));
    }
    writer.save(log, next);

    EXPECT_TRUE(test::readBytes(good) == complete);
    ASSERT_EQ(next.messageTexts(), texts);
    EXPECT_EQ(next.messages.back(), informationBox(writer.confirmation));
    EXPECT_TRUE(next.allAnswersUsed());
    EXPECT_EQ(log.LogModified, !writer.clearsModified);
    QStringList entriesAfter = entriesBefore;
    if (!entriesAfter.contains(QFileInfo(good).fileName()))
        entriesAfter.append(QFileInfo(good).fileName());
    entriesAfter.sort();
    EXPECT_EQ(test::entriesOf(dir.path()), entriesAfter);
}

INSTANTIATE_TEST_SUITE_P(BothWriters, FaultInjectionTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The edge of the full-disk cases: a disk that takes exactly the whole file takes it, so the case one byte
// short fails on its last byte and on nothing else.
class FullDiskEdgeTest : public ::testing::TestWithParam<Writer> {};

TEST_P(FullDiskEdgeTest, DiskThatHoldsExactlyTheFileTakesIt) {
#ifdef ZELVIK_HAS_FILE_SIZE_LIMIT
    const Writer& writer = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ContestLog log = logInUse(3000);
    const std::string complete = writer.bytes(log);
    const QString target = QDir(dir.path()).filePath(QStringLiteral("log") + writer.extension);
    ScriptedHost host;
    host.saveDialogAnswers = {target.toStdString()};
    {
        test::FileSizeLimit limit(rlim_t(complete.size()));
        ASSERT_TRUE(limit.active());
        writer.save(log, host);
    }
    EXPECT_TRUE(test::readBytes(target) == complete);
    EXPECT_EQ(host.messages, std::vector<Message>{informationBox(writer.confirmation)});
#else
    GTEST_SKIP() << "no file size limit on this system";
#endif
}

INSTANTIATE_TEST_SUITE_P(BothWriters, FullDiskEdgeTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvik
