#include "MasterCallSource.h"
#include "Errors.h"
#include "FormattedText.h"
#include "MessageText.h"
#include "Messages.h"
#include "ShippedFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvik {
namespace {

class MasterLists : public ::testing::Test {
protected:
    QTemporaryDir folder;

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray bytesOf(const char* name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    MasterCallSource source() const { return MasterCallSource(path("own"), {path("common.scp")}); }
    static std::vector<std::string> callsOf(const MasterCallSource::Loaded& loaded) {
        return loaded.list ? loaded.list->calls : std::vector<std::string>{};
    }
};

// The operator's copy wins while it holds calls; otherwise the common one; otherwise none, which is no
// fault: check partial then has the log's calls only.
TEST_F(MasterLists, TheOwnCopyFirstThenTheCommonOne) {
    EXPECT_EQ(source().load().list, nullptr);
    write("common.scp", "# list\nSP9XYZ\nDL1ABC\n");
    EXPECT_EQ(callsOf(source().load()), (std::vector<std::string>{"DL1ABC", "SP9XYZ"}));
    EXPECT_FALSE(source().load().own);

    ASSERT_TRUE(QDir().mkpath(path("own")));
    for (const QByteArray& damaged : {QByteArray(), QByteArray("\0\xff\x01garbage<>", 12),
                                      QByteArray("<html>\n"), QByteArray("# only\n")}) {
        write("own/MASTER.SCP", damaged);
        EXPECT_EQ(callsOf(source().load()), (std::vector<std::string>{"DL1ABC", "SP9XYZ"}))
            << damaged.toStdString();
    }
    write("own/MASTER.SCP", "K1ABC\n\xff\xfe\n");
    const MasterCallSource::Loaded own = source().load();
    EXPECT_EQ(callsOf(own), (std::vector<std::string>{"K1ABC"}));
    EXPECT_EQ(own.list->damagedLines, 1);
    EXPECT_TRUE(own.own);
}

// With no copy of the operator's, Debian's list is read (package hamradio-files).
TEST_F(MasterLists, WithoutAnOwnCopyDebiansListIsRead) {
    const MasterCallSource::Loaded loaded =
        MasterCallSource(path("own"), {hamradioFilePath(QStringLiteral("MASTER.SCP"))}).load();
    ASSERT_NE(loaded.list, nullptr);
    EXPECT_FALSE(loaded.own);
    EXPECT_GT(loaded.list->calls.size(), 80000u);
    EXPECT_EQ(loaded.list->damagedLines, 0);
}

// A list the operator picks is kept byte for byte only when it holds calls; the former copy stays
// otherwise.
TEST_F(MasterLists, OnlyAListWithCallsIsTaken) {
    const QByteArray newer("# newer\r\nSP9XYZ\r\nDL1ABC\r\n");
    write("newer.scp", newer);
    EXPECT_EQ(callsOf(source().take(path("newer.scp"))), (std::vector<std::string>{"DL1ABC", "SP9XYZ"}));
    EXPECT_EQ(bytesOf("own/MASTER.SCP"), newer);
    EXPECT_TRUE(source().load().own);

    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"empty.scp", ""}, {"html.scp", "<html><body>404</body></html>\n"}, {"comments.scp", "#\n#\n"}};
    for (const auto& file : refused) {
        write(file.name, file.bytes);
        try {
            source().take(path(file.name));
            FAIL() << file.name << " taken";
        } catch (const FileError& error) {
            EXPECT_EQ(error.text(), msg::kMasterListNoCalls + shownPath(path(file.name))) << file.name;
        }
        EXPECT_EQ(bytesOf("own/MASTER.SCP"), newer) << file.name;
    }
    for (const QString& unreadable : {path("missing.scp"), QStringLiteral("/dev/zero"), folder.path()}) {
        try {
            source().take(unreadable);
            FAIL() << unreadable.toStdString() << " taken";
        } catch (const FileError& error) {
            EXPECT_EQ(error.text(), msg::kMasterListUnreadable + shownPath(unreadable));
        }
    }
    EXPECT_EQ(bytesOf("own/MASTER.SCP"), newer);
    // The kept copy itself, chosen again, stays as it was.
    EXPECT_EQ(callsOf(source().take(source().ownPath())), (std::vector<std::string>{"DL1ABC", "SP9XYZ"}));
    EXPECT_EQ(bytesOf("own/MASTER.SCP"), newer);
}

// A list over the limit (a 20 MB file among them) is refused with the limit, unread; one of the limit's
// size is read.
TEST_F(MasterLists, AListOverTheSizeLimitIsRefusedWithTheLimit) {
    const qint64 limit = kLargestMasterList;
    for (const qint64 size : {limit, limit + 1, qint64(20) * 1024 * 1024}) {
        write("large.scp", "SP9XYZ\n");
        QFile file(path("large.scp"));
        ASSERT_TRUE(file.resize(size));
        if (size <= limit) {
            EXPECT_EQ(callsOf(source().take(path("large.scp"))), (std::vector<std::string>{"SP9XYZ"}));
            continue;
        }
        try {
            source().take(path("large.scp"));
            FAIL() << size << " bytes taken";
        } catch (const FileError& error) {
            EXPECT_EQ(error.text(), formatted(msg::kMasterListTooLarge, int(limit / (1024 * 1024)),
                                              shownPath(path("large.scp")).c_str()))
                << size;
        }
        // Nor is a copy of the operator's that large read at start.
        ASSERT_TRUE(QDir().mkpath(path("own")));
        ASSERT_TRUE(QFile::remove(path("own/MASTER.SCP")) || !QFile::exists(path("own/MASTER.SCP")));
        ASSERT_TRUE(QFile::copy(path("large.scp"), path("own/MASTER.SCP")));
        EXPECT_EQ(source().load().list, nullptr) << size;
        ASSERT_TRUE(QFile::remove(path("own/MASTER.SCP")));
    }
}

} // namespace
} // namespace zelvik
