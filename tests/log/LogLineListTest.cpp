/*
 * Checks the list of log lines against a plain vector that takes the same changes. The main test
 * draws 600 random runs of changes, makes them through LogLineStore and on the vector, and
 * compares both after each run by index, by iterators in both directions and by equality. The
 * other tests cover a list that was moved from, a copy changed on its own, and equality between
 * lists built in different orders.
 */
#include "LogLineList.h"
#include "ContestLog.h"
#include "LogLineStore.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zelvik {
namespace {

// Everything the list gives back, read by number, forwards and backwards, against the plain vector the
// same changes were made to.
void expectSameLines(const LogLineList& list, const std::vector<std::string>& expected) {
    // A fatal failure here leaves just this function, so the caller has to ask for it before it
    // goes on. Equal sizes are needed first, or the loop below could read past the end of the
    // list.
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(list.empty(), expected.empty());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(list[i], expected[i]) << i;
    EXPECT_TRUE(list == expected);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected);
    EXPECT_EQ(std::vector<std::string>(list.rbegin(), list.rend()),
              std::vector<std::string>(expected.rbegin(), expected.rend()));
    if (!expected.empty()) {
        EXPECT_EQ(list.back(), expected.back());
    }
}

// A log whose lines change through the store, as the program changes them.
struct StoredLines {
    ContestLog log;
    // Must stay below log: members are initialised in order of declaration, and the store is built
    // on that log.
    LogLineStore store{log};
    const LogLineList& list() const { return log.LogLines; }
};

struct Change {
    const char* name;
    void (*make)(StoredLines&, std::vector<std::string>&, std::mt19937&);
};

std::string lineNumber(std::mt19937& random) {
    return "QSO " + std::to_string(random());
}

std::size_t placeIn(std::size_t size, std::mt19937& random) {
    // Both ends are included, so size itself is a possible place, the one behind the last line. A
    // caller that needs an existing line passes size - 1 and must rule out an empty list first, as
    // 0 - 1 wraps round to a huge number.
    return std::uniform_int_distribution<std::size_t>(0, size)(random);
}

// Runs of changes at one place and here and there, each through the store by a line's number.
const Change kChanges[] = {
    {"append",
     [](StoredLines& list, std::vector<std::string>& model, std::mt19937& random) {
         for (int i = 0; i < 70; ++i) {
             model.push_back(lineNumber(random));
             list.store.append(model.back());
         }
     }},
    {"insert at one place",
     [](StoredLines& list, std::vector<std::string>& model, std::mt19937& random) {
         const std::size_t at = placeIn(model.size(), random);
         for (int i = 0; i < 70; ++i) {
             // The place stays the same, so each new line pushes the earlier ones back and the run
             // ends up in reverse order.
             model.insert(model.begin() + long(at), lineNumber(random));
             list.store.insert(int(at), model[at]);
         }
     }},
    {"erase at one place",
     [](StoredLines& list, std::vector<std::string>& model, std::mt19937& random) {
         if (model.empty())
             return;
         const std::size_t at = placeIn(model.size() - 1, random);
         // After an erase the next line stands at the same place. With 100 lines and place 60 the
         // run ends after 40 erases, when nothing is left there.
         for (int i = 0; i < 70 && at < model.size(); ++i) {
             EXPECT_EQ(list.store.erase(int(at)), model[at]);
             model.erase(model.begin() + long(at));
         }
     }},
    {"erase from the end",
     [](StoredLines& list, std::vector<std::string>& model, std::mt19937&) {
         for (int i = 0; i < 40 && !model.empty(); ++i) {
             EXPECT_EQ(list.store.erase(int(model.size() - 1)), model.back());
             model.pop_back();
         }
     }},
    {"exchange",
     [](StoredLines& list, std::vector<std::string>& model, std::mt19937& random) {
         if (model.empty())
             return;
         const std::size_t at = placeIn(model.size() - 1, random);
         std::string line = lineNumber(random);
         EXPECT_EQ(list.store.exchange(int(at), line), model[at]);
         model[at] = line;
     }},
    {"insert and erase here and there",
     [](StoredLines& list, std::vector<std::string>& model, std::mt19937& random) {
         for (int i = 0; i < 50; ++i) {
             const std::size_t at = placeIn(model.size(), random);
             // The place behind the last line has nothing to erase, so it can only take an insert.
             if (random() % 2 || model.empty() || at == model.size()) {
                 model.insert(model.begin() + long(at), lineNumber(random));
                 list.store.insert(int(at), model[at]);
             } else {
                 EXPECT_EQ(list.store.erase(int(at)), model[at]);
                 model.erase(model.begin() + long(at));
             }
         }
     }},
    {"assign",
     [](StoredLines& list, std::vector<std::string>& model, std::mt19937& random) {
         model.resize(placeIn(300, random));
         for (std::string& line : model)
             line = lineNumber(random);
         list.store.replaceAll(model);
     }},
    {"clear",
     [](StoredLines& list, std::vector<std::string>& model, std::mt19937&) {
         model.clear();
         list.store.replaceAll({});
     }},
};

