#pragma once

#include <QObject>

#include <memory>

// The window tests share one program: each test class registers itself under its name, and the program runs
// the class named by its first argument, so that CTest still starts each class in a process of its own.
namespace zelvik::test {

using MakeWindowTest = std::unique_ptr<QObject> (*)();

bool registerWindowTest(const char* name, MakeWindowTest make);

} // namespace zelvik::test

#define ZELVIK_WINDOW_TEST(TestClass)                                                                        \
    namespace {                                                                                              \
    const bool registered##TestClass = ::zelvik::test::registerWindowTest(                                   \
        #TestClass, []() -> std::unique_ptr<QObject> { return std::make_unique<TestClass>(); });             \
    }
