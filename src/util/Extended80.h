// SPDX-License-Identifier: MIT
#pragma once

// The 80-bit extended format of the x87 in software, so that every CPU and
// compiler gives the digits and colours the x87 gives: a sign, a 15-bit
// exponent and a 64-bit significand with its leading bit written out, the
// x87's range with its subnormals, every result rounded to nearest, ties to
// even. It offers only what the number text and the model compute with.

#include <bit>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where the compiler has a 128-bit integer it multiplies and divides with it;
// elsewhere (or with CYLINDERWIRKUNG_PORTABLE_EXTENDED) 64-bit halves give
// the same bits.
#if defined(__SIZEOF_INT128__) && !defined(CYLINDERWIRKUNG_PORTABLE_EXTENDED)
#define CYLINDERWIRKUNG_EXTENDED_INT128 1
#endif

namespace Extended80Detail {

#ifdef CYLINDERWIRKUNG_EXTENDED_INT128
__extension__ typedef unsigned __int128 TUInt128; // the keyword keeps -Wpedantic quiet
#endif

// An unsigned 128-bit number in two halves.
struct TWide {
    uint64_t Hi = 0;
    uint64_t Lo = 0;
};

constexpr int32_t BitLength(TWide W) {
    return W.Hi != 0 ? 128 - std::countl_zero(W.Hi) : 64 - std::countl_zero(W.Lo);
}

// W shifted right by N (0 to 127) bits.
constexpr TWide ShiftRight(TWide W, int32_t N) {
    if (N == 0)
        return W;
    if (N >= 64)
        return {0, W.Hi >> (N - 64)};
    return {W.Hi >> N, (W.Lo >> N) | (W.Hi << (64 - N))};
}

// W shifted left by N (0 to 127) bits; the bits shifted out must be zero.
constexpr TWide ShiftLeft(TWide W, int32_t N) {
    if (N == 0)
        return W;
    if (N >= 64)
        return {W.Lo << (N - 64), 0};
    return {(W.Hi << N) | (W.Lo >> (64 - N)), W.Lo << N};
}

// True when any of the lowest N (0 to 128) bits of W is set.
constexpr bool AnyBelow(TWide W, int32_t N) {
    if (N <= 0)
        return false;
    if (N >= 128)
        return W.Hi != 0 || W.Lo != 0;
    if (N >= 64)
        return W.Lo != 0 || (W.Hi & ((uint64_t{1} << (N - 64)) - 1)) != 0;
    return (W.Lo & ((uint64_t{1} << N) - 1)) != 0;
}

constexpr bool BitAt(TWide W, int32_t N) {
    return N >= 64 ? ((W.Hi >> (N - 64)) & 1) != 0 : ((W.Lo >> N) & 1) != 0;
}

constexpr TWide Add(TWide A, TWide B) {
    const uint64_t Lo = A.Lo + B.Lo;
    return {A.Hi + B.Hi + (Lo < A.Lo ? 1 : 0), Lo};
}

// A - B for A >= B.
constexpr TWide Subtract(TWide A, TWide B) {
    return {A.Hi - B.Hi - (A.Lo < B.Lo ? 1 : 0), A.Lo - B.Lo};
}

constexpr bool Less(TWide A, TWide B) {
    return A.Hi != B.Hi ? A.Hi < B.Hi : A.Lo < B.Lo;
}

constexpr TWide Multiply(uint64_t A, uint64_t B) {
#ifdef CYLINDERWIRKUNG_EXTENDED_INT128
    const TUInt128 P = static_cast<TUInt128>(A) * B;
    return {static_cast<uint64_t>(P >> 64), static_cast<uint64_t>(P)};
#else
    const uint64_t ALo = A & 0xFFFFFFFF, AHi = A >> 32;
    const uint64_t BLo = B & 0xFFFFFFFF, BHi = B >> 32;
    const uint64_t LoLo = ALo * BLo, HiLo = AHi * BLo, LoHi = ALo * BHi, HiHi = AHi * BHi;
    const uint64_t Middle = (LoLo >> 32) + (HiLo & 0xFFFFFFFF) + (LoHi & 0xFFFFFFFF);
    return {HiHi + (HiLo >> 32) + (LoHi >> 32) + (Middle >> 32),
            (Middle << 32) | (LoLo & 0xFFFFFFFF)};
#endif
}

// A * 2^64 / B and its remainder, for A < B.
struct TQuotient {
    uint64_t Quotient = 0;
    uint64_t Remainder = 0;
};
constexpr TQuotient DivideShifted(uint64_t A, uint64_t B) {
#ifdef CYLINDERWIRKUNG_EXTENDED_INT128
    const TUInt128 N = static_cast<TUInt128>(A) << 64;
    return {static_cast<uint64_t>(N / B), static_cast<uint64_t>(N % B)};
#else
    TQuotient Q{0, A};
    for (int32_t I = 0; I < 64; ++I) {
        const bool Carry = (Q.Remainder >> 63) != 0;
        Q.Remainder <<= 1;
        Q.Quotient <<= 1;
        if (Carry || Q.Remainder >= B) {
            Q.Remainder -= B;
            Q.Quotient |= 1;
        }
    }
    return Q;
#endif
}

} // namespace Extended80Detail

