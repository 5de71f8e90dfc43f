#pragma once

// QSO lines of every shape the ADIF export meets, for the tests in which other programs read the export:
// lines the entry form composes (every band and mode, a radio's frequency, exchanges that are whole numbers,
// text, empty or with a blank inside, reports of one to three characters, calls of up to 14 characters) and
// lines read from a Cabrillo 3.0 file, whose RY and DG the entry has not.

#include "AdifOptions.h"
#include "BandModeTables.h"
#include "Cabrillo3QsoLine.h"
#include "QsoLineComposer.h"
#include "QsoLineLayout.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik::test {

struct ExportedQso {
    std::string line;
    std::string call;     // as the record names it
    std::string band;     // ADIF's band
    std::string tqslMode; // the mode tqsllib (LoTW) gives the record's MODE
};

// The export's choices that shape a record beyond its line: with and without the frequency, the contest,
// the comment and the operator.
struct AdifChoices {
    const char* name;
    std::string contest;
    AdifOptions options;
};
inline const AdifChoices kAdifChoices[] = {
    {"all pieces", "IARU-HF", {"IARU-HF 2024", "SP9XYZ/P", true}},
    {"no frequency, contest, comment or operator", "", {"", "", false}},
};

inline std::vector<ExportedQso> exportedQsoShapes() {
    // The mode tqsllib gives each mode of a line, by its letters.
    struct ModeLetters {
        const char* letters;
        const char* tqslMode;
    };
    static const ModeLetters kTqslModes[] = {
        {"PH", "SSB"}, {"CW", "CW"}, {"FM", "FM"}, {"RY", "RTTY"}, {"DG", "DATA"},
    };
    const auto tqslModeOf = [](std::string_view line) {
        for (const ModeLetters& m : kTqslModes)
            if (cutPart(line, LinePart::ModeLetters) == m.letters)
                return std::string(m.tqslMode);
        return std::string();
    };
    const char* const calls[] = {"DL1ABC", "SP9ABCDEFGHIJK", "N1CALL/QRP/MM", "W1AW/7", "9A1HQ"};
    const char* const exchangesSent[] = {"001", "28", "28 002", "KO02MD", "DARC", "", "-5", "1234567"};
    const char* const exchangesReceived[] = {"123", "PZK", "", "JO91CX", "14NRW", "0", "HRS", "9999999"};
    const char* const reports[] = {"599", "59", "5", "579", "33"};
    // A radio's frequency on each band, in Hz.
    static constexpr std::int64_t radioHz[] = {1'834'000,  3'580'000,  7'025'000,  14'080'000,
                                               21'300'000, 28'450'000, 144'300'000};
    static_assert(std::size(radioHz) == kBands.size());

    std::vector<ExportedQso> qsos;
    int n = 0;
    for (int band = 0; band < static_cast<int>(kBands.size()); ++band) {
        for (int mode = 0; mode < static_cast<int>(kModes.size()); ++mode) {
            for (const bool onRadio : {false, true}) {
                QsoFields f;
                f.QsoDate = "2024-07-13";
                f.QsoTime = "12:" + std::string(n % 60 < 10 ? "0" : "") + std::to_string(n % 60);
                f.BandIndex = band;
                f.ModeIndex = mode;
                f.WorkedCall = calls[n % std::size(calls)];
                f.RstSent = reports[n % std::size(reports)];
                f.RstReceived = reports[(n + 2) % std::size(reports)];
                f.ExchangeSent = exchangesSent[n % std::size(exchangesSent)];
                f.ExchangeReceived = exchangesReceived[(n + 3) % std::size(exchangesReceived)];
                f.RadioFrequency = onRadio ? radioHz[static_cast<std::size_t>(band)] : 0;
                const std::string line = composeQsoLine(f, "SP9XYZ");
                qsos.push_back(
                    {line, f.WorkedCall, std::string(kBands[std::size_t(band)].name), tqslModeOf(line)});
                ++n;
            }
        }
    }

    struct FileQso {
        const char* fields; // a Cabrillo 3.0 QSO line without its tag
        const char* call;
        const char* band;
    };
    const FileQso fileQsos[] = {
        {"14080 RY 2024-07-13 1300 SP9XYZ 599 28 DL1ABC 599 28", "DL1ABC", "20M"},
        {"3580 RY 2024-07-13 1301 SP9XYZ 599 001 OK1ABC 599 DARC", "OK1ABC", "80M"},
        {"28080 ry 2024-07-13 1302 SP9XYZ 59 28 W1AW 599 8", "W1AW", "10M"},
        {"14074 DG 2024-07-13 1303 SP9XYZ -03 JO90 DL1ABC +01 JO62", "DL1ABC", "20M"},
        {"7074 dg 2024-07-13 1304 SP9XYZ 599 28 KR SP9ABCDEFGHIJK 599 14 NRW", "SP9ABCDEFGHIJK", "40M"},
        {"144 DG 2024-07-14 0959 SP9XYZ 599 001 OK1ABC 599 002", "OK1ABC", "2M"},
        {"1840 DG 2024-07-14 1000 SP9XYZ 599 001 OK1ABC 599 PZK 1", "OK1ABC", "160M"},
    };
    Cabrillo3QsoLine reader;
    for (const FileQso& q : fileQsos) {
        const auto line = reader.lineOf(q.fields);
        if (!line)
            throw std::logic_error(std::string("the reader refused ") + q.fields);
        qsos.push_back({std::string(*line), q.call, q.band, tqslModeOf(*line)});
    }
    return qsos;
}

} // namespace zelvik::test
