// SPDX-License-Identifier: MIT
// Fuzz target for GetToken: every piece of any text at any separator equals
// the piece a plain character-by-character split finds.
#include "Dtools1.h"
#include "FuzzInput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The pieces between separators; a trailing separator leaves no empty piece,
// and an empty separator is never found.
std::vector<std::string> ReferenceSplit(const std::string& S, const std::string& Sep) {
    std::vector<std::string> Pieces;
    std::string Piece;
    size_t I = 0;
    while (I < S.size()) {
        if (!Sep.empty() && S.compare(I, Sep.size(), Sep) == 0) {
            Pieces.push_back(Piece);
            Piece.clear();
            I += Sep.size();
        } else {
            Piece += S[I++];
        }
    }
    if (!Piece.empty())
        Pieces.push_back(Piece);
    return Pieces;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TFuzzInput In(Data, Size);
    // Separators of 0 to 3 characters and, at times, a text from the same
    // four characters, so that separators occur often and next to each other.
    constexpr auto Small = [](uint8_t B) { return ".,-0"[B % 4]; };
    std::string Sep;
    for (uint8_t N = In.Byte() % 4; N > 0; --N)
        Sep += Small(In.Byte());
    const bool SmallAlphabet = In.Byte() % 2 == 1;
    std::string S;
    while (!In.Empty()) {
        const uint8_t B = In.Byte();
        S += SmallAlphabet ? Small(B) : static_cast<char>(B);
    }

    const std::vector<std::string> Pieces = ReferenceSplit(S, Sep);
    const auto Count = static_cast<int32_t>(Pieces.size());
    for (int32_t N = -1; N <= Count + 1; ++N) {
        const std::string Expected = N >= 1 && N <= Count ? Pieces[size_t(N - 1)] : "";
        Require(GetToken(S, Sep, N) == Expected);
    }
    Require(GetToken(S, Sep, INT32_MAX).empty());
    Require(GetToken(S, Sep, INT32_MIN).empty());
    return 0;
}
