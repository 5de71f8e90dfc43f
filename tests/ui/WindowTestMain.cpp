#include "WindowTestMain.h"

#include "TestShard.h"

#include <QApplication>
#include <QMetaMethod>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace zelvik::test {

namespace {
std::map<std::string, MakeWindowTest>& registry() {
    static std::map<std::string, MakeWindowTest> tests;
    return tests;
}

// The test functions as Qt Test finds them: private slots without arguments, other than the set-up and
// clean-up ones and the data functions.
std::vector<QByteArray> testFunctions(const QMetaObject& meta) {
    static const QByteArrayList notTests{"initTestCase", "initTestCase_data", "cleanupTestCase", "init",
                                         "cleanup"};
    std::vector<QByteArray> names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            method.parameterCount() == 0 && !method.name().endsWith("_data") &&
            !notTests.contains(method.name()))
            names.push_back(method.name());
    }
    return names;
}

std::vector<QByteArray> shareOf(const QMetaObject& meta, const zelvik::test::TestShard& shard) {
    const std::vector<QByteArray> all = testFunctions(meta);
    std::vector<QByteArray> share;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (shard.takes(static_cast<int>(i)))
            share.push_back(all[i]);
    }
    return share;
}
} // namespace

bool registerWindowTest(const char* name, MakeWindowTest make) {
    return registry().emplace(name, make).second;
}

} // namespace zelvik::test

// window_tests TestClass [Qt Test options...]
// Under CTest's shards (GTEST_SHARD_INDEX, GTEST_TOTAL_SHARDS) the process runs its share of the class's
// test functions, each with all its rows.
int main(int argc, char** argv) {
    const auto found = argc > 1 ? zelvik::test::registry().find(argv[1]) : zelvik::test::registry().end();
    if (found == zelvik::test::registry().end()) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]; tests:\n", argv[0]);
        for (const auto& [name, make] : zelvik::test::registry())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // Qt Test sees the program's name and its own options, as in a program of the one class.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> testObject = found->second();
    const zelvik::test::TestShard shard = zelvik::test::TestShard::fromEnvironment();
    if (shard.total == 1)
        return QTest::qExec(testObject.get(), count, arguments.data());
    std::vector<QByteArray> share = zelvik::test::shareOf(*testObject->metaObject(), shard);
    // Without names Qt Test would run the whole class.
    if (share.empty()) {
        std::fprintf(stderr, "%s: shard %d of %d has none of its test functions\n", argv[1], shard.index + 1,
                     shard.total);
        return 2;
    }
    // The application keeps its own arguments; Qt Test gets them with the share's names after them.
    std::vector<char*> testArguments(arguments.begin(), arguments.begin() + count);
    for (QByteArray& name : share)
        testArguments.push_back(name.data());
    const int testCount = static_cast<int>(testArguments.size());
    testArguments.push_back(nullptr);
    return QTest::qExec(testObject.get(), testCount, testArguments.data());
}
