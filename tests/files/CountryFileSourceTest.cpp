#include "CountryFileSource.h"
#include "Errors.h"
#include "MessageText.h"
#include "Messages.h"
#include "ScoreReport.h"
#include "ShippedFile.h"
#include "SmallCountryFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sstream>

#include <gtest/gtest.h>

namespace zelvik {
namespace {

class CountryFiles : public ::testing::Test {
protected:
    QTemporaryDir folder;

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    CountryFileSource source() const { return CountryFileSource(path("own"), {path("shipped.dat")}); }
    static int polandZone(const CountryFileSource::Loaded& loaded) {
        return loaded.file ? loaded.file->locate("SP9XYZ").value_or(CountryLocation{}).ituZone : -1;
    }
};

QByteArray polandIn(int zone) {
    QByteArray bytes(kSmallCountryFile);
    return bytes.replace("15:  28:", QByteArray("15:  ") + QByteArray::number(zone) + ":");
}

// The operator's copy wins while it reads as a country file; otherwise the program's own, otherwise none.
TEST_F(CountryFiles, TheOwnCopyFirstThenTheShippedOne) {
    EXPECT_EQ(source().load().file, nullptr);
    write("shipped.dat", polandIn(28));
    EXPECT_EQ(polandZone(source().load()), 28);
    EXPECT_FALSE(source().load().own);

    ASSERT_TRUE(QDir().mkpath(path("own")));
    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("\0\xff\x01garbage", 10), QByteArray("<html>")}) {
        write("own/cty.dat", damaged);
        EXPECT_EQ(polandZone(source().load()), 28) << damaged.toStdString();
    }
    write("own/cty.dat", polandIn(29));
    EXPECT_EQ(polandZone(source().load()), 29);
    EXPECT_TRUE(source().load().own);
}

// With no copy of the operator's, the program reads Debian's country file (package hamradio-files).
TEST_F(CountryFiles, WithoutAnOwnCopyDebiansFileIsRead) {
    const CountryFileSource::Loaded loaded =
        CountryFileSource(path("own"), {hamradioFilePath(QStringLiteral("cty.dat"))}).load();
    ASSERT_NE(loaded.file, nullptr);
    EXPECT_FALSE(loaded.own);
    EXPECT_EQ(loaded.path, hamradioFilePath(QStringLiteral("cty.dat")));
    EXPECT_FALSE(loaded.file->error());
    EXPECT_GT(loaded.file->entities(), 300u);
    const struct {
        const char* call;
        int ituZone;
    } cases[] = {{"SP9XYZ", 28}, {"W1AW", 8}, {"DL1ABC", 28}, {"JA1XYZ", 45}, {"VK2ABC", 59}};
    for (const auto& c : cases)
        EXPECT_EQ(loaded.file->locate(c.call).value_or(CountryLocation{}).ituZone, c.ituZone) << c.call;
}

// A file the operator picks is kept only when it is a whole country file; the former copy stays otherwise.
TEST_F(CountryFiles, OnlyASoundFileIsTaken) {
    write("newer.dat", polandIn(29));
    const CountryFileSource::Loaded taken = source().take(path("newer.dat"));
    EXPECT_EQ(polandZone(taken), 29);
    EXPECT_EQ(polandZone(source().load()), 29);

    QByteArray cut = polandIn(30);
    cut.chop(20); // ends inside the last country's prefixes
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {{"empty.dat", ""}, {"html.dat", "<html><body>404</body></html>\n"}, {"cut.dat", cut}};
    for (const auto& file : refused) {
        write(file.name, file.bytes);
        EXPECT_THROW(source().take(path(file.name)), FileError) << file.name;
        EXPECT_EQ(polandZone(source().load()), 29) << file.name;
    }
    EXPECT_THROW(source().take(path("missing.dat")), FileError);
    EXPECT_THROW(source().take("/dev/zero"), FileError);
    EXPECT_THROW(source().take(folder.path()), FileError);
}

// A file larger than any country file is refused with the largest size a country file may have, at the
// limit's first byte past it; one of the limit's size is read (and refused only as no country file).
TEST_F(CountryFiles, AFileOverTheSizeLimitIsRefusedWithTheLimit) {
    const qint64 limit = 16 * 1024 * 1024;
    for (const qint64 size : {limit, limit + 1, 4 * limit}) {
        write("large.dat", polandIn(29));
        QFile file(path("large.dat"));
        ASSERT_TRUE(file.resize(size));
        try {
            source().take(path("large.dat"));
            FAIL() << size << " bytes taken";
        } catch (const FileError& error) {
            char tooLarge[512];
            std::snprintf(tooLarge, sizeof tooLarge, msg::kCountryFileTooLarge, 16,
                          shownPath(path("large.dat")).c_str());
            if (size > limit)
                EXPECT_EQ(error.text(), tooLarge) << size;
            else
                EXPECT_EQ(error.text().rfind(msg::kCountryFileNotCountries, 0), 0u) << error.text();
        }
        EXPECT_FALSE(QFile::exists(path("own/cty.dat"))) << size;
    }
}

