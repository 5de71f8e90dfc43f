// The ADIF export as LoTW's TQSL reads it: tqsllib's converter, which checks each record's call, band, mode,
// date and time before it signs the record. Without a certificate it stops every record at the signing,
// with "certificate not found", and only there when the record passed every check; a record it cannot
// take stops with the reason instead. The library comes with Debian's trustedqsl package, which ships no
// headers: the few C functions used are declared here.

#include "AdifExportShapes.h"
#include "AdifExporter.h"
#include "FileTestSupport.h"
#include "QsoLineLayout.h"
#include "LogLineStore.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
using tQSL_Converter = void*;
using tQSL_Cert = void*;
using tQSL_Location = void*;
int tqsl_init();
int tqsl_beginADIFConverter(tQSL_Converter* conv, const char* filename, tQSL_Cert* certs, int ncerts,
                            tQSL_Location loc);
int tqsl_setConverterAppName(tQSL_Converter conv, const char* app);
int tqsl_setConverterAllowDuplicates(tQSL_Converter conv, int allow);
int tqsl_setConverterQTHDetails(tQSL_Converter conv, int logverify);
const char* tqsl_getConverterGABBI(tQSL_Converter conv);
const char* tqsl_getConverterRecordText(tQSL_Converter conv);
int tqsl_getConverterLine(tQSL_Converter conv, int* lineno);
int tqsl_endConverter(tQSL_Converter* conv);
int tqsl_getADIFMode(const char* adifMode, char* mode, int nmode);
extern int tQSL_Error;
extern char tQSL_CustomError[];
const char* tqsl_getErrorString();
}

namespace zelvik {
namespace {

constexpr int kTqslCertificateNotFound = 33;

// What the converter took of one record, field by field.
using ConvertedFields = std::map<std::string, std::string>;

ConvertedFields fieldsOfRecordText(const std::string& text) {
    ConvertedFields fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t colon = line.find(": "); colon != std::string::npos)
            fields[line.substr(0, colon)] = line.substr(colon + 2);
    return fields;
}

std::string tqslModeOfAdif(const std::string& adifMode) {
    char mode[64] = {};
    return tqsl_getADIFMode(adifMode.c_str(), mode, sizeof mode) == 0 ? mode : "(none)";
}

// Each record as the converter ends it: the error that stopped it and what it read. The identification
// record the converter gives first is passed over; the end of the file ends the list.
struct ConvertedRecord {
    int error;
    std::string reason;
    int line;
    ConvertedFields fields;
};

std::vector<ConvertedRecord> convertedRecords(const QString& path) {
    tQSL_Converter converter = nullptr;
    if (tqsl_beginADIFConverter(&converter, path.toLocal8Bit().constData(), nullptr, 0, nullptr) != 0) {
        ADD_FAILURE() << "tqsllib cannot open the file: " << tqsl_getErrorString();
        return {};
    }
    tqsl_setConverterAppName(converter, "zelvik-test");
    tqsl_setConverterAllowDuplicates(converter, 1);
    tqsl_setConverterQTHDetails(converter, 0); // the records carry no station details
    std::vector<ConvertedRecord> records;
    for (int guard = 0; guard < 10'000; ++guard) {
        const char* signedRecord = tqsl_getConverterGABBI(converter);
        // Read at once: the library's next call clears it.
        const int error = tQSL_Error;
        const std::string reason = error ? tqsl_getErrorString() : "";
        if (signedRecord != nullptr)
            continue; // the identification record
        if (error == 0)
            break; // the end of the file
        int line = 0;
        tqsl_getConverterLine(converter, &line);
        records.push_back({error, reason, line, fieldsOfRecordText(tqsl_getConverterRecordText(converter))});
    }
    tqsl_endConverter(&converter);
    return records;
}

class TqslReadsTheAdifExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // tqsllib keeps its own files in the folder this names; a test leaves the user's alone.
        ::setenv("TQSLDIR", QDir(dir.path()).filePath("tqsl").toLocal8Bit().constData(), 1);
        QDir(dir.path()).mkdir("tqsl");
        ASSERT_EQ(tqsl_init(), 0) << tqsl_getErrorString();
    }

    QString written(const std::string& bytes, const char* name) {
        const QString path = QDir(dir.path()).filePath(name);
        EXPECT_TRUE(test::writeBytes(path, bytes));
        return path;
    }

    QTemporaryDir dir;
};

