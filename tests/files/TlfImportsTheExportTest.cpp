// Cabrillo 3.0 as a program that reads QSO lines by their columns takes it: Debian's tlf, whose importer
// ("tlf -i") reads the fields by the widths of the format's template and stops the program on a line
// whose fields stand elsewhere. It runs on a terminal of its own, in a folder with a minimal
// configuration, and writes what it read to IMPORT_qso.log.

#include "Cabrillo3Fields.h"
#include "Cabrillo3Writer.h"
#include "FileTestSupport.h"
#include "QsoLineComposer.h"
#include "QsoLineLayout.h"
#include "RandomEntryQsos.h"
#include "LogLineStore.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zelvik {
namespace {

using Words = std::vector<std::string>;

Words wordsOf(const std::string& line) {
    std::istringstream in(line);
    Words words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

class TlfImportsTheExport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The export of the log imported by tlf: the lines of its own log, one per QSO it took.
    std::vector<std::string> imported(const ContestLog& log) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeCabrillo3(log, proposedCabrillo3Categories("", log.LogLines), buffer);
        const QDir folder(dir.path());
        // tlf imports the file named after the station's call.
        EXPECT_TRUE(test::writeBytes(folder.filePath("SP9XYZ.cbr"), buffer.data().toStdString()));
        EXPECT_TRUE(test::writeBytes(folder.filePath("logcfg.dat"),
                                     "CALL=SP9XYZ\nCONTEST=qso\nLOGFILE=qso.log\nCABRILLO=UNIVERSAL\n"));
        QProcess tlf;
        tlf.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TERM"), QStringLiteral("xterm"));
        environment.insert(QStringLiteral("HOME"), dir.path());
        tlf.setProcessEnvironment(environment);
        tlf.setStandardInputFile(QProcess::nullDevice());
        // tlf needs a terminal of at least 25 lines and 80 columns; script gives it one.
        tlf.start(QStringLiteral("script"), {QStringLiteral("-qec"),
                                             QStringLiteral("stty rows 50 cols 132; tlf -i -r -n"),
                                             QStringLiteral("/dev/null")});
        EXPECT_TRUE(tlf.waitForFinished(60'000)) << "tlf did not end";
        const QByteArray output = tlf.readAll();
        EXPECT_EQ(tlf.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tlf.exitCode(), 0) << output.toStdString();
        EXPECT_FALSE(output.contains("Assertion")) << output.toStdString();
        std::istringstream file(test::readBytes(folder.filePath("IMPORT_qso.log")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            if (!wordsOf(line).empty())
                lines.push_back(line);
        return lines;
    }

    QTemporaryDir dir;
};

ContestLog stationLog() {
    ContestLog log;
    log.Entry.EntryOwnCall = "SP9XYZ";
    log.Header.ContestName = "IARU-HF";
    return log;
}

std::string line(int band, int mode, const char* call, const char* rst, const char* received) {
    QsoFields f;
    f.QsoDate = "2024-07-13";
    f.QsoTime = "12:05";
    f.BandIndex = band;
    f.ModeIndex = mode;
    f.WorkedCall = call;
    f.RstSent = rst;
    f.RstReceived = rst;
    f.ExchangeSent = "28";
    f.ExchangeReceived = received;
    return composeQsoLine(f, "SP9XYZ");
}

// Each field lands where tlf looks for it: the call, both reports and the exchange received.
TEST_F(TlfImportsTheExport, EveryFieldOfEveryQsoIsWhereTlfReadsIt) {
    ContestLog log = stationLog();
    LogLineStore(log).append(std::string(line(3, 1, "K3ABC", "599", "08")));
    LogLineStore(log).append(std::string(line(2, 0, "DL1ABC/P", "59", "DARC")));
    LogLineStore(log).append(std::string(line(0, 1, "VP2E/DL1ABC/P", "579", "28")));
    LogLineStore(log).append(std::string(line(5, 0, "9A1HQ", "57", "HRS")));
    LogLineStore(log).append(std::string(line(6, 1, "OK1KHQ", "599", "")));
    const std::vector<std::string> lines = imported(log);
    const std::vector<Words> expected{
        {"20CW", "13-Jul-24", "12:05", "0001", "K3ABC", "599", "599", "08"},
        {"40SSB", "13-Jul-24", "12:05", "0002", "DL1ABC/P", "59", "59", "DARC"},
        {"160CW", "13-Jul-24", "12:05", "0003", "VP2E/DL1ABC/P", "579", "579", "28"},
        {"10SSB", "13-Jul-24", "12:05", "0004", "9A1HQ", "57", "57", "HRS"},
        // tlf has no 2 m band; the call, the reports and the empty exchange's written form are in place.
        {"13-Jul-24", "12:05", "0005", "OK1KHQ", "599", "599", "-"},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Words words = wordsOf(lines[i]);
        if (i == 4)
            words.erase(words.begin(), words.end() - 7);
        EXPECT_EQ(words, expected[i]) << lines[i];
    }
}

// Random logs whose fields fit the template's widths, empty exchanges and blanks inside among them: tlf
// takes each QSO with its call in place. (tlf stops on a field it finds elsewhere, a report of one
// character among them, whatever its columns.)
TEST_F(TlfImportsTheExport, EveryQsoOfRandomLogsIsImported) {
    // tlf takes seconds to start: two logs of many QSOs rather than many logs.
    for (unsigned seed = 1; seed <= 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::RandomEntryQsos random(seed, test::RandomEntryQsos::Shapes::TemplateWidths);
        ContestLog log = stationLog();
        for (const std::string& qso : random.lines(150))
            LogLineStore(log).append(std::string(qso));
        const std::vector<std::string> lines = imported(log);
        ASSERT_EQ(lines.size(), log.LogLines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QsoLineFieldTexts texts = qsoLineFieldTexts(log.LogLines[i]);
            EXPECT_NE(lines[i].find(" " + texts.workedCall + " "), std::string::npos)
                << lines[i] << '\n' << log.LogLines[i];
        }
    }
}

} // namespace
} // namespace zelvik
