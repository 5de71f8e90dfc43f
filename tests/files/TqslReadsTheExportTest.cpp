// Cabrillo 3.0 as another program reads it: tqsllib, the library behind LoTW's TQSL, which stops at the
// first line it cannot read. Its few C functions are declared here; the library comes with Debian's
// trustedqsl package, which ships no headers.

#include "Cabrillo3Fields.h"
#include "Cabrillo3Writer.h"
#include "FileTestSupport.h"
#include "QsoLineComposer.h"
#include "QsoLineLayout.h"
#include "RandomEntryQsos.h"
#include "LogLineStore.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern "C" {
using tQSL_Cabrillo = void*;
struct tqsl_cabrilloField {
    char name[65];
    char value[41];
};
enum TqslCabrilloError { kCabrilloNoError, kCabrilloEof, kCabrilloEor = 6 };
int tqsl_init();
int tqsl_beginCabrillo(tQSL_Cabrillo* cab, const char* filename);
int tqsl_getCabrilloContest(tQSL_Cabrillo cab, char* buf, int bufsiz);
int tqsl_getCabrilloField(tQSL_Cabrillo cab, tqsl_cabrilloField* field, int* err);
int tqsl_getCabrilloLine(tQSL_Cabrillo cab, int* line);
int tqsl_endCabrillo(tQSL_Cabrillo* cab);
extern int tQSL_Error;
extern int tQSL_Cabrillo_Error;
const char* tqsl_getErrorString();
}

namespace zelvik {
namespace {

using Record = std::map<std::string, std::string>;

struct Qso {
    int band;
    std::int64_t hz; // 0: the band's own text
    int mode;
    const char* call;
    // What tqsllib must give back.
    const char* bandName;
    const char* frequency; // MHz as it prints them
    const char* modeName;
};

// All seven bands by their own text, and the radio's kHz on HF and on 2 m (where the export gives the
// band's MHz alone).
const Qso kQsos[] = {
    {0, 0, 1, "DL1AAA", "160M", "1.800000", "CW"},
    {1, 0, 0, "DL1AAB", "80M", "3.500000", "SSB"},
    {2, 0, 1, "DL1AAC", "40M", "7.000000", "CW"},
    {3, 0, 0, "DL1AAD", "20M", "14.000000", "SSB"},
    {4, 0, 1, "DL1AAE", "15M", "21.000000", "CW"},
    {5, 0, 0, "DL1AAF", "10M", "28.000000", "SSB"},
    {6, 0, 1, "DL1AAG", "2M", "144.000000", "CW"},
    {3, 14'025'000, 1, "DL1AAH", "20M", "14.025000", "CW"},
    {0, 1'834'000, 1, "DL1AAI", "160M", "1.834000", "CW"},
    {5, 28'450'000, 0, "DL1AAJ", "10M", "28.450000", "SSB"},
    {6, 144'300'000, 2, "DL1AAK", "2M", "144.000000", "FM"},
};

std::string lineOf(const Qso& q, int minute) {
    QsoFields f;
    f.QsoDate = "2024-07-13";
    f.QsoTime = "12:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute);
    f.BandIndex = q.band;
    f.ModeIndex = q.mode;
    f.WorkedCall = q.call;
    f.RstSent = q.mode == 1 ? "599" : "59";
    f.RstReceived = f.RstSent;
    f.ExchangeSent = "28";
    f.ExchangeReceived = "14";
    f.RadioFrequency = q.hz;
    return composeQsoLine(f, "SP9XYZ");
}

std::string tqslError() {
    return std::to_string(tQSL_Error) + " / " + std::to_string(tQSL_Cabrillo_Error) + ": " +
           tqsl_getErrorString();
}

class TqslReadsTheExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // tqsllib keeps its own files in the folder this names; a test leaves the user's alone.
        ::setenv("TQSLDIR", QDir(dir.path()).filePath("tqsl").toLocal8Bit().constData(), 1);
        QDir(dir.path()).mkdir("tqsl");
        ASSERT_EQ(tqsl_init(), 0) << tqslError();
    }

