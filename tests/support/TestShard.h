#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelvik::test {

// The share of a test program's cases that this process runs, when CTest starts the program as several
// entries so that tests which mostly wait (on radios, on programs they restart) wait side by side. It reads
// GoogleTest's own variables, so one convention shards every test program: the cases are numbered in their
// order, and case i is this shard's when i % GTEST_TOTAL_SHARDS == GTEST_SHARD_INDEX.
struct TestShard {
    int index = 0;
    int total = 1;

    bool takes(int item) const { return item % total == index; }

    // The whole program when the variables are not set; a shard that could not be told runs everything and
    // says so, rather than quietly running nothing.
    static TestShard fromEnvironment() {
        const char* const total = std::getenv("GTEST_TOTAL_SHARDS");
        const char* const index = std::getenv("GTEST_SHARD_INDEX");
        if (!total && !index)
            return {};
        const int t = number(total);
        const int i = number(index);
        if (t < 1 || i < 0 || i >= t) {
            std::fprintf(stderr, "GTEST_SHARD_INDEX=%s GTEST_TOTAL_SHARDS=%s: running every case\n",
                         index ? index : "", total ? total : "");
            return {};
        }
        return {i, t};
    }

private:
    // -1 for anything but a plain decimal number.
    static int number(const char* text) {
        if (!text || !*text)
            return -1;
        const std::string digits(text);
        if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        return std::stoi(digits);
    }
};

} // namespace zelvik::test