class TExtended {
public:
    // The encoding's limits: the biased exponent of infinity and NaN, the
    // bias, and the exponent of a subnormal's lowest bit.
    static constexpr uint16_t kSpecialExponent = 0x7FFF;
    static constexpr int32_t kBias = 16383;
    static constexpr int32_t kLowestBit = 1 - kBias - 63;

    constexpr TExtended() = default; // +0

    // Exact: every double is an extended number.
    constexpr explicit TExtended(double X);
    // Exact: every 64-bit integer is one too.
    static constexpr TExtended FromInteger(int64_t N);
    // The decimal number Text (an optional sign, digits with at most one '.',
    // an optional exponent), correctly rounded. Nothing when the format cannot
    // hold it: beyond its range, or below its normal range and not exact there.
    static std::optional<TExtended> FromDecimal(std::string_view Text);
    // The number with Decimals decimals, the rest cut off rather than
    // rounded, so that two numbers close together show where they part; Cut
    // tells whether anything nonzero was cut off. Nothing for infinity and
    // NaN, for a magnitude of 2^63 or more, and for one that has a bit set
    // below 2^-120.
    struct TCutDecimal {
        std::string Text;
        bool Cut = false;
    };
    std::optional<TCutDecimal> ToCutDecimal(int32_t Decimals) const;

    // The encoding itself: the sign in bit 15 above the biased exponent, and
    // the significand.
    static constexpr TExtended FromBits(uint16_t SignExponent, uint64_t Significand) {
        TExtended E;
        E.FSignExponent = SignExponent;
        E.FSignificand = Significand;
        return E;
    }
    constexpr uint16_t SignExponent() const { return FSignExponent; }
    constexpr uint64_t Significand() const { return FSignificand; }

    constexpr bool IsNaN() const {
        return Exponent() == kSpecialExponent && (FSignificand << 1) != 0;
    }
    constexpr bool SignBit() const { return (FSignExponent >> 15) != 0; }

    friend constexpr TExtended operator+(TExtended A, TExtended B) { return Sum(A, B, false); }
    friend constexpr TExtended operator-(TExtended A, TExtended B) { return Sum(A, B, true); }
    friend constexpr TExtended operator*(TExtended A, TExtended B);
    friend constexpr TExtended operator/(TExtended A, TExtended B);

    // Exact comparison; NaN is unordered, -0 equals +0.
    friend constexpr std::partial_ordering operator<=>(TExtended A, TExtended B);
    friend constexpr bool operator==(TExtended A, TExtended B) { return (A <=> B) == 0; }
    friend constexpr std::partial_ordering operator<=>(TExtended A, double B) {
        return A <=> TExtended(B);
    }
    friend constexpr bool operator==(TExtended A, double B) { return (A <=> B) == 0; }

    // The nearest integer, ties to even, for a magnitude below 2^63.
    constexpr int64_t RoundToInteger() const;
    // The nearest double, ties to even: subnormal, or infinite beyond the
    // double range; NaN stays NaN.
    constexpr explicit operator double() const;

private:
    // Value = (Magnitude + a fraction below 1 when Sticky) * 2^Exponent2,
    // rounded to the format; Inexact tells whether it was not held exactly.
    struct TRounded;
    static constexpr TRounded Round(bool Negative, Extended80Detail::TWide Magnitude,
                                    int32_t Exponent2, bool Sticky);

