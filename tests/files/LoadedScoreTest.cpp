#include "CaseNames.h"
#include "FileTestSupport.h"
#include "KeptScore.h"
#include "LoadCabrillo.h"
#include "QsoLineComposer.h"
#include "ScriptedHost.h"
#include "SmallCountryFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zelvik {
namespace {

// A file of QSO lines between two header parts: 600 stations of the small country file's four countries and
// of none, worked again every 600 lines. Lines may end in up to so many blanks, fewer or more from one line
// to the next.
std::string scoredFile(int qsos, const std::string& headBefore, const std::string& headAfter, int blanks) {
    const char* const calls[] = {"DL", "G", "W", "SP", "XX"};
    const char* const exchanges[] = {"28", "27", "8", "DARC", "8X"};
    std::string file = "START-OF-LOG: 2.0\r\n" + headBefore;
    QsoEntry e;
    e.EntryOwnCall = "SP9XYZ";
    e.QsoDate = "2024-07-13";
    e.QsoTime = "12:05";
    e.RstSent = "59";
    e.RstReceived = "59";
    for (int i = 0; i < qsos; ++i) {
        const int station = i % 600;
        e.BandIndex = i % 3;
        e.ModeIndex = i / 7 % 2;
        e.WorkedCall = calls[station % 5] + std::to_string(station % 10) + char('A' + station / 10 % 26) +
                       char('A' + station / 260);
        e.ExchangeReceived = exchanges[station % 5];
        file += composeQsoLine(e, "28") + std::string(std::size_t(i * 7 % (blanks + 1)), ' ') + "\r\n";
    }
    return file + headAfter + "END-OF-LOG:\r\n";
}

struct LoadedScoreCase {
    const char* name;
    int qsos;
    std::string headBefore;
    std::string headAfter;
    int blanks = 0;
};

std::ostream& operator<<(std::ostream& out, const LoadedScoreCase& c) {
    return out << c.name;
}

class LoadedScore : public testing::TestWithParam<LoadedScoreCase> {};

// The load counts the score as it reads, by the contest and the own call of the file's header, whatever
// the log's score was set up with before: the score is that of the loaded lines by the loaded header,
// also where a header line after the QSO lines changes what the score was counted with. The score reads
// the lines where the log keeps them while more are read, also where lines of other lengths make the log
// move a line's bytes before it is done with them (the sanitizer build sees a line read after it moved).
TEST_P(LoadedScore, IsTheScoreOfTheLinesByTheFilesHeader) {
    const LoadedScoreCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("scored.cbr"));
    ASSERT_TRUE(test::writeBytes(path, scoredFile(c.qsos, c.headBefore, c.headAfter, c.blanks)));

    const auto countries = std::make_shared<const CountryFile>(kSmallCountryFile);
    ContestLog log;
    log.Header.ContestName = "NO-RULES";
    log.Header.OwnCall = "G1ABC";
    KeptScore kept(log, [&] { return scoreSetupFollowing(log.Header, {{}, {}, {28, "SP9XYZ"}, countries}); });
    test::ScriptedHost host;
    host.followers.push_back(&kept);
    host.openDialogAnswers = {path.toStdString()};
    LoadCabrillo(log, host);
    ASSERT_EQ(log.LogLines.size(), std::size_t(c.qsos));

    const ScoreSetup byHeader{log.Header.ContestName, log.Header.OwnCall, {28, "SP9XYZ"}, countries};
    EXPECT_EQ(kept.score().setup(), byHeader);
    ContestScore fresh;
    fresh.setUp(byHeader, log.LogLines);
    EXPECT_EQ(kept.score().totals(), fresh.totals());
    EXPECT_TRUE(kept.score() == fresh);
    EXPECT_GT(fresh.totals().points, 0);
    EXPECT_GT(fresh.totals().dupes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadedScore,
    testing::Values(
        LoadedScoreCase{"less than a batch", 1000, "CONTEST: IARU-HF\r\nCALLSIGN: SP9XYZ\r\n", ""},
        LoadedScoreCase{"batches", 10'000, "CONTEST: IARU-HF\r\nCALLSIGN: SP9XYZ\r\n", ""},
        LoadedScoreCase{"lines of other lengths", 10'000, "CONTEST: IARU-HF\r\nCALLSIGN: SP9XYZ\r\n", "", 40},
        LoadedScoreCase{"own call after the lines", 10'000, "CONTEST: IARU-HF\r\nCALLSIGN: SP9XYZ\r\n",
                        "CALLSIGN: W1XYZ\r\n"},
        LoadedScoreCase{"contest after the lines", 10'000, "CONTEST: NO-RULES\r\nCALLSIGN: SP9XYZ\r\n",
                        "CONTEST: IARU-HF\r\n"}),
    test::NameOfCase());

} // namespace
} // namespace zelvik
