// The program's own Cabrillo 3.0 export read back by its own reader: every QSO line the entry form can
// make comes back as it was, whatever its fields hold.

#include "Cabrillo3Fields.h"
#include "Cabrillo3Writer.h"
#include "CabrilloReader.h"
#include "Lifecycle.h"
#include "RandomEntryQsos.h"
#include "LogLineStore.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvik {
namespace {

using Lines = std::vector<std::string>;

// The written form of a field holds neither a blank nor nothing, and reads back to the text.
TEST(Cabrillo3Fields, WrittenFormHasNoBlankAndReadsBack) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"", "-"},           {"-", "--"},         {"---", "----"},   {"28", "28"},
        {"28 002", "28_002"}, {"A  B", "A__B"},    {" 5", "_5"},      {"59 ", "59_"},
        {"A_B", "A~_B"},      {"~", "~~"},         {"-5", "-5"},      {"5-", "5-"},
        {"~_ -", "~~~__-"},   {"DL1ABC/P", "DL1ABC/P"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writtenCabrillo3Field(c.text), c.written) << '"' << c.text << '"';
        EXPECT_EQ(readCabrillo3Field(c.written), c.text) << c.written;
    }
}

// Each side's report is told from the exchange after it by the columns the composer gives them: one
// blank after a report of one or three characters, two after one of two, one where there is none.
TEST(Cabrillo3Fields, ReportsOfEveryLengthAreToldFromTheirExchange) {
    const struct {
        const char* rst;
        const char* exchange; // sent; the received one without its blanks
    } cases[] = {
        {"", ""},     {"", "28"},   {"5", "28"},  {"59", "28 002"},    {"599", "1234567"},
        {"-", "-"},   {"5", "-"},   {"", "-5"},   {"", "ABCDEFGHIJ"}, {"5", "ABCDEFGHI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.rst + "\" \"" + c.exchange + "\"");
        QsoFields f;
        f.QsoDate = "2024-07-13";
        f.QsoTime = "12:05";
        f.BandIndex = 3;
        f.ModeIndex = 1;
        f.WorkedCall = "DL1ABC";
        f.RstSent = c.rst;
        f.ExchangeSent = c.exchange;
        f.RstReceived = c.rst;
        f.ExchangeReceived = c.exchange;
        const QsoLineFieldTexts texts = qsoLineFieldTexts(composeQsoLine(f, "SP9XYZ"));
        EXPECT_EQ(texts.ownCall, "SP9XYZ");
        EXPECT_EQ(texts.rstSent, c.rst);
        EXPECT_EQ(texts.exchangeSent, c.exchange);
        EXPECT_EQ(texts.workedCall, "DL1ABC");
        EXPECT_EQ(texts.rstReceived, c.rst);
        EXPECT_EQ(texts.exchangeReceived, removeBlanks(c.exchange));
        EXPECT_EQ(texts.transmitter, std::nullopt);
    }
}

std::string exported(const ContestLog& log) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCabrillo3(log, proposedCabrillo3Categories(log.Header.Category, log.LogLines), buffer);
    return buffer.data().toStdString();
}

// Random logs of every shape the entry form makes, exported and read back, give their own lines. The one
// thing the format cannot carry is a radio's kHz on 2 m: the band comes back by its own text.
TEST(Cabrillo3ReadBack, RandomLogsComeBackLineByLine) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::RandomEntryQsos random(seed);
        ContestLog log;
        ResetHeader(log);
        log.Entry.EntryOwnCall = random.ownCall();
        log.Header.OwnCall = log.Entry.EntryOwnCall;
        Lines expected;
        for (int i = 0; i < 40; ++i) {
            QsoFields f = random.fields();
            LogLineStore(log).append(std::string(composeQsoLine(f, log.Entry.EntryOwnCall)));
            if (f.BandIndex == 6)
                f.RadioFrequency = 0;
            expected.push_back(composeQsoLine(f, log.Entry.EntryOwnCall));
        }
        ContestLog other;
        ResetHeader(other);
        const std::string file = exported(log);
        const CabrilloContent content = readCabrillo(file, other.Header);
        ASSERT_EQ(Lines(content.qsoLines.begin(), content.qsoLines.end()), expected) << file;
        EXPECT_EQ(content.skippedQsoLines, 0);
        EXPECT_EQ(content.entryOwnCall, upperAscii(log.Entry.EntryOwnCall));
        EXPECT_EQ(content.header.OwnCall, upperAscii(log.Entry.EntryOwnCall));
    }
}

// The transmitter of a two-transmitter log stays with each line through the load and the export.
TEST(Cabrillo3ReadBack, TransmitterNumbersStayThroughLoadAndExport) {
    const std::string file = "START-OF-LOG: 3.0\r\nCALLSIGN: SN9X\r\nCATEGORY-TRANSMITTER: TWO\r\n"
                             "QSO: 14025 CW 2024-07-13 1200 SN9X 599 28 DL1ABC 599 28 0\r\n"
                             "QSO: 14250 PH 2024-07-13 1201 SN9X 59 28 9A1HQ 59 HRS 1\r\n"
                             "QSO: 7010 CW 2024-07-13 1202 SN9X 599 28 OK1KHQ 599 1234567 0\r\n"
                             "END-OF-LOG:\r\n";
    ContestLog log;
    ResetHeader(log);
    CabrilloContent content = readCabrillo(file, log.Header);
    ASSERT_EQ(content.qsoLines.size(), 3u);
    log.Header = content.header;
    log.Entry.EntryOwnCall = *content.entryOwnCall;
    for (const std::string_view line : content.qsoLines)
        LogLineStore(log).append(std::string(std::string(line)));
    const std::string again = exported(log);
    EXPECT_NE(again.find("CATEGORY-TRANSMITTER: TWO\r\n"), std::string::npos) << again;
    EXPECT_NE(again.find("QSO: 14025 CW 2024-07-13 1200 SN9X          599 28     DL1ABC        599 28     0\r\n"
                         "QSO: 14250 PH 2024-07-13 1201 SN9X          59  28     9A1HQ         59  HRS    1\r\n"
                         "QSO:  7010 CW 2024-07-13 1202 SN9X          599 28     OK1KHQ        599 1234567 0\r\n"),
              std::string::npos)
        << again;
    const CabrilloContent back = readCabrillo(again, log.Header);
    EXPECT_EQ(Lines(back.qsoLines.begin(), back.qsoLines.end()), Lines(log.LogLines.begin(), log.LogLines.end()));
}

} // namespace
} // namespace zelvik