    static constexpr uint64_t kLeadingBit = uint64_t{1} << 63;
    static constexpr uint64_t kQuietNaN = uint64_t{3} << 62;

    constexpr uint16_t Exponent() const { return FSignExponent & 0x7FFF; }
    constexpr bool IsInfinite() const {
        return Exponent() == kSpecialExponent && (FSignificand << 1) == 0;
    }
    constexpr bool IsZero() const { return Exponent() == 0 && FSignificand == 0; }
    // The value is Significand * 2^LowBit() for finite numbers.
    constexpr int32_t LowBit() const {
        return (Exponent() == 0 ? 1 : int32_t(Exponent())) - kBias - 63;
    }
    static constexpr TExtended Signed(bool Negative, uint16_t Exponent, uint64_t Significand) {
        return FromBits(uint16_t((Negative ? 0x8000 : 0) | Exponent), Significand);
    }
    static constexpr TExtended NaN() { return Signed(true, kSpecialExponent, kQuietNaN); }
    static constexpr TExtended Infinity(bool Negative) {
        return Signed(Negative, kSpecialExponent, kLeadingBit);
    }
    static constexpr TExtended Zero(bool Negative) { return Signed(Negative, 0, 0); }
    static constexpr TExtended Sum(TExtended A, TExtended B, bool SubtractB);

    uint64_t FSignificand = 0;
    uint16_t FSignExponent = 0;
};

struct TExtended::TRounded {
    TExtended Value;
    bool Inexact = false;
};

constexpr TExtended::TRounded TExtended::Round(bool Negative, Extended80Detail::TWide Magnitude,
                                               int32_t Exponent2, bool Sticky) {
    using namespace Extended80Detail;
    const int32_t Length = BitLength(Magnitude);
    if (Length == 0)
        return {Zero(Negative), Sticky};
    // The highest bit's exponent decides between a normal and a subnormal
    // result: a normal one keeps 64 bits, a subnormal one its bits down to
    // 2^kLowestBit.
    const int32_t Top = Exponent2 + Length - 1;
    const bool Normal = Top + kBias >= 1;
    const int32_t Drop = Normal ? Length - 64 : kLowestBit - Exponent2;
    if (Drop <= 0) {
        const uint64_t Kept = ShiftLeft(Magnitude, -Drop).Lo;
        if (Top + kBias >= kSpecialExponent)
            return {Infinity(Negative), true};
        return {Signed(Negative, uint16_t(Normal ? Top + kBias : 0), Kept), Sticky};
    }
    uint64_t Kept = Drop >= 128 ? 0 : ShiftRight(Magnitude, Drop).Lo;
    const bool Half = Drop <= 128 && BitAt(Magnitude, Drop - 1);
    const bool Below = AnyBelow(Magnitude, Drop - 1) || Sticky;
    int32_t Biased = Normal ? Top + kBias : 0;
    if (Half && (Below || (Kept & 1) != 0)) {
        ++Kept;
        if (Kept == 0) { // carried out of 64 bits
            Kept = kLeadingBit;
            ++Biased;
        } else if (!Normal && Kept == kLeadingBit) {
            Biased = 1; // rounded up to the smallest normal number
        }
    }
    if (Biased >= kSpecialExponent)
        return {Infinity(Negative), true};
    return {Signed(Negative, uint16_t(Biased), Kept), Half || Below};
}

constexpr TExtended::TExtended(double X) {
    const auto Bits = std::bit_cast<uint64_t>(X);
    const bool Negative = (Bits >> 63) != 0;
    const auto DoubleExponent = int32_t((Bits >> 52) & 0x7FF);
    const uint64_t Fraction = Bits & ((uint64_t{1} << 52) - 1);
    if (DoubleExponent == 0x7FF) {
        *this = Fraction == 0 ? Infinity(Negative)
                              : Signed(Negative, kSpecialExponent, kQuietNaN | (Fraction << 11));
    } else if (DoubleExponent != 0) {
        *this = Signed(Negative, uint16_t(DoubleExponent - 1023 + kBias),
                       kLeadingBit | (Fraction << 11));
    } else if (Fraction != 0) {
        const int32_t Shift = std::countl_zero(Fraction);
        *this = Signed(Negative, uint16_t(-1022 - (Shift - 11) + kBias), Fraction << Shift);
    } else {
        *this = Zero(Negative);
    }
}

