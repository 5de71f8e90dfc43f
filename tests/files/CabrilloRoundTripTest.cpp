// Generated logs saved, loaded into a fresh log and saved again: every byte and every field comes back.

#include "CabrilloReader.h"
#include "FileTestSupport.h"
#include "Lifecycle.h"
#include "LoadCabrillo.h"
#include "ScriptedHost.h"
#include "AllLines.h"
#include "LogLineStore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string_view>

namespace zelvik {

// Readable failure output: every field in quotes.
void PrintTo(const CabrilloHeader& h, std::ostream* os) {
    for (const std::string* field :
         {&h.OwnCall, &h.Category, &h.ContestName, &h.OperatorName, &h.Email, &h.ClaimedScore,
          &h.AddressLine1, &h.AddressLine2, &h.AddressLine3, &h.Operators})
        *os << '"' << *field << "\" ";
    *os << "soapbox:";
    for (const std::string& line : h.Soapbox)
        *os << " \"" << line << '"';
}

namespace {

// Pieces of generated values: every reader key and writer head, Polish letters in Windows-1250, colons
// and runs of blanks, so values hold what could be mistaken for a header line.
constexpr std::string_view kPieces[] = {
    "CALLSIGN:",
    "CONTEST :",
    "CONTEST: ",
    "CATEGORY:",
    "PROVINCE",
    "LOCATOR",
    "CLAIMED-SCORE:",
    "NAME",
    "NAME: ",
    "ADDRESS :",
    "ADDRESS: ",
    "E-MAIL",
    "E-MAIL: ",
    "ADDRESS: E-MAIL: ",
    "OPERATORS: ",
    "SOAPBOX:",
    "SOAPBOX: ",
    "QSO:",
    "END-OF-LOG:",
    "START-OF-LOG: 2.0",
    "\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf",
    "\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf",
    "Jan",
    "SP9XYZ/P",
    "73",
    ":",
    " ",
    "  ",
    "\t",
};

class LogGenerator {
public:
    explicit LogGenerator(unsigned seed) : m_random(seed) {}

    ContestLog log() {
        ContestLog log;
        CabrilloHeader& h = log.Header;
        for (std::string* field :
             {&h.OwnCall, &h.Category, &h.ContestName, &h.OperatorName, &h.Email, &h.ClaimedScore,
              &h.AddressLine1, &h.AddressLine2, &h.AddressLine3, &h.Operators})
            *field = value();
        for (int n = below(6); n > 0; --n)
            h.Soapbox.push_back(soapboxLine());
        log.Entry.EntryOwnCall = h.OwnCall;
        log.HeaderComplete = true;
        for (int n = below(5); n > 0; --n)
            LogLineStore(log).append(std::string(qsoLine()));
        return log;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // Empty in one case of five; otherwise pieces, some with blanks at either end.
    std::string value() {
        if (below(5) == 0)
            return {};
        std::string text = below(3) == 0 ? " " : "";
        for (int n = 1 + below(5); n > 0; --n)
            text += kPieces[below(int(std::size(kPieces)))];
        if (below(3) == 0)
            text += "  ";
        return text;
    }
    // The soapbox field wraps at a blank and keeps it at the end of the piece.
    std::string soapboxLine() {
        std::string line = value();
        if (below(2) == 0)
            line += ' ';
        return line;
    }
    // A QSO line whose minutes are digits, so the load continues from it, with a generated rest.
    std::string qsoLine() {
        std::string line = "QSO: 14000 CW 2024-07-13 12" + std::to_string(10 + below(50)) + " " + value();
        return below(2) == 0 ? line + "   " : line;
    }

    std::mt19937 m_random;
};

ContestLog loaded(const std::string& bytes) {
    ContestLog log = test::formerLog();
    test::ScriptedHost host;
    takeCabrillo(log, host, readCabrillo(bytes, log.Header));
    return log;
}

// Every line with its trailing blanks removed, as editors and version control leave a file.
std::string stripTrailingBlanks(std::string_view bytes) {
    std::string out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        std::string_view line = bytes.substr(start, end - start);
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        out.append(line).append("\r\n");
        start = end + 2;
    }
    return out;
}

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

constexpr unsigned kSeed = 20261216;
constexpr int kLogs = 400;

TEST(CabrilloRoundTrip, SaveLoadSaveGivesTheSameBytesAndFields) {
    LogGenerator generate(kSeed);
    for (int i = 0; i < kLogs; ++i) {
        const ContestLog original = generate.log();
        const std::string bytes = test::writtenCabrillo(original);
        SCOPED_TRACE("log " + std::to_string(i) + ":\n" + bytes);
        const ContestLog back = loaded(bytes);

        CabrilloHeader expected = original.Header;
        expected.OwnCallLocked = true;
        EXPECT_EQ(back.Header, expected);
        EXPECT_EQ(back.Entry.EntryOwnCall, original.Entry.EntryOwnCall);
        EXPECT_EQ(back.LogLines, original.LogLines);
        EXPECT_EQ(test::writtenCabrillo(back), bytes);
        if (HasFailure())
            return;
    }
}

TEST(CabrilloRoundTrip, StrippedTrailingBlanksLoseOnlyTheBlanks) {
    LogGenerator generate(kSeed + 1);
    for (int i = 0; i < kLogs; ++i) {
        const ContestLog original = generate.log();
        const std::string bytes = stripTrailingBlanks(test::writtenCabrillo(original));
        SCOPED_TRACE("log " + std::to_string(i) + ":\n" + bytes);
        const ContestLog back = loaded(bytes);

        CabrilloHeader expected = original.Header;
        expected.OwnCallLocked = true;
        for (std::string* field :
             {&expected.OwnCall, &expected.Category, &expected.ContestName, &expected.OperatorName,
              &expected.Email, &expected.ClaimedScore, &expected.AddressLine1, &expected.AddressLine2,
              &expected.AddressLine3, &expected.Operators})
            *field = withoutTrailingBlanks(*field);
        for (std::string& line : expected.Soapbox)
            line = withoutTrailingBlanks(line);
        std::vector<std::string> lines = allLines(original.LogLines);
        for (std::string& line : lines)
            line = withoutTrailingBlanks(line);
        EXPECT_EQ(back.Header, expected);
        EXPECT_EQ(back.LogLines, lines);
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace zelvik
