// Test entry that adopts the locale of the environment, so that a run under a
// comma locale really formats and parses with it in force.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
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