TEST(LogLineList, GivesBackWhatAVectorWouldAfterAnyChanges) {
    std::mt19937 random(20261216);
    StoredLines list;
    std::vector<std::string> model;
    for (int round = 0; round < 600; ++round) {
        // Clearing is rare, so that the list grows long between two.
        const std::size_t pick = random() % (std::size(kChanges) * 8);
        // With eight kinds of change, pick runs from 0 to 63. Values up to 62 are spread evenly
        // over the first seven, for example 15 % 7 = 1 inserts at one place, and 63 alone picks
        // the last. Clear must therefore stay last in kChanges.
        const Change& change = kChanges[pick < std::size(kChanges) * 8 - 1 ? pick % (std::size(kChanges) - 1)
                                                                           : std::size(kChanges) - 1];
        SCOPED_TRACE(std::string(change.name) + " in round " + std::to_string(round));
        change.make(list, model, random);
        expectSameLines(list.list(), model);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// A log taken for another leaves its lines empty, ready for new ones.
TEST(LogLineList, AListMovedFromIsEmptyAndTakesNewLines) {
    StoredLines list;
    list.store.replaceAll({"a", "b", "c"});
    ContestLog moved;
    moved = std::move(list.log);
    EXPECT_TRUE(moved.LogLines == (std::vector<std::string>{"a", "b", "c"}));
    expectSameLines(list.list(), {});
    // The store still works on list.log, which is the same object after the move and takes lines
    // again.
    list.store.append("d");
    list.store.insert(0, "e");
    expectSameLines(list.list(), {"e", "d"});
    // The target holds three lines now, and they must give way to the two that are moved in.
    moved = std::move(list.log);
    expectSameLines(moved.LogLines, {"e", "d"});
    expectSameLines(list.list(), {});
}

// A copy is a list of its own, and equal lines make equal lists however they came.
TEST(LogLineList, CopiesAndComparesByTheLines) {
    StoredLines appended;
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        lines.push_back("QSO " + std::to_string(i));
        appended.store.append(lines.back());
    }
    StoredLines inserted;
    for (int i = 199; i >= 0; --i)
        inserted.store.insert(0, lines[std::size_t(i)]);
    EXPECT_TRUE(appended.list() == inserted.list());
    EXPECT_TRUE(LogLineList(lines) == appended.list());

    ContestLog copy = appended.log;
    LogLineStore(copy).exchange(100, "changed");
    EXPECT_FALSE(copy.LogLines == appended.list());
    EXPECT_EQ(appended.list()[100], "QSO 100");
    LogLineStore(copy).erase(0);
    EXPECT_EQ(copy.LogLines.size(), 199u);
    EXPECT_FALSE(copy.LogLines == lines);
    EXPECT_TRUE((LogLineList{"a", "b"} == std::vector<std::string>{"a", "b"}));
    // A common beginning is not enough: the lengths must agree too.
    EXPECT_FALSE((LogLineList{"a", "b"} == std::vector<std::string>{"a"}));
}

} // namespace
} // namespace zelvik
