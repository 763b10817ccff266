// SPDX-License-Identifier: MIT
// Writes the window's start definition to the standard output as a
// definition file holds it, for the shell tests: the file's format, its
// version and its ranges are then the program's own.
// Usage: DefinitionSample [--minus] [--test SPH CYL] [--off I]...
//        DefinitionSample --window-ranges    (prints how many the window shows)
#include "DefinitionFile.h"
#include "StartValues.h"
#include "cylinderwirkungTypes.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int Count, char** Arguments) {
    TDefinition Definition = StartDefinition();
    for (int K = 1; K < Count; ++K) {
        const std::string_view Argument = Arguments[K];
        if (Argument == "--window-ranges") {
            std::printf("%d\n", int(kWindowRangeCount));
            return 0;
        }
        if (Argument == "--minus") {
            Definition.PlusCylinder = false;
        } else if (Argument == "--test" && K + 2 < Count) {
            Definition.TestSph = Arguments[++K];
            Definition.TestCyl = Arguments[++K];
        } else if (const int I = K + 1 < Count ? std::atoi(Arguments[K + 1]) : 0;
                   Argument == "--off" && I >= 1 && I <= kWindowRangeCount) {
            Definition.Ranges[size_t(I - 1)].Verwenden = false;
            ++K;
        } else {
            std::fprintf(stderr, "DefinitionSample: what is \"%s\"?\n", Arguments[K]);
            return 2;
        }
    }
    const QByteArray Bytes = DefinitionBytes(Definition);
    return std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), stdout) == size_t(Bytes.size())
               ? 0
               : 1;
}
