#include "CheckPartial.h"
#include "AllLines.h"
#include "AtTheRadioSupport.h"
#include "CaseNames.h"
#include "EntryLists.h"
#include "LogLineStore.h"
#include "LoggedCalls.h"
#include "MasterCallList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

namespace zelvik {
namespace {

using namespace test::entry_lists;

std::string fileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Debian's master list, read once for all cases.
const MasterCalls& debianList() {
    static const MasterCalls list = readMasterCalls(fileText(ZELVIK_MASTER_SCP));
    return list;
}

bool listed(const std::string& call) {
    return std::binary_search(debianList().calls.begin(), debianList().calls.end(), call);
}

// The lines of a log of these calls, as AddQso writes them.
std::vector<std::string> linesOf(const std::vector<const char*>& calls) {
    ContestLog log = test::acceptedLog();
    test::ScriptedHost host;
    for (const char* call : calls)
        test::logContacts(log, host, {{call, k20, kCw}});
    return allLines(log.LogLines);
}

// The reading the index must agree with, from the plain lines of the file.
std::vector<std::string> plainCalls(const std::string& text) {
    std::vector<std::string> calls;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            calls.push_back(line);
    return calls;
}

TEST(MasterList, DebiansListIsReadWhole) {
    const std::string text = fileText(ZELVIK_MASTER_SCP);
    ASSERT_FALSE(text.empty()) << ZELVIK_MASTER_SCP;
    std::vector<std::string> plain = plainCalls(text);
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(debianList().calls, plain);
    EXPECT_EQ(debianList().damagedLines, 0);
    EXPECT_GT(debianList().calls.size(), 80000u);
}

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::string> calls;
    int damaged;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.name;
}

class MasterListLines : public testing::TestWithParam<ReadCase> {};

TEST_P(MasterListLines, KeepCallsAndSkipDamage) {
    const MasterCalls list = readMasterCalls(GetParam().text);
    EXPECT_EQ(list.calls, GetParam().calls);
    EXPECT_EQ(list.damagedLines, GetParam().damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MasterListLines,
    testing::Values(ReadCase{"empty", "", {}, 0}, ReadCase{"comments only", "#\n# Release\n#", {}, 0},
                    ReadCase{"windows line ends", "SP9XYZ\r\nDL1ABC\r\n", {"DL1ABC", "SP9XYZ"}, 0},
                    ReadCase{"no line end at the end", "K1ABC", {"K1ABC"}, 0},
                    ReadCase{"blanks and small letters", "  sp9xyz \t\n\n   \n", {"SP9XYZ"}, 0},
                    ReadCase{"each call once", "K1ABC\nk1abc\nK1ABC\n", {"K1ABC"}, 0},
                    ReadCase{"a comment after blanks", "  # note\nK1ABC", {"K1ABC"}, 0},
                    ReadCase{
                        "one and fourteen characters", "Q\nSP9XYZ/EA8/QRP\n", {"Q", "SP9XYZ/EA8/QRP"}, 0},
                    ReadCase{"the longest call kept",
                             std::string(20, 'A') + "\n" + std::string(21, 'A') + "\n",
                             {std::string(20, 'A')},
                             1},
                    ReadCase{"a long line", std::string(100000, 'K') + "\nK1ABC\n", {"K1ABC"}, 1},
                    ReadCase{"characters no call has", "SP9 XYZ\nSP9-XYZ\nSP9\xa5Z\nK1ABC\n", {"K1ABC"}, 3},
                    ReadCase{"binary bytes", std::string("\0\x01\xff\xfe\nK1ABC\n\x7f\n", 13), {"K1ABC"}, 2},
                    ReadCase{"a torn last line", "K1ABC\nDL1A", {"DL1A", "K1ABC"}, 0}),
    test::NameOfCase());

// A log of these calls followed through the store, and check partial over it and Debian's list.
class Partial : public testing::Test {
protected:
    ContestLog log;
    LoggedCalls logged{log};
    LogLineStore store{log, &logged, nullptr};
    CheckPartial check{logged};

    void SetUp() override {
        check.setMasterCalls(debianList().calls);
        store.replaceAll(linesOf({"SP9ABC", "XX9SP9Q", "SP9ABC", "SP9XYZ/EA8/QRP", "Q7ZZZ"}));
    }
    std::vector<std::string> shown(const char* typed, std::size_t most = 1000) const {
        std::vector<std::string> texts;
        for (const CallProposal& p : check.proposals(typed, most).calls)
            texts.push_back(shownProposal(p));
        return texts;
    }
};

// The plain answer: every logged call holding the part in byte order, then every listed one the log lacks.
std::vector<std::string> plainContaining(const std::vector<std::string>& loggedCalls,
                                         const std::string& part) {
    std::vector<std::string> found;
    std::vector<std::string> sortedLog = loggedCalls;
    std::sort(sortedLog.begin(), sortedLog.end());
    for (const std::string& call : sortedLog)
        if (call.find(part) != std::string::npos)
            found.push_back('*' + call);
    for (const std::string& call : debianList().calls)
        if (call.find(part) != std::string::npos &&
            std::find(loggedCalls.begin(), loggedCalls.end(), call) == loggedCalls.end())
            found.push_back(call);
    return found;
}

TEST_F(Partial, CallsHoldingTheTypedTextTheLogsFirstAndMarked) {
    const std::vector<std::string> loggedCalls{"SP9ABC", "XX9SP9Q", "SP9XYZ/EA8/QRP", "Q7ZZZ"};
    for (const char* typed : {"SP9", "sp9", " SP9 ", "ZZ", "Q7", "/EA8/", "9A1", "K1A", "SP9XYZ/EA8/QRP"}) {
        std::string part = typed;
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        std::transform(part.begin(), part.end(), part.begin(), [](char c) { return char(std::toupper(c)); });
        EXPECT_EQ(shown(typed), plainContaining(loggedCalls, part)) << typed;
    }
    // Named: the log's own before the list's, each part in order.
    const std::vector<std::string> sp9 = shown("SP9", 4);
    EXPECT_EQ(sp9, (std::vector<std::string>{"*SP9ABC", "*SP9XYZ/EA8/QRP", "*XX9SP9Q", "FJ/SP9FIH"}));
    EXPECT_TRUE(listed("FJ/SP9FIH"));
    // A logged call also in the list shows once, as the log's.
    const std::vector<std::string> q7 = shown("Q7ZZ");
    EXPECT_EQ(q7.front(), "*Q7ZZZ");
    EXPECT_EQ(std::count(q7.begin(), q7.end(), "Q7ZZZ"), 0);
}

TEST_F(Partial, AtMostAsManyAsAsked) {
    for (std::size_t most : {0u, 1u, 2u, 3u, 10u, 30u}) {
        const CallProposals found = check.proposals("SP", most);
        EXPECT_EQ(found.calls.size(), most);
        const std::vector<std::string> all = shown("SP");
        EXPECT_EQ(shown("SP", most), std::vector<std::string>(all.begin(), all.begin() + long(most)));
    }
}

// Nothing before the second character; one character away only from the third, and only when no call
// holds the text.
TEST_F(Partial, NearCallsOnlyWhenNoneHoldsTheText) {
    EXPECT_TRUE(check.proposals("", 30).calls.empty());
    EXPECT_TRUE(check.proposals("S", 30).calls.empty());
    EXPECT_TRUE(check.proposals("   ", 30).calls.empty());
    EXPECT_FALSE(check.proposals("SP", 30).nearCalls);
    // No call holds "Q7Z?" but the near ones of "Q7ZZY" are there.
    const CallProposals near = check.proposals("Q7ZZY", 1000);
    EXPECT_TRUE(near.nearCalls);
    ASSERT_FALSE(near.calls.empty());
    EXPECT_EQ(near.calls.front(), (CallProposal{"Q7ZZZ", true}));
    for (const CallProposal& p : near.calls)
        EXPECT_TRUE(oneCharacterApart(p.call, "Q7ZZY")) << p.call;
    // Two characters that nothing holds give nothing at all.
    EXPECT_TRUE(check.proposals("#!", 30).calls.empty());
    EXPECT_TRUE(check.proposals("QQQQQQQQ", 30).calls.empty());
    // Longer than any call kept: nothing holds it, nothing is near it.
    for (const std::size_t length : {20u, 21u, 22u, 23u, 24u, 40u, 200u}) {
        const CallProposals none = check.proposals(std::string(length, 'Q'), 30);
        EXPECT_TRUE(none.calls.empty()) << length;
        EXPECT_TRUE(none.nearCalls) << length;
    }
    // One character more than the longest logged call, and one less.
    EXPECT_EQ(check.proposals("SP9XYZ/EA8/QRPX", 30).calls,
              (std::vector<CallProposal>{{"SP9XYZ/EA8/QRP", true}}));
    EXPECT_EQ(check.proposals("SP9XYZ/EA8/QR", 30).calls.front(), (CallProposal{"SP9XYZ/EA8/QRP", true}));
}

// The near calls agree with a plain comparison against every call: one changed, added or dropped.
TEST_F(Partial, NearCallsAreEveryCallOneCharacterAway) {
    for (const char* typed :
         {"SP9XYX", "DL1ABRX", "DL1AVX", "SP9ADX", "SP9XYZ/EA8/QRQ", "XX9SP9P", "4X1ZZZ"}) {
        const CallProposals found = check.proposals(typed, 100000);
        ASSERT_TRUE(found.nearCalls) << typed;
        std::vector<std::string> expected;
        for (const char* call : {"Q7ZZZ", "SP9ABC", "SP9XYZ/EA8/QRP", "XX9SP9Q"})
            if (oneCharacterApart(call, typed))
                expected.push_back('*' + std::string(call));
        for (const std::string& call : debianList().calls)
            if (oneCharacterApart(call, typed) && !(call == "Q7ZZZ"))
                expected.push_back(call);
        std::vector<std::string> texts;
        for (const CallProposal& p : found.calls)
            texts.push_back(shownProposal(p));
        EXPECT_EQ(texts, expected) << typed;
        EXPECT_FALSE(expected.empty()) << typed;
    }
}

struct ApartCase {
    const char* a;
    const char* b;
    bool apart;
};

TEST(OneCharacterApart, ChangedAddedOrDropped) {
    const ApartCase cases[] = {
        {"SP9XYZ", "SP9XYZ", false},
        {"SP9XYZ", "SP9XYA", true},
        {"SP9XYZ", "AP9XYZ", true},
        {"SP9XYZ", "SP9XZ", true},
        {"SP9XYZ", "P9XYZ", true},
        {"SP9XYZ", "SP9XYZA", true},
        {"SP9XYZ", "ASP9XYZ", true},
        {"SP9XYZ", "SP9YXZ", false},
        {"SP9XYZ", "SP9X", false},
        {"SP9XYZ", "SQ9XYA", false},
        {"", "A", true},
        {"", "", false},
        {"A", "B", true},
        {"AB", "BA", false},
    };
    for (const ApartCase& c : cases) {
        EXPECT_EQ(oneCharacterApart(c.a, c.b), c.apart) << c.a << " " << c.b;
        EXPECT_EQ(oneCharacterApart(c.b, c.a), c.apart) << c.b << " " << c.a;
    }
}

// The log's calls follow every change of the lines: a deleted last QSO of a call is no longer proposed, a
// corrected call is proposed as corrected, a loaded log replaces the calls.
TEST_F(Partial, TheLogsCallsFollowItsLines) {
    const auto loggedShown = [this](const char* typed) {
        std::vector<std::string> texts;
        for (const CallProposal& p : check.proposals(typed, 1000).calls)
            if (p.logged)
                texts.push_back(p.call);
        return texts;
    };
    EXPECT_EQ(loggedShown("SP9A"), (std::vector<std::string>{"SP9ABC"}));
    store.erase(0); // one of the two SP9ABC
    EXPECT_EQ(loggedShown("SP9A"), (std::vector<std::string>{"SP9ABC"}));
    store.erase(1); // the other
    EXPECT_TRUE(loggedShown("SP9A").empty());
    EXPECT_TRUE(logged.logged("XX9SP9Q"));
    store.exchange(0, linesOf({"SP9ABD"}).front()); // XX9SP9Q corrected
    EXPECT_EQ(loggedShown("SP9A"), (std::vector<std::string>{"SP9ABD"}));
    EXPECT_FALSE(logged.logged("XX9SP9Q"));
    store.insert(0, linesOf({"SP9ABC"}).front());
    store.append(linesOf({"SP9ABE"}).front());
    EXPECT_EQ(loggedShown("SP9AB"), (std::vector<std::string>{"SP9ABC", "SP9ABD", "SP9ABE"}));
    store.replaceAll(linesOf({"DL1ZZZ"}));
    EXPECT_TRUE(loggedShown("SP9AB").empty());
    EXPECT_EQ(loggedShown("DL1Z"), (std::vector<std::string>{"DL1ZZZ"}));
}

// Without a master list only the log's calls are proposed.
TEST(PartialWithoutList, OnlyTheLogsCalls) {
    ContestLog log;
    LoggedCalls logged(log);
    LogLineStore(log, &logged, nullptr).replaceAll(linesOf({"SP9ABC", "SP9ABD"}));
    const CheckPartial check(logged);
    EXPECT_EQ(check.masterCalls(), 0u);
    EXPECT_EQ(check.proposals("SP9", 30).calls,
              (std::vector<CallProposal>{{"SP9ABC", true}, {"SP9ABD", true}}));
    EXPECT_EQ(check.proposals("SP9ABF", 30).calls,
              (std::vector<CallProposal>{{"SP9ABC", true}, {"SP9ABD", true}}));
    EXPECT_TRUE(check.proposals("XYZ", 30).calls.empty());
}

} // namespace
} // namespace zelvik
