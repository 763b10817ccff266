// SPDX-License-Identifier: MIT
// The entry of every test program. It adopts the locale of the environment, as
// the real program does, and with --expect-decimal-point=C insists that the
// locale really has C as its decimal point, so that a run under a comma locale
// proves something. --environment=NAME=VALUE sets a variable before anything
// reads it (ctest's discovered tests take a single variable from the build).
// CYLINDERWIRKUNG_TEST_APPLICATION picks the application object the tests
// need: 0 none, 1 QGuiApplication, 2 QApplication.
#include <gtest/gtest.h>

#if CYLINDERWIRKUNG_TEST_APPLICATION == 1
#include <QGuiApplication>
#elif CYLINDERWIRKUNG_TEST_APPLICATION == 2
#include <QApplication>
#endif

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>
#include <string>
#include <string_view>

namespace {

const char* ExpectedDecimalPoint(int argc, char** argv) {
    constexpr std::string_view Flag = "--expect-decimal-point=";
    for (int I = 1; I < argc; ++I)
        if (std::string_view(argv[I]).substr(0, Flag.size()) == Flag)
            return argv[I] + Flag.size();
    return nullptr;
}

bool SetEnvironment(int argc, char** argv) {
    constexpr std::string_view Flag = "--environment=";
    for (int I = 1; I < argc; ++I) {
        const std::string_view Arg(argv[I]);
        if (Arg.substr(0, Flag.size()) != Flag)
            continue;
        const std::string Setting(Arg.substr(Flag.size()));
        const size_t Equals = Setting.find('=');
        if (Equals == std::string::npos || Equals == 0) {
            std::cerr << "not NAME=VALUE: " << Arg << '\n';
            return false;
        }
        if (setenv(Setting.substr(0, Equals).c_str(), Setting.c_str() + Equals + 1, 1) != 0)
            return false;
    }
    return true;
}

bool AdoptEnvironmentLocale() {
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::cerr << "the locale of the environment is not installed\n";
        return false;
    }
    std::locale::global(std::locale(""));
    return true;
}

bool HasDecimalPoint(const char* Expected) {
    const char* Actual = std::localeconv()->decimal_point;
    if (Expected == nullptr || std::strcmp(Expected, Actual) == 0)
        return true;
    std::cerr << "decimal point is '" << Actual << "', expected '" << Expected << "'\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* Expected = ExpectedDecimalPoint(argc, argv);
    if (!SetEnvironment(argc, argv) || !AdoptEnvironmentLocale())
        return 1;
#if CYLINDERWIRKUNG_TEST_APPLICATION != 0
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
#if CYLINDERWIRKUNG_TEST_APPLICATION == 1
    QGuiApplication Application(argc, argv);
#elif CYLINDERWIRKUNG_TEST_APPLICATION == 2
    QApplication Application(argc, argv);
#endif
    if (!HasDecimalPoint(Expected))
        return 1;
    return RUN_ALL_TESTS();
}
