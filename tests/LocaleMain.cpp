// Test entry that adopts the locale of the environment, so that a run under a
// comma locale really formats and parses with it in force. With
// --expect-decimal-point=C the run insists that the locale has C as its
// decimal point, or it would prove nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <locale>
#include <string_view>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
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
    if (Expected != nullptr && std::strcmp(Expected, std::localeconv()->decimal_point) != 0) {
        std::cerr << "decimal point is '" << std::localeconv()->decimal_point << "', expected '"
                  << Expected << "'\n";
        return 1;
    }
    return RUN_ALL_TESTS();
}