constexpr TExtended TExtended::FromInteger(int64_t N) {
    const bool Negative = N < 0;
    const uint64_t Magnitude = Negative ? 0 - static_cast<uint64_t>(N) : static_cast<uint64_t>(N);
    if (Magnitude == 0)
        return Zero(false);
    const int32_t Shift = std::countl_zero(Magnitude);
    return Signed(Negative, uint16_t(63 - Shift + kBias), Magnitude << Shift);
}

constexpr TExtended TExtended::Sum(TExtended A, TExtended B, bool SubtractB) {
    using namespace Extended80Detail;
    if (SubtractB)
        B.FSignExponent ^= 0x8000;
    if (A.IsNaN() || B.IsNaN())
        return A.IsNaN() ? A : B;
    if (A.IsInfinite() || B.IsInfinite()) {
        if (A.IsInfinite() && B.IsInfinite() && A.SignBit() != B.SignBit())
            return NaN();
        return A.IsInfinite() ? A : B;
    }
    if (A.IsZero() && B.IsZero())
        return Zero(A.SignBit() && B.SignBit());
    if (B.IsZero())
        return A;
    if (A.IsZero())
        return B;
    // A becomes the one of larger magnitude; B is aligned to it in 128 bits.
    if (A.Exponent() < B.Exponent() ||
        (A.Exponent() == B.Exponent() && A.FSignificand < B.FSignificand)) {
        const TExtended T = A;
        A = B;
        B = T;
    }
    const int32_t Gap = A.LowBit() - B.LowBit();
    const TWide Larger{A.FSignificand, 0};
    TWide Smaller{0, 0};
    bool Sticky = false;
    if (Gap < 128) {
        Smaller = ShiftRight(TWide{B.FSignificand, 0}, Gap);
        Sticky = AnyBelow(TWide{B.FSignificand, 0}, Gap);
    } else {
        Sticky = true;
    }
    const int32_t Exponent2 = A.LowBit() - 64;
    if (A.SignBit() == B.SignBit()) {
        // The sum may need a 129th bit: halve it first, keeping the lost bit.
        TWide S = Add(ShiftRight(Larger, 1), ShiftRight(Smaller, 1));
        const bool LowBits = (Smaller.Lo & 1) != 0;
        return Round(A.SignBit(), S, Exponent2 + 1, Sticky || LowBits).Value;
    }
    if (Larger.Hi == Smaller.Hi && Larger.Lo == Smaller.Lo && !Sticky)
        return Zero(false);
    // A fraction lost from the smaller one borrows one unit from the difference.
    TWide D = Subtract(Larger, Smaller);
    if (Sticky)
        D = Subtract(D, TWide{0, 1});
    return Round(A.SignBit(), D, Exponent2, Sticky).Value;
}

constexpr TExtended operator*(TExtended A, TExtended B) {
    const bool Negative = A.SignBit() != B.SignBit();
    if (A.IsNaN() || B.IsNaN())
        return A.IsNaN() ? A : B;
    if (A.IsInfinite() || B.IsInfinite())
        return A.IsZero() || B.IsZero() ? TExtended::NaN() : TExtended::Infinity(Negative);
    if (A.IsZero() || B.IsZero())
        return TExtended::Zero(Negative);
    return TExtended::Round(Negative, Extended80Detail::Multiply(A.FSignificand, B.FSignificand),
                            A.LowBit() + B.LowBit(), false)
        .Value;
}