TEST_F(CountryFiles, AFolderThatCannotBeMadeIsAReasonNotACrash) {
    write("newer.dat", polandIn(29));
    write("blocked", "a file where the folder should be");
    const CountryFileSource blocked(path("blocked"), {});
    try {
        blocked.take(path("newer.dat"));
        FAIL() << "taken into a folder that is a file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.text().rfind(msg::kCountryFileNotKept, 0), 0u) << error.text();
    }
}

// The score of a finished log from the command line: one table whose last line is the total.
TEST_F(CountryFiles, TheScoreOfAFinishedLog) {
    write("shipped.dat", polandIn(28));
    write("log.cbr", "START-OF-LOG: 2.0\r\nCONTEST: IARU-HF\r\nCALLSIGN: SP9XYZ\r\n"
                     "QSO: 14000 CW 2024-07-13 1200 SP9XYZ        599 28     G4ABC         599 27\r\n"
                     "QSO: 14000 CW 2024-07-13 1201 SP9XYZ        599 28     G4ABC         599 27\r\n"
                     "QSO: 14000 PH 2024-07-13 1202 SP9XYZ        59  28     G4ABC         59  27\r\n"
                     "QSO:  7000 CW 2024-07-13 1203 SP9XYZ        599 28     W1AW          599 8\r\n"
                     "QSO:  7000 CW 2024-07-13 1204 SP9XYZ        599 28     DL1ABC        599 DARC\r\n"
                     "QSO:  7000 CW 2024-07-13 1205 SP9XYZ        599 28     DL1XYZ        599 X1\r\n"
                     "END-OF-LOG:\r\n");
    std::ostringstream out, error;
    EXPECT_EQ(printScore(path("log.cbr"), source(), {}, out, error), 0);
    EXPECT_EQ(error.str(), "");
    const std::string table = out.str();
    const std::string last = table.substr(table.rfind('\n', table.size() - 2) + 1);
    std::istringstream words(last);
    std::string name;
    long long qsos = 0, points = 0, multipliers = 0, score = 0, dupes = 0, toCheck = 0;
    words >> name >> qsos >> points >> multipliers >> score >> dupes >> toCheck;
    // 20 m: 3 + 3 (CW, SSB); 40 m: 5, 1 for DARC, and X1 to check. Zone 27 on 20 m, 8 and DARC on 40 m.
    EXPECT_EQ(name, "Razem");
    EXPECT_EQ((std::vector<long long>{qsos, points, multipliers, score, dupes, toCheck}),
              (std::vector<long long>{6, 12, 3, 36, 1, 1}));
    EXPECT_NE(table.find("\n20M "), std::string::npos) << table;
    EXPECT_NE(table.find("\n40M "), std::string::npos) << table;

    // Another contest: its QSOs alone, and why.
    write("other.cbr", "START-OF-LOG: 2.0\r\nCONTEST: SP-DX\r\nCALLSIGN: SP9XYZ\r\n"
                       "QSO: 14000 CW 2024-07-13 1200 SP9XYZ        599 28     G4ABC         599 27\r\n");
    out.str("");
    EXPECT_EQ(printScore(path("other.cbr"), source(), {}, out, error), 0);
    EXPECT_EQ(out.str().rfind("brak regu", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("\nRazem"), std::string::npos) << out.str();
}

// A station counts its own zone as it sent it in each QSO line: a W5 station in Mississippi sends 08 where
// the country file gives W5 zone 07, and its QSOs in zone 08 are 1 point each.
TEST_F(CountryFiles, TheOwnZoneIsTheZoneSent) {
    QByteArray countries(kSmallCountryFile);
    write("shipped.dat", countries.replace("AA,K,N,W;", "AA,K,N,W,W5[7];"));
    write("w5.cbr", "START-OF-LOG: 2.0\r\nCONTEST: IARU-HF\r\nCALLSIGN: W5XYZ\r\n"
                    "QSO: 14000 CW 2024-07-13 1200 W5XYZ         599 08     K5ABC         599 08\r\n"
                    "QSO: 14000 CW 2024-07-13 1201 W5XYZ         599 08     W5ABD         599 8\r\n"
                    "END-OF-LOG:\r\n");
    std::ostringstream out, error;
    EXPECT_EQ(printScore(path("w5.cbr"), source(), {}, out, error), 0);
    const std::string table = out.str();
    std::istringstream last(table.substr(table.rfind('\n', table.size() - 2) + 1));
    std::string name;
    long long qsos = 0, points = 0;
    last >> name >> qsos >> points;
    EXPECT_EQ(name, "Razem") << table;
    EXPECT_EQ(qsos, 2) << table;
    EXPECT_EQ(points, 2) << table;
}

TEST_F(CountryFiles, AFileThatCannotBeReadGivesAReasonAndAFailingExit) {
    for (const QString& bad : {path("missing.cbr"), folder.path(), QStringLiteral("/dev/zero")}) {
        std::ostringstream out, error;
        EXPECT_EQ(printScore(bad, source(), {}, out, error), 1) << bad.toStdString();
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(error.str().find(bad.toStdString()), std::string::npos) << error.str();
    }
}

} // namespace
} // namespace zelvik
