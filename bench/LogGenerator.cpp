/*
 * Builds a synthetic Cabrillo log in memory: a fixed header, one composed line per QSO, then the
 * end tag. One generator with a fixed seed supplies every random choice, and a single QsoEntry is
 * refilled for each line. The output therefore depends on the order of the draws: adding, dropping
 * or moving one changes the bytes that follow.
 */
#include "LogGenerator.h"

#include "ContestLog.h"
#include "QsoLineComposer.h"

#include <random>

namespace zelvik::bench {

namespace {
const char* const kPrefixes[] = {"SP", "DL", "OK", "OM", "HA", "G", "F", "I",  "EA", "UA", "YO", "LY",
                                 "ES", "OH", "SM", "LA", "K",  "W", "N", "VE", "JA", "PY", "LU", "ZS"};
const char* const kProvinces[] = {"PZK", "SP", "KR", "WA", "GD", "PO", "WR", "LD", "SZ"};

std::string randomCall(std::mt19937& random) {
    std::string call = kPrefixes[random() % std::size(kPrefixes)];
    call += static_cast<char>('0' + random() % 10);
    const std::size_t suffix = 1 + random() % 3;
    for (std::size_t i = 0; i < suffix; ++i)
        call += static_cast<char>('A' + random() % 26);
    // About one call in 40 is portable. The draw is made for every call, whatever its outcome.
    if (random() % 40 == 0)
        call += "/P";
    return call;
}

std::string twoDigits(unsigned value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}
} // namespace

std::string generateCabrillo(std::size_t qsoLines) {
    std::string file =
        "START-OF-LOG: 2.0\r\nCONTEST: IARU-HF\r\nARRL_SECTION: DX\r\nCALLSIGN: SP9ZZZ\r\n"
        "CATEGORY: SINGLE-OP ALL HIGH\r\nCLAIMED-SCORE: 123456\r\nNAME: \xA3ukasz \xAF\xF3\xB3kiewski\r\n"
        "ADDRESS: E-MAIL: sp9zzz@example.org\r\nADDRESS: ul. \x8Cwi\xEAtokrzyska 12\r\n"
        "ADDRESS: 31-123 Krak\xF3w\r\nADDRESS: Polska\r\nOPERATORS: SP9ZZZ SP9YYY\r\n"
        "SOAPBOX: \x8Cwietne warunki na 20 m\r\nSOAPBOX: \r\n";
    // Room for 80 columns and CR LF per line; the last 16 cover the 13 bytes of the end tag.
    file.reserve(file.size() + qsoLines * 82 + 16);
    std::mt19937 random(2024);
    QsoEntry entry;
    entry.EntryOwnCall = "SP9ZZZ";
    entry.QsoDate = "2024-07-13";
    for (std::size_t i = 0; i < qsoLines; ++i) {
        const unsigned minutes = static_cast<unsigned>(i * 1440 / (qsoLines ? qsoLines : 1));
        entry.QsoDate = i * 2 < qsoLines ? "2024-07-13" : "2024-07-14";
        entry.QsoTime = twoDigits(minutes / 60 % 24) + ":" + twoDigits(minutes % 60);
        entry.BandIndex = static_cast<int>(random() % 7);
        entry.ModeIndex = static_cast<int>(random() % 3);
        const bool cw = entry.ModeIndex == 1;
        entry.RstSent = cw ? "599" : "59";
        entry.RstReceived = cw ? (random() % 5 ? "599" : "579") : (random() % 5 ? "59" : "57");
        entry.WorkedCall = randomCall(random);
        // Two in three get a number from 1 to 90, the others a kProvinces entry. The 9 must not
        // exceed that table's length.
        entry.ExchangeReceived = random() % 3 ? std::to_string(1 + random() % 90) : kProvinces[random() % 9];
        file += composeQsoLine(entry, std::to_string(i + 1));
        file += "\r\n";
    }
    file += "END-OF-LOG:\r\n";
    return file;
}

} // namespace zelvik::bench