    // The log's export as tqsllib reads it: one record per QSO; a failure where it stops.
    std::vector<Record> records(const ContestLog& log) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeCabrillo3(log, proposedCabrillo3Categories("", log.LogLines), buffer);
        const QString path = QDir(dir.path()).filePath("sp9xyz.log");
        EXPECT_TRUE(test::writeBytes(path, buffer.data().toStdString()));

        std::vector<Record> result;
        tQSL_Cabrillo cab = nullptr;
        if (tqsl_beginCabrillo(&cab, path.toLocal8Bit().constData()) != 0) {
            ADD_FAILURE() << tqslError();
            return result;
        }
        char contest[64] = {};
        EXPECT_EQ(tqsl_getCabrilloContest(cab, contest, sizeof contest), 0) << tqslError();
        EXPECT_STREQ(contest, "IARU-HF");
        Record record;
        for (;;) {
            tqsl_cabrilloField field{};
            int status = kCabrilloNoError;
            if (tqsl_getCabrilloField(cab, &field, &status) != 0) {
                int line = 0;
                tqsl_getCabrilloLine(cab, &line);
                ADD_FAILURE() << "tqsllib stopped at line " << line << ": " << tqslError();
                break;
            }
            if (status == kCabrilloEof)
                break;
            record[field.name] = field.value;
            if (status == kCabrilloEor) {
                result.push_back(record);
                record.clear();
            }
        }
        tqsl_endCabrillo(&cab);
        return result;
    }

    QTemporaryDir dir;
};

ContestLog iaruLog(const std::string& ownCall) {
    ContestLog log;
    log.Entry.EntryOwnCall = ownCall;
    log.Header.ContestName = "IARU-HF";
    log.Header.OperatorName = "Jan Kowalski";
    log.Header.AddressLine1 = "ul. Polna 1";
    return log;
}

TEST_F(TqslReadsTheExport, EveryQsoComesBackWithItsCallBandModeDateTimeAndFrequency) {
    ContestLog log = iaruLog("SP9XYZ");
    for (std::size_t i = 0; i < std::size(kQsos); ++i)
        LogLineStore(log).append(std::string(lineOf(kQsos[i], int(i))));
    std::vector<Record> records = this->records(log);

    ASSERT_EQ(records.size(), std::size(kQsos));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Qso& q = kQsos[i];
        Record& r = records[i];
        const std::string minute = (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_EQ(r["CALL"], q.call) << i;
        EXPECT_EQ(r["BAND"], q.bandName) << q.call;
        EXPECT_EQ(r["MODE"], q.modeName) << q.call;
        EXPECT_EQ(r["QSO_DATE"], "2024-07-13") << q.call;
        EXPECT_EQ(r["TIME_ON"], "12" + minute) << q.call;
        EXPECT_EQ(r["FREQ"], q.frequency) << q.call;
        EXPECT_EQ(r["MYCALL"], "SP9XYZ") << q.call;
    }
}

// Logs of every shape the entry form makes: empty exchanges and reports, blanks inside, calls of 14
// characters. tqsllib reads each QSO, with the call worked as the export writes it.
TEST_F(TqslReadsTheExport, EveryQsoOfRandomLogsIsRead) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::RandomEntryQsos random(seed);
        ContestLog log = iaruLog(random.ownCall());
        for (const std::string& line : random.lines(100))
            LogLineStore(log).append(std::string(line));
        const std::vector<Record> records = this->records(log);
        ASSERT_EQ(records.size(), log.LogLines.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const QsoLineFieldTexts texts = qsoLineFieldTexts(log.LogLines[i]);
            EXPECT_EQ(records[i].at("CALL"), writtenCabrillo3Field(texts.workedCall)) << log.LogLines[i];
            EXPECT_EQ(records[i].at("QSO_DATE"), cutField(log.LogLines[i], LineField::Date));
        }
    }
}

} // namespace
} // namespace zelvik
