#include "LogLineList.h"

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

struct Change {
    const char* name;
    void (*make)(LogLineList&, std::vector<std::string>&, std::mt19937&);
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
     [](LogLineList& list, std::vector<std::string>& model, std::mt19937& random) {
         for (int i = 0; i < 70; ++i) {
             model.push_back(lineNumber(random));
             list.push_back(model.back());
         }
     }},
    {"insert at one place",
     [](LogLineList& list, std::vector<std::string>& model, std::mt19937& random) {
         const std::size_t at = placeIn(model.size(), random);
         for (int i = 0; i < 70; ++i) {
             model.insert(model.begin() + long(at), lineNumber(random));
             list.insert(at, model[at]);
         }
     }},
    {"erase at one place",
     [](LogLineList& list, std::vector<std::string>& model, std::mt19937& random) {
         if (model.empty())
             return;
         const std::size_t at = placeIn(model.size() - 1, random);
         for (int i = 0; i < 70 && at < model.size(); ++i) {
             EXPECT_EQ(list.erase(at), model[at]);
             model.erase(model.begin() + long(at));
         }
     }},
    {"erase from the end",
     [](LogLineList& list, std::vector<std::string>& model, std::mt19937&) {
         for (int i = 0; i < 40 && !model.empty(); ++i) {
             EXPECT_EQ(list.erase(model.size() - 1), model.back());
             model.pop_back();
         }
     }},
    {"exchange",
     [](LogLineList& list, std::vector<std::string>& model, std::mt19937& random) {
         if (model.empty())
             return;
         const std::size_t at = placeIn(model.size() - 1, random);
         std::string line = lineNumber(random);
         EXPECT_EQ(list.exchange(at, line), model[at]);
         model[at] = line;
     }},
    {"insert and erase here and there",
     [](LogLineList& list, std::vector<std::string>& model, std::mt19937& random) {
         for (int i = 0; i < 50; ++i) {
             const std::size_t at = placeIn(model.size(), random);
             if (random() % 2 || model.empty() || at == model.size()) {
                 model.insert(model.begin() + long(at), lineNumber(random));
                 list.insert(at, model[at]);
             } else {
                 EXPECT_EQ(list.erase(at), model[at]);
                 model.erase(model.begin() + long(at));
             }
         }
     }},
    {"assign",
     [](LogLineList& list, std::vector<std::string>& model, std::mt19937& random) {
         model.resize(placeIn(300, random));
         for (std::string& line : model)
             line = lineNumber(random);
         list.assign(model);
     }},
    {"clear",
     [](LogLineList& list, std::vector<std::string>& model, std::mt19937&) {
         model.clear();
         list.clear();
     }},
};

