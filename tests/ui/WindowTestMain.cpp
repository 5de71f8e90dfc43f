#include "WindowTestMain.h"

#include <QApplication>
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
} // namespace

bool registerWindowTest(const char* name, MakeWindowTest make) {
    return registry().emplace(name, make).second;
}

} // namespace zelvik::test

// window_tests TestClass [Qt Test options...]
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
    return QTest::qExec(testObject.get(), count, arguments.data());
}