constexpr TExtended operator/(TExtended A, TExtended B) {
    using namespace Extended80Detail;
    const bool Negative = A.SignBit() != B.SignBit();
    if (A.IsNaN() || B.IsNaN())
        return A.IsNaN() ? A : B;
    if (A.IsInfinite())
        return B.IsInfinite() ? TExtended::NaN() : TExtended::Infinity(Negative);
    if (B.IsInfinite())
        return TExtended::Zero(Negative);
    if (B.IsZero())
        return A.IsZero() ? TExtended::NaN() : TExtended::Infinity(Negative);
    if (A.IsZero())
        return TExtended::Zero(Negative);
    // Both significands with their leading bit set: the quotient lies between
    // 1/2 and 2, and 65 or 66 bits of it and the remainder round it exactly.
    const int32_t ShiftA = std::countl_zero(A.FSignificand);
    const int32_t ShiftB = std::countl_zero(B.FSignificand);
    const uint64_t NumA = A.FSignificand << ShiftA;
    const uint64_t NumB = B.FSignificand << ShiftB;
    const bool Whole = NumA >= NumB;
    const TQuotient Q = DivideShifted(Whole ? NumA - NumB : NumA, NumB);
    // One more bit from the remainder: is twice the remainder NumB or more?
    const bool Next = Q.Remainder >= NumB - Q.Remainder;
    const uint64_t Rest = Next ? Q.Remainder - (NumB - Q.Remainder) : Q.Remainder;
    const TWide Magnitude{(Whole ? 2u : 0u) | (Q.Quotient >> 63),
                          (Q.Quotient << 1) | (Next ? 1u : 0u)};
    const int32_t Exponent2 = (A.LowBit() - ShiftA) - (B.LowBit() - ShiftB) - 65;
    return TExtended::Round(Negative, Magnitude, Exponent2, Rest != 0).Value;
}

constexpr std::partial_ordering operator<=>(TExtended A, TExtended B) {
    if (A.IsNaN() || B.IsNaN())
        return std::partial_ordering::unordered;
    if (A.IsZero() && B.IsZero())
        return std::partial_ordering::equivalent;
    // Sign, exponent and significand order the magnitudes as their encoding does.
    const auto Key = [](TExtended X) { return std::pair{X.Exponent(), X.FSignificand}; };
    if (A.SignBit() != B.SignBit())
        return A.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    const auto Magnitudes = Key(A) <=> Key(B);
    return A.SignBit() ? 0 <=> Magnitudes : Magnitudes <=> 0;
}

constexpr int64_t TExtended::RoundToInteger() const {
    using namespace Extended80Detail;
    if (IsZero())
        return 0;
    const int32_t Low = LowBit();
    uint64_t Magnitude = 0;
    if (Low >= 0) {
        Magnitude = FSignificand << Low;
    } else if (Low >= -64) {
        // Below 2^-64 the value is less than a half.
        const TWide W{0, FSignificand};
        const int32_t Drop = -Low;
        Magnitude = Drop == 64 ? 0 : FSignificand >> Drop;
        if (BitAt(W, Drop - 1) && (AnyBelow(W, Drop - 1) || (Magnitude & 1) != 0))
            ++Magnitude;
    }
    return SignBit() ? -static_cast<int64_t>(Magnitude) : static_cast<int64_t>(Magnitude);
}

constexpr TExtended::operator double() const {
    using namespace Extended80Detail;
    const uint64_t Sign = uint64_t{SignBit() ? 1u : 0u} << 63;
    if (IsNaN())
        return std::bit_cast<double>(Sign | 0x7FF8000000000000 | ((FSignificand << 2) >> 13));
    if (IsInfinite())
        return std::bit_cast<double>(Sign | 0x7FF0000000000000);
    if (IsZero())
        return std::bit_cast<double>(Sign);
    const int32_t Shift = std::countl_zero(FSignificand);
    const uint64_t Significand = FSignificand << Shift;
    const int32_t Low = LowBit() - Shift;
    const int32_t Top = Low + 63;
    if (Top > 1023)
        return std::bit_cast<double>(Sign | 0x7FF0000000000000);
    // 53 bits for a normal double, down to 2^-1074 for a subnormal one.
    const int32_t Drop = Top >= -1022 ? 11 : -1074 - Low;
    if (Drop > 64)
        return std::bit_cast<double>(Sign);
    const TWide W{0, Significand};
    uint64_t Kept = Drop == 64 ? 0 : Significand >> Drop;
    if (BitAt(W, Drop - 1) && (AnyBelow(W, Drop - 1) || (Kept & 1) != 0))
        ++Kept;
    // The leading bit of a normal double's significand adds one to the
    // exponent field, and a carry out of 53 bits one more: both are right.
    const uint64_t Bits = Top >= -1022 ? (uint64_t(Top + 1022) << 52) + Kept
                                       : Kept; // a subnormal may round to normal
    if (Bits >= 0x7FF0000000000000)
        return std::bit_cast<double>(Sign | 0x7FF0000000000000);
    return std::bit_cast<double>(Sign | Bits);
}