TEST(LogLineList, GivesBackWhatAVectorWouldAfterAnyChanges) {
    std::mt19937 random(20261216);
    LogLineList list;
    std::vector<std::string> model;
    for (int round = 0; round < 600; ++round) {
        // Clearing is rare, so that the list grows to many blocks between two.
        const std::size_t pick = random() % (std::size(kChanges) * 8);
        const Change& change = kChanges[pick < std::size(kChanges) * 8 - 1 ? pick % (std::size(kChanges) - 1)
                                                                           : std::size(kChanges) - 1];
        SCOPED_TRACE(std::string(change.name) + " in round " + std::to_string(round));
        change.make(list, model, random);
        expectSameLines(list, model);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// The last block emptied and gone, then lines appended with nothing read between: the new last block,
// made in the room of the one that went, must count from the right line.
TEST(LogLineList, ReadsRightAfterTheLastBlockWentAndLinesCameAgain) {
    std::vector<std::string> model;
    LogLineList list;
    for (int i = 0; i < 65; ++i) {
        model.push_back("L" + std::to_string(i));
        list.push_back(model.back());
    }
    for (const std::size_t at : {40, 63}) {
        EXPECT_EQ(list.erase(at), model[at]);
        model.erase(model.begin() + long(at));
    }
    for (const char* line : {"X", "Y"}) {
        model.push_back(line);
        list.push_back(line);
    }
    EXPECT_EQ(list[63], "X");
    expectSameLines(list, model);
}

// The rules of the list's layout, checked from outside after a change: the counts of the tree agree with
// the blocks and the blocks with the size, no block is empty unless the list is (and then it holds at most
// one), every block holds no more than the most, and reading in order, either way, gives what reading by
// number gives.
void expectLayoutHolds(const LogLineList& list) {
    std::size_t lines = 0;
    for (std::size_t block = 0; block < list.blockCount(); ++block) {
        ASSERT_EQ(list.linesBeforeBlock(block), lines) << "block " << block;
        if (!list.empty()) {
            ASSERT_GE(list.blockSize(block), 1u) << "block " << block;
        }
        ASSERT_LE(list.blockSize(block), LogLineList::kMost) << "block " << block;
        lines += list.blockSize(block);
    }
    ASSERT_EQ(lines, list.size());
    if (list.empty()) {
        ASSERT_LE(list.blockCount(), 1u);
    }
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
    void (*make)(LogLineList&, Model&, std::mt19937&, std::size_t at);
};

const Step kSteps[] = {
    {"push_back", 4, true,
     [](LogLineList& list, Model& model, std::mt19937& random, std::size_t) {
         model.push_back(lineOfLength(random));
         list.push_back(model.back());
     }},
    {"insert", 5, true,
     [](LogLineList& list, Model& model, std::mt19937& random, std::size_t at) {
         model.insert(model.begin() + long(at), lineOfLength(random));
         list.insert(at, model[at]);
     }},
    {"erase", 4, true,
     [](LogLineList& list, Model& model, std::mt19937&, std::size_t at) {
         if (at == model.size())
             return;
         EXPECT_EQ(list.erase(at), model[at]);
         model.erase(model.begin() + long(at));
     }},
    {"exchange", 2, true,
     [](LogLineList& list, Model& model, std::mt19937& random, std::size_t at) {
         if (at == model.size())
             return;
         std::string line = lineOfLength(random);
         EXPECT_EQ(list.exchange(at, line), model[at]);
         model[at] = line;
     }},
    {"copy", 1, false,
     [](LogLineList& list, Model&, std::mt19937&, std::size_t) {
         const LogLineList copy = list;
         list = copy;
     }},
    {"move", 1, false,
     [](LogLineList& list, Model&, std::mt19937&, std::size_t) { list = LogLineList(std::move(list)); }},
    {"assign", 1, false,
     [](LogLineList& list, Model& model, std::mt19937& random, std::size_t) {
         model.resize(random() % 400);
         for (std::string& line : model)
             line = lineOfLength(random);
         list.assign(model);
     }},
    {"clear", 1, false,
     [](LogLineList& list, Model& model, std::mt19937&, std::size_t) {
         list.clear();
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
    LogLineList list;
    Model model;
    for (int run = 0; run < 300; ++run) {
        const Step& step = pickStep(random);
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, model.size())(random);
        const unsigned times = step.inRuns ? 1 + random() % 80 : 1;
        for (unsigned i = 0; i < times; ++i) {
            SCOPED_TRACE(std::string(step.name) + " at " + std::to_string(at) + ", change " +
                         std::to_string(i) + " of run " + std::to_string(run));
            step.make(list, model, random, std::min(at, model.size()));
            expectLayoutHolds(list);
            ASSERT_TRUE(list == model);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(LogLineList, AListMovedFromIsEmptyAndTakesNewLines) {
    LogLineList list{"a", "b", "c"};
    LogLineList moved = std::move(list);
    EXPECT_TRUE(moved == (std::vector<std::string>{"a", "b", "c"}));
    expectSameLines(list, {});
    list.push_back("d");
    list.insert(0, "e");
    expectSameLines(list, {"e", "d"});
    moved = std::move(list);
    expectSameLines(moved, {"e", "d"});
    expectSameLines(list, {});
}

// A copy is a list of its own, and equal lines make equal lists however the blocks fell.
TEST(LogLineList, CopiesAndComparesByTheLines) {
    LogLineList appended;
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        lines.push_back("QSO " + std::to_string(i));
        appended.push_back(lines.back());
    }
    LogLineList inserted;
    for (int i = 199; i >= 0; --i)
        inserted.insert(0, lines[std::size_t(i)]);
    EXPECT_TRUE(appended == inserted);
    EXPECT_TRUE(LogLineList(lines) == appended);

    LogLineList copy = appended;
    copy.exchange(100, "changed");
    EXPECT_FALSE(copy == appended);
    EXPECT_EQ(appended[100], "QSO 100");
    copy.erase(0);
    EXPECT_EQ(copy.size(), 199u);
    EXPECT_FALSE(copy == lines);
    EXPECT_TRUE((LogLineList{"a", "b"} == std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE((LogLineList{"a", "b"} == std::vector<std::string>{"a"}));
}

} // namespace
} // namespace zelvik
