// One reader turns a file's QSO lines one after another, keeping its buffers from line to line: each line
// it gives is the line of its own fields alone.
#include "Cabrillo3QsoLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace zelvik {
namespace {

struct QsoLineCase {
    std::string_view fields;
    std::optional<std::string> line;
};

// In an order where each line follows one that left more in the buffers: more exchange fields, kept mode
// letters, a refused line.
//                         1         2         3         4         5         6         7         8
//                12345678901234567890123456789012345678901234567890123456789012345678901234567890
const QsoLineCase kSuccessiveLines[] = {
    {"14025 CW 2024-07-13 1205 SP9XYZ 599 28 KR DL1ABC 599 14 NRW 1",
     "QSO: 14025 CW 2024-07-13 1205 SP9XYZ        599 28 KR  DL1ABC        599 14NRW  1"},
    {"14080 ry 2024-07-13 1205 sp9xyz 59 28 DL1ABC 599 28",
     "QSO: 14080 RY 2024-07-13 1205 SP9XYZ        59  28     DL1ABC        599 28     "},
    {"14025 CW 2024-07-13 1260 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"144 CW 2024-07-14 0959 SP9XYZ 599 001 OK1ABC 599 002",
     "QSO:144000 CW 2024-07-14 0959 SP9XYZ        599 001    OK1ABC        599 002    "},
    {"7025\tCW  2024-07-13 1205 SP9XYZ 599 DL1ABC 599",
     "QSO:  7025 CW 2024-07-13 1205 SP9XYZ        599        DL1ABC        599        "},
    {"14025 CW 2024-07-13 1205 SP9XYZ 599 28 14 599 28", std::nullopt},
    // Only a day of the calendar, written yyyy-mm-dd, and a time of day are read.
    {"14025 CW 2024/07/13 1205 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 2024.07.13 1205 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 2024-13-45 1205 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 2023-02-29 1205 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 2024-04-31 1205 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 2024-00-10 1205 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 0024-07-13 1205 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 2024-7-13 1205 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 2024-07-13 2400 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 2024-07-13 12:05 SP9XYZ 599 28 DL1ABC 599 28", std::nullopt},
    {"14025 CW 2024-02-29 2359 SP9XYZ 599 28 DL1ABC 599 28",
     "QSO: 14025 CW 2024-02-29 2359 SP9XYZ        599 28     DL1ABC        599 28     "},
    {"14025 CW 2000-02-29 0000 SP9XYZ 599 28 DL1ABC 599 28",
     "QSO: 14025 CW 2000-02-29 0000 SP9XYZ        599 28     DL1ABC        599 28     "},
    // A call the line's 14 columns cannot hold is not cut to another call.
    {"14025 CW 2024-07-13 1205 SP9XYZ 599 28 VP2E/DL1ABCD/P 599 28",
     "QSO: 14025 CW 2024-07-13 1205 SP9XYZ        599 28     VP2E/DL1ABCD/P599 28     "},
    {"14025 CW 2024-07-13 1205 SP9XYZ 599 28 VP2E/DL1ABCDE/P 599 28", std::nullopt},
    {"14025 CW 2024-07-13 1205 VP2E/SP9XYZAB/P 599 28 DL1ABC 599 28", std::nullopt},
    // The written forms of an empty field and of blanks inside one.
    {"14025 CW 2024-07-13 1205 SP9XYZ 599 28_002 DL1ABC 599 -",
     "QSO: 14025 CW 2024-07-13 1205 SP9XYZ        599 28 002 DL1ABC        599        "},
    {"14025 CW 2024-07-13 1205 SP9XYZ - - DL1ABC 5 --",
     "QSO: 14025 CW 2024-07-13 1205 SP9XYZ                   DL1ABC        5 -        "},
    {"14025 CW 2024-07-13 1205 SP9XYZ 599 A~_B~~ DL1ABC 599 28 1",
     "QSO: 14025 CW 2024-07-13 1205 SP9XYZ        599 A_B~   DL1ABC        599 28     1"},
};

std::optional<std::string> copied(std::optional<std::string_view> line) {
    return line ? std::optional<std::string>(*line) : std::nullopt;
}

TEST(ReadCabrillo3QsoLines, EachLineOfOneReaderIsTheLineOfItsOwnFields) {
    Cabrillo3QsoLine reader;
    // Forwards and backwards, so that every line follows both a longer and a shorter one.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < std::size(kSuccessiveLines); ++i) {
            const QsoLineCase& c = kSuccessiveLines[pass == 0 ? i : std::size(kSuccessiveLines) - 1 - i];
            SCOPED_TRACE(std::string(c.fields));
            EXPECT_EQ(copied(reader.lineOf(c.fields)), c.line);
            EXPECT_EQ(copied(Cabrillo3QsoLine().lineOf(c.fields)), c.line);
        }
    }
}

} // namespace
} // namespace zelvik
