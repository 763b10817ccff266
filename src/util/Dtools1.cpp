// SPDX-License-Identifier: MIT
#include "Dtools1.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Below 10 the digits keep 17 decimals; larger magnitudes keep 18 or 19
// significant digits. Every product stays below 1.6e18, inside 64 bits.
constexpr int32_t kScaleDigits = 17;
constexpr TExtended kScale = TExtended::FromInteger(100'000'000'000'000'000);
constexpr TExtended kTen = TExtended::FromInteger(10);
constexpr double kScaleLimit = 16.0;
// From here on a double is a whole number with more digits than the
// rounding above keeps; such values are written with their exact digits.
constexpr double kExactFrom = 0x1p120;
// 1e-11 in extended precision: the quotient of two exact integers, rounded once.
constexpr TExtended kZeroBound =
    TExtended::FromInteger(1) / TExtended::FromInteger(100'000'000'000);

uint64_t Pow10(int32_t N) {
    uint64_t P = 1;
    for (int32_t I = 0; I < N; ++I)
        P *= 10;
    return P;
}

// Decimal digits of a whole-numbered double, exactly.
std::string ExactIntegerDigits(double Magnitude) {
    int Exponent = 0;
    const double Fraction = std::frexp(Magnitude, &Exponent);
    auto Mantissa = static_cast<uint64_t>(std::ldexp(Fraction, DBL_MANT_DIG));
    Exponent -= DBL_MANT_DIG;

    constexpr uint64_t Base = 1'000'000'000;
    std::vector<uint64_t> Limbs; // little-endian, base 1e9
    for (; Mantissa != 0; Mantissa /= Base)
        Limbs.push_back(Mantissa % Base);
    while (Exponent > 0) {
        const int Shift = Exponent < 28 ? Exponent : 28;
        Exponent -= Shift;
        uint64_t Carry = 0;
        for (auto& Limb : Limbs) {
            const uint64_t V = (Limb << Shift) + Carry;
            Limb = V % Base;
            Carry = V / Base;
        }
        for (; Carry != 0; Carry /= Base)
            Limbs.push_back(Carry % Base);
    }

    std::string Digits = std::to_string(Limbs.back());
    for (auto It = Limbs.rbegin() + 1; It != Limbs.rend(); ++It) {
        const std::string Part = std::to_string(*It);
        Digits += std::string(9 - Part.size(), '0') + Part;
    }
    return Digits;
}

// The text, without its sign, that RoundedDigits gives, where its digits are
// exact and need no rounding: a whole number of sixteenths below 10^12 (as
// every value of the quarter grid is, and a percentage of one added to
// another) written with at least as many decimals as it has, up to four.
std::optional<std::string> ExactSixteenthsText(double Magnitude, int32_t Decimals) {
    const double Sixteenths = Magnitude * 16; // exact: a power of two
    if (!(Magnitude < 1e12) || Sixteenths != std::floor(Sixteenths))
        return std::nullopt;
    const auto N = static_cast<uint64_t>(Sixteenths);
    uint64_t Fraction = N % 16 * 625; // ten-thousandths
    int32_t Own = 4;
    for (; Own > 0 && Fraction % 10 == 0; --Own)
        Fraction /= 10;
    if (Decimals < Own)
        return std::nullopt;
    std::string Text = std::to_string(N / 16);
    if (Decimals == 0)
        return Text;
    Text.reserve(Text.size() + 1 + static_cast<size_t>(Decimals));
    Text += '.';
    char Digits[4];
    for (int32_t I = Own - 1; I >= 0; --I, Fraction /= 10)
        Digits[I] = static_cast<char>('0' + Fraction % 10);
    Text.append(Digits, static_cast<size_t>(Own));
    Text.append(static_cast<size_t>(Decimals - Own), '0');
    return Text;
}

// Digits of Magnitude (finite, below 2^120) with exactly Decimals decimals,
// without a point: the 17-decimal integer rounding first, then the cut.
std::string RoundedDigits(double Magnitude, int32_t Decimals) {
    const TExtended M(Magnitude);
    int32_t Powers = 0;
    TExtended Divisor = TExtended::FromInteger(1);
    for (; M / Divisor >= kScaleLimit; Divisor = Divisor * kTen)
        ++Powers;
    const TExtended Scaled = M / Divisor * kScale;
    auto Digits = static_cast<uint64_t>(Scaled.RoundToInteger()); // ties to even

    // Digits now stands for Digits * 10^-(17 - Powers).
    int32_t Fraction = kScaleDigits - Powers;
    const int32_t Drop = Fraction - Decimals;
    if (Drop > 0) {
        // Halves round away from zero: the first dropped digit decides.
        if (Drop >= 19) {
            Digits = 0;
        } else {
            const uint64_t Unit = Pow10(Drop);
            const bool Up = Digits % Unit >= Unit / 2;
            Digits = Digits / Unit + (Up ? 1 : 0);
        }
        Fraction = Decimals;
    }

    std::string Text = std::to_string(Digits);
    if (Fraction < 0) {
        Text.append(static_cast<size_t>(-Fraction), '0');
        Fraction = 0;
    }
    Text.append(static_cast<size_t>(Decimals - Fraction), '0');
    return Text;
}

std::string InsertPoint(std::string Digits, int32_t Decimals) {
    const auto Frac = static_cast<size_t>(Decimals);
    if (Digits.size() <= Frac)
        Digits.insert(0, Frac + 1 - Digits.size(), '0');
    if (Frac > 0)
        Digits.insert(Digits.size() - Frac, 1, '.');
    return Digits;
}

// Optional sign, digits with at most one '.', optional exponent; at least
// one digit before the exponent. Names such as "inf" or hex text are no numbers.
bool IsPlainNumber(std::string_view T) {
    size_t I = 0;
    const auto IsDigit = [&](size_t K) { return K < T.size() && T[K] >= '0' && T[K] <= '9'; };
    const auto IsSign = [&](size_t K) { return K < T.size() && (T[K] == '+' || T[K] == '-'); };
    if (IsSign(I))
        ++I;
    size_t MantissaDigits = 0;
    for (; IsDigit(I); ++I)
        ++MantissaDigits;
    if (I < T.size() && T[I] == '.')
        for (++I; IsDigit(I); ++I)
            ++MantissaDigits;
    if (MantissaDigits == 0)
        return false;
    if (I < T.size() && (T[I] == 'e' || T[I] == 'E')) {
        ++I;
        if (IsSign(I))
            ++I;
        if (!IsDigit(I))
            return false;
        while (IsDigit(I))
            ++I;
    }
    return I == T.size();
}

} // namespace

bool FloatIsZero(double X) {
    return kZeroBound > std::fabs(X);
}

std::string FloatToStrDec(int32_t Decimals, bool ShowPlus, bool BlankIfZero, double X) {
    if (BlankIfZero && FloatIsZero(X))
        return {};
    Decimals = std::clamp(Decimals, 0, kMaxDecimals);

    if (std::isnan(X))
        return "NAN";
    const double Magnitude = std::fabs(X);
    std::string Text;
    if (std::isinf(X))
        Text = "INF";
    else if (Magnitude >= kExactFrom)
        Text = InsertPoint(ExactIntegerDigits(Magnitude) + std::string(Decimals, '0'), Decimals);
    else if (std::optional<std::string> Exact = ExactSixteenthsText(Magnitude, Decimals))
        Text = std::move(*Exact);
    else
        Text = InsertPoint(RoundedDigits(Magnitude, Decimals), Decimals);

    if (std::signbit(X))
        Text.insert(0, 1, '-');
    else if (ShowPlus && !FloatIsZero(X))
        Text.insert(0, 1, '+');
    return Text;
}

std::string TwoDecimalText(double X) {
    return FloatToStrDec(2, false, false, X);
}

TExtended StrToFloatSafe(const std::string& S) {
    std::string T = RemoveBlanks(S);
    // Either separator is accepted; the conversion itself never looks at the locale.
    if (const auto Comma = T.find(','); Comma != std::string::npos)
        T[Comma] = '.';
    if (T.empty() || !IsPlainNumber(T))
        return {};
    return TExtended::FromDecimal(T).value_or(TExtended{});
}

std::string RemoveBlanks(const std::string& S) {
    std::string Result;
    Result.reserve(S.size());
    for (const char C : S)
        if (C != ' ')
            Result.push_back(C);
    return Result;
}

std::string GetToken(const std::string& S, const std::string& Sep, int32_t N) {
    std::string_view Rest = S;
    for (int32_t I = 1; !Rest.empty() && I <= N; ++I) {
        // An empty separator is never found, as in a plain substring search.
        const size_t P = Sep.empty() ? std::string_view::npos : Rest.find(Sep);
        const std::string_view Piece = Rest.substr(0, P);
        Rest = P == std::string_view::npos ? std::string_view{} : Rest.substr(P + Sep.size());
        if (I == N)
            return std::string(Piece);
    }
    return {};
}
