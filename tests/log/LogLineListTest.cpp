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
    return std::uniform_int_distribution<std::size_t>(0, size)(random);
}

// Runs of changes at one place: they fill a block past its size and empty one in the middle, which is
// where the blocks are split and taken out.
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
             model.insert(model.begin() + long(at), lineNumber(random));
             list.store.insert(int(at), model[at]);
         }
     }},
    {"erase at one place",
     [](StoredLines& list, std::vector<std::string>& model, std::mt19937& random) {
         if (model.empty())
             return;
         const std::size_t at = placeIn(model.size() - 1, random);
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
        // Clearing is rare, so that the list grows to many blocks between two.
        const std::size_t pick = random() % (std::size(kChanges) * 8);
        const Change& change = kChanges[pick < std::size(kChanges) * 8 - 1 ? pick % (std::size(kChanges) - 1)
                                                                           : std::size(kChanges) - 1];
        SCOPED_TRACE(std::string(change.name) + " in round " + std::to_string(round));
        change.make(list, model, random);
        expectSameLines(list.list(), model);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// The last block emptied and gone, then lines appended with nothing read between: the new last block,
// made in the room of the one that went, must count from the right line.
TEST(LogLineList, ReadsRightAfterTheLastBlockWentAndLinesCameAgain) {
    std::vector<std::string> model;
    StoredLines list;
    for (int i = 0; i < 65; ++i) {
        model.push_back("L" + std::to_string(i));
        list.store.append(model.back());
    }
    for (const std::size_t at : {40, 63}) {
        EXPECT_EQ(list.store.erase(int(at)), model[at]);
        model.erase(model.begin() + long(at));
    }
    for (const char* line : {"X", "Y"}) {
        model.push_back(line);
        list.store.append(line);
    }
    EXPECT_EQ(list.list()[63], "X");
    expectSameLines(list.list(), model);
}

// Reading in order, either way, gives what reading by number gives: the blocks and their running counts
// agree after the change.
void expectLayoutHolds(const LogLineList& list) {
    std::size_t index = 0;
    for (const std::string_view line : list)
        ASSERT_EQ(line, list[index++]) << index - 1;
    ASSERT_EQ(index, list.size());
    for (auto line = list.rbegin(); line != list.rend(); ++line)
        ASSERT_EQ(*line, list[--index]) << index;
}

// Lines mostly of one length, as a log's are, now and then of another or empty: a block holds both kinds.
std::string lineOfLength(std::mt19937& random) {
    const unsigned kind = random() % 16;
    const std::size_t length = kind == 0 ? 0 : kind == 1 ? 1 + random() % 120 : 80;
    std::string line(length, ' ');
    for (char& c : line)
        c = static_cast<char>('A' + random() % 26);
    return line;
}

using Model = std::vector<std::string>;

struct Step {
    const char* name;
    unsigned weight;
    // Made in runs at one place, which fill a block past its most or empty blocks in the middle; or once.
    bool inRuns;
    void (*make)(StoredLines&, Model&, std::mt19937&, std::size_t at);
};

const Step kSteps[] = {
    {"push_back", 4, true,
     [](StoredLines& list, Model& model, std::mt19937& random, std::size_t) {
         model.push_back(lineOfLength(random));
         list.store.append(model.back());
     }},
    {"insert", 5, true,
     [](StoredLines& list, Model& model, std::mt19937& random, std::size_t at) {
         model.insert(model.begin() + long(at), lineOfLength(random));
         list.store.insert(int(at), model[at]);
     }},
    {"erase", 4, true,
     [](StoredLines& list, Model& model, std::mt19937&, std::size_t at) {
         if (at == model.size())
             return;
         EXPECT_EQ(list.store.erase(int(at)), model[at]);
         model.erase(model.begin() + long(at));
     }},
    {"exchange", 2, true,
     [](StoredLines& list, Model& model, std::mt19937& random, std::size_t at) {
         if (at == model.size())
             return;
         std::string line = lineOfLength(random);
         EXPECT_EQ(list.store.exchange(int(at), line), model[at]);
         model[at] = line;
     }},
    {"copy", 1, false,
     [](StoredLines& list, Model&, std::mt19937&, std::size_t) {
         const ContestLog copy = list.log;
         list.log = copy;
     }},
    {"move", 1, false,
     [](StoredLines& list, Model&, std::mt19937&, std::size_t) {
         ContestLog copy = list.log;
         list.log = std::move(copy);
     }},
    {"assign", 1, false,
     [](StoredLines& list, Model& model, std::mt19937& random, std::size_t) {
         model.resize(random() % 400);
         for (std::string& line : model)
             line = lineOfLength(random);
         list.store.replaceAll(model);
     }},
    {"clear", 1, false,
     [](StoredLines& list, Model& model, std::mt19937&, std::size_t) {
         list.store.replaceAll({});
         model.clear();
     }},
};

const Step& pickStep(std::mt19937& random) {
    unsigned weights = 0;
    for (const Step& step : kSteps)
        weights += step.weight;
    unsigned pick = random() % weights;
    const Step* step = kSteps;
    for (; pick >= step->weight; ++step)
        pick -= step->weight;
    return *step;
}

TEST(LogLineList, KeepsItsLayoutAfterEveryChange) {
    std::mt19937 random(20261217);
    StoredLines list;
    Model model;
    for (int run = 0; run < 300; ++run) {
        const Step& step = pickStep(random);
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, model.size())(random);
        const unsigned times = step.inRuns ? 1 + random() % 80 : 1;
        for (unsigned i = 0; i < times; ++i) {
            SCOPED_TRACE(std::string(step.name) + " at " + std::to_string(at) + ", change " +
                         std::to_string(i) + " of run " + std::to_string(run));
            step.make(list, model, random, std::min(at, model.size()));
            expectLayoutHolds(list.list());
            ASSERT_TRUE(list.list() == model);
            if (testing::Test::HasFatalFailure())
                return;
        }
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
    list.store.append("d");
    list.store.insert(0, "e");
    expectSameLines(list.list(), {"e", "d"});
    moved = std::move(list.log);
    expectSameLines(moved.LogLines, {"e", "d"});
    expectSameLines(list.list(), {});
}

// A copy is a list of its own, and equal lines make equal lists however the blocks fell.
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
    EXPECT_FALSE((LogLineList{"a", "b"} == std::vector<std::string>{"a"}));
}

} // namespace
} // namespace zelvik
