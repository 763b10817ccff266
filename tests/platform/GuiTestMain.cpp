// Test entry for code that needs fonts and a palette: a QGuiApplication, on
// the offscreen platform unless another one is named. Like the real program
// it adopts the locale of the environment.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::cerr << "the locale of the environment is not installed\n";
        return 1;
    }
    std::locale::global(std::locale(""));
    // A run that asks for a separator must really have it, or it proves nothing.
    if (const char* Expected = std::getenv("EXPECT_DECIMAL_POINT")) {
        const char* Actual = std::localeconv()->decimal_point;
        if (std::strcmp(Expected, Actual) != 0) {
            std::cerr << "decimal point is '" << Actual << "', expected '" << Expected << "'\n";
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
