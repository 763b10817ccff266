// SPDX-License-Identifier: MIT
// Runs the fuzz target once over each file or argument given, so that the
// seeds and every crash found so far stay checked by an ordinary build.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);
// Optional, as for libFuzzer: a target that needs set-up defines it.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    int Count = 0;
    for (int I = 1; I < argc; ++I) {
        std::ifstream File(argv[I], std::ios::binary);
        if (!File) {
            std::cerr << "cannot read " << argv[I] << "\n";
            return 1;
        }
        const std::string Data((std::istreambuf_iterator<char>(File)), {});
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Data.data()), Data.size());
        ++Count;
    }
    std::cout << Count << " inputs passed\n";
    return Count > 0 ? 0 : 1;
}