// The converter really refuses: a record without a mode, with a mode ADIF lacks, or with a bad call stops
// with its reason, and a good one only for the certificate.
TEST_F(TqslReadsTheAdifExport, TheConverterRefusesWhatItCannotSign) {
    const std::string head = "ADIF 2.0\r\n<EOH>\r\n<QSO_DATE:8>20240713 <TIME_ON:6>120500 <BAND:3>20M ";
    const QString path = written(head + "<CALL:6>N1CALL <EOR>\r\n" +
                                     "<QSO_DATE:8>20240713 <TIME_ON:6>120500 <BAND:3>20M <MODE:4>DATA "
                                     "<CALL:6>N1CALL <EOR>\r\n"
                                     "<QSO_DATE:8>20240713 <TIME_ON:6>120500 <BAND:3>20M <MODE:2>CW "
                                     "<CALL:3>N1/ <EOR>\r\n"
                                     "<QSO_DATE:8>20240713 <TIME_ON:6>120500 <BAND:3>20M <MODE:2>CW "
                                     "<CALL:6>N1CALL <EOR>\r\n",
                                 "refused.adi");
    const std::vector<ConvertedRecord> records = convertedRecords(path);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_NE(records[0].error, kTqslCertificateNotFound) << records[0].reason;
    EXPECT_NE(records[2].error, kTqslCertificateNotFound) << records[2].reason;
    EXPECT_EQ(records[3].error, kTqslCertificateNotFound) << records[3].reason;
    // DATA is a mode of tqsllib's own, though not of ADIF: the validator of ADIF refuses it.
    EXPECT_EQ(records[1].error, kTqslCertificateNotFound) << records[1].reason;
}

// Every QSO line comes back with its call, band, date and time, and a mode tqsllib knows: RY as RTTY and
// DG as DATA, as tqsllib reads them in a Cabrillo file.
TEST_F(TqslReadsTheAdifExport, EveryRecordPassesEveryCheckAndKeepsItsQso) {
    ContestLog log;
    const std::vector<test::ExportedQso> qsos = test::exportedQsoShapes();
    for (const test::ExportedQso& q : qsos)
        LogLineStore(log).append(std::string(q.line));
    for (const test::AdifChoices& choices : test::kAdifChoices) {
        SCOPED_TRACE(choices.name);
        log.Header.ContestName = choices.contest;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeAdif(log, choices.options, buffer);
        const std::vector<ConvertedRecord> records =
            convertedRecords(written(buffer.data().toStdString(), "export.adi"));

        ASSERT_EQ(records.size(), qsos.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const ConvertedRecord& r = records[i];
            const test::ExportedQso& q = qsos[i];
            SCOPED_TRACE(q.line);
            EXPECT_EQ(r.error, kTqslCertificateNotFound) << "line " << r.line << ": " << r.reason;
            const auto field = [&](const char* name) {
                const auto found = r.fields.find(name);
                return found == r.fields.end() ? std::string("(none)") : found->second;
            };
            EXPECT_EQ(field("CALL"), q.call);
            EXPECT_EQ(field("BAND"), q.band);
            EXPECT_EQ(tqslModeOfAdif(field("MODE")), q.tqslMode);
            std::string date;
            for (const LinePart part : {LinePart::Year, LinePart::Month, LinePart::Day})
                date += cutPart(q.line, part);
            EXPECT_EQ(field("QSO_DATE"), date);
            EXPECT_EQ(field("TIME_ON"), std::string(cutField(q.line, LineField::Time)) + "00");
        }
    }
}

} // namespace
} // namespace zelvik
