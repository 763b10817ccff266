// SPDX-License-Identifier: MIT
// Fuzz target for the number text functions: whatever a user types or pastes
// must parse without failing, and every double must format into text of the
// display form that parses back to the value it stands for. On the x87 the
// C library's reading of the same text into the same format is the oracle.
#include "Dtools1.h"
#include "FuzzInput.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool IsDisplayForm(const std::string& Text, int32_t Decimals) {
    size_t I = 0;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
        ++I;
    const size_t IntStart = I;
    while (I < Text.size() && Text[I] >= '0' && Text[I] <= '9')
        ++I;
    if (I == IntStart)
        return false;
    if (Decimals == 0)
        return I == Text.size();
    if (I == Text.size() || Text[I] != '.')
        return false;
    const size_t Fraction = Text.size() - I - 1;
    return Fraction == static_cast<size_t>(Decimals) &&
           Text.find_first_not_of("0123456789", I + 1) == std::string::npos;
}

void CheckFormat(double X, int32_t Decimals, bool ShowPlus) {
    const std::string Text = FloatToStrDec(Decimals, ShowPlus, false, X);
    if (std::isnan(X) || std::isinf(X))
        return;
    Require(IsDisplayForm(Text, Decimals));
    Require((Text[0] == '-') == std::signbit(X));
    if (std::fabs(X) < 1e15) {
        // Within half a unit of the last decimal, give or take the 17
        // decimals or 19 significant digits the first rounding keeps.
        const long double Back = static_cast<double>(StrToFloatSafe(Text));
        const long double HalfUnit = 0.5L * std::pow(10.0L, -Decimals);
        Require(std::fabs(Back - X) <= HalfUnit + 1e-17L + 1e-15L * std::fabs(X));
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// The text as StrToFloatSafe reads it, through the C library into the x87's
// format: no number (0) where that fails or reads only part of the text.
TExtended ReadByTheCLibrary(const std::string& Text) {
    std::string T = RemoveBlanks(Text);
    if (const auto Comma = T.find(','); Comma != std::string::npos)
        T[Comma] = '.';
    if (!T.empty() && T[0] == '+') {
        T.erase(0, 1);
        if (!T.empty() && T[0] == '-')
            return {};
    }
    long double V = 0;
    const auto [End, Error] = std::from_chars(T.data(), T.data() + T.size(), V);
    if (Error != std::errc() || End != T.data() + T.size())
        return {};
    uint64_t Significand = 0;
    uint16_t SignExponent = 0;
    std::memcpy(&Significand, &V, sizeof Significand);
    std::memcpy(&SignExponent, reinterpret_cast<const char*>(&V) + 8, sizeof SignExponent);
    return TExtended::FromBits(SignExponent, Significand);
}

// Names (inf, nan) and hex text the C library reads are no numbers here.
bool OnlyDecimalCharacters(const std::string& Text) {
    return Text.find_first_not_of("0123456789.,+-eE ") == std::string::npos;
}

void CheckAgainstTheX87(const std::string& Text) {
    if (!OnlyDecimalCharacters(Text))
        return;
    const TExtended Ours = StrToFloatSafe(Text);
    const TExtended Theirs = ReadByTheCLibrary(Text);
    Require(Ours.SignExponent() == Theirs.SignExponent() &&
            Ours.Significand() == Theirs.Significand());
}
#else
void CheckAgainstTheX87(const std::string&) {}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string Text(reinterpret_cast<const char*>(Data), Size);

    const double Parsed = static_cast<double>(StrToFloatSafe(Text));
    Require(!std::isnan(Parsed));
    Require(RemoveBlanks(Text).find(' ') == std::string::npos);
    CheckAgainstTheX87(Text);

    const std::string Sep = Size > 0 ? Text.substr(0, 1 + Data[0] % 2) : ".";
    for (int32_t N = 0; N < 4; ++N)
        Require(Text.find(GetToken(Text, Sep, N)) != std::string::npos);

    if (Size >= sizeof(double) + 1) {
        double X = 0;
        std::memcpy(&X, Data + 1, sizeof X);
        CheckFormat(X, Data[0] % 21, (Data[0] & 0x80) != 0);
    }
    if (std::isfinite(Parsed) && std::fabs(Parsed) <= 1e300)
        CheckFormat(Parsed, 2, true);
    return 0;
}
