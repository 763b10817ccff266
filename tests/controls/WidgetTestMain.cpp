// Test entry for widget tests: an application object under the locale of the
// environment. Listing the tests (discovery at build time) needs no display,
// so it runs without one. With --expect-decimal-point=C the run insists that
// the locale really has C as its decimal point, or it would prove nothing.
#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstring>
#include <iostream>
#include <locale>
#include <string_view>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    constexpr std::string_view ExpectFlag = "--expect-decimal-point=";
    const char* Expected = nullptr;
    for (int I = 1; I < argc; ++I)
        if (std::string_view(argv[I]).substr(0, ExpectFlag.size()) == ExpectFlag)
            Expected = argv[I] + ExpectFlag.size();

    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::cerr << "the locale of the environment is not installed\n";
        return 1;
    }
    std::locale::global(std::locale(""));
    QApplication App(argc, argv);
    if (Expected != nullptr) {
        const char* Actual = std::localeconv()->decimal_point;
        if (std::strcmp(Expected, Actual) != 0) {
            std::cerr << "decimal point is '" << Actual << "', expected '" << Expected << "'\n";
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
