// SPDX-License-Identifier: MIT
#include "Extended80.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

using namespace Extended80Detail;

namespace {

// The exact midpoint between two neighbouring extended numbers has at most
// about 11,500 significant decimal digits (the smallest subnormals'); with
// more digits kept, one more nonzero digit in place of the rest rounds alike.
constexpr size_t kKeptDigits = 12000;
// Decimal exponents beyond these lie outside the format even when every
// digit counts: its largest number is below 1.19e4932, half its smallest
// above 1.8e-4951.
constexpr int64_t kHighestDecade = 4932;
constexpr int64_t kLowestDecade = -4951;
// Mantissas of up to 18 digits and powers of ten up to 10^27 are exact, so
// one division or product rounds them correctly.
constexpr size_t kQuickDigits = 18;
constexpr int64_t kQuickPowers = 27;
// Larger exponents in the text all mean the same: outside the format.
constexpr int64_t kExponentCap = 1'000'000'000;

// An unsigned integer of any size, little-endian in 32-bit limbs.
class TBigInt {
public:
    explicit TBigInt(uint32_t V = 0) {
        if (V != 0)
            FLimbs.push_back(V);
    }

    void MultiplyAdd(uint32_t Factor, uint32_t Addend) {
        uint64_t Carry = Addend;
        for (uint32_t& Limb : FLimbs) {
            const uint64_t V = uint64_t{Limb} * Factor + Carry;
            Limb = uint32_t(V);
            Carry = V >> 32;
        }
        if (Carry != 0)
            FLimbs.push_back(uint32_t(Carry));
    }

    void MultiplyByPowerOfTen(int64_t N) {
        for (; N >= 9; N -= 9)
            MultiplyAdd(1'000'000'000, 0);
        uint32_t Rest = 1;
        for (; N > 0; --N)
            Rest *= 10;
        MultiplyAdd(Rest, 0);
    }

    int64_t BitLength() const {
        if (FLimbs.empty())
            return 0;
        return int64_t(FLimbs.size()) * 32 - std::countl_zero(FLimbs.back());
    }

    bool Bit(int64_t N) const {
        const auto Limb = size_t(N / 32);
        return Limb < FLimbs.size() && ((FLimbs[Limb] >> (N % 32)) & 1) != 0;
    }

    bool AnyBitBelow(int64_t N) const {
        for (int64_t I = 0; I < N; ++I)
            if (Bit(I))
                return true;
        return false;
    }

    void ShiftLeft(int64_t N) {
        const auto Limbs = size_t(N / 32);
        const auto Bits = int32_t(N % 32);
        if (Bits != 0) {
            uint32_t Carry = 0;
            for (uint32_t& Limb : FLimbs) {
                const uint32_t Out = Limb >> (32 - Bits);
                Limb = (Limb << Bits) | Carry;
                Carry = Out;
            }
            if (Carry != 0)
                FLimbs.push_back(Carry);
        }
        FLimbs.insert(FLimbs.begin(), Limbs, 0);
    }

    void ShiftRightOne() {
        for (size_t I = 0; I < FLimbs.size(); ++I) {
            const uint32_t Next = I + 1 < FLimbs.size() ? FLimbs[I + 1] : 0;
            FLimbs[I] = (FLimbs[I] >> 1) | (Next << 31);
        }
        Trim();
    }

    bool IsZero() const { return FLimbs.empty(); }

    friend bool operator>=(const TBigInt& A, const TBigInt& B) {
        if (A.FLimbs.size() != B.FLimbs.size())
            return A.FLimbs.size() > B.FLimbs.size();
        for (size_t I = A.FLimbs.size(); I-- > 0;)
            if (A.FLimbs[I] != B.FLimbs[I])
                return A.FLimbs[I] > B.FLimbs[I];
        return true;
    }

    // *this - B for *this >= B.
    void Subtract(const TBigInt& B) {
        int64_t Borrow = 0;
        for (size_t I = 0; I < FLimbs.size(); ++I) {
            const int64_t V =
                int64_t{FLimbs[I]} - (I < B.FLimbs.size() ? int64_t{B.FLimbs[I]} : 0) - Borrow;
            Borrow = V < 0 ? 1 : 0;
            FLimbs[I] = uint32_t(V + (Borrow << 32));
        }
        Trim();
    }

    // Bits From to From + 127 as a 128-bit number.
    TWide Bits128(int64_t From) const {
        TWide W;
        for (int32_t I = 127; I >= 0; --I) {
            W = ShiftLeft128(W);
            if (Bit(From + I))
                W.Lo |= 1;
        }
        return W;
    }

private:
    static TWide ShiftLeft128(TWide W) { return Extended80Detail::ShiftLeft(W, 1); }

    void Trim() {
        while (!FLimbs.empty() && FLimbs.back() == 0)
            FLimbs.pop_back();
    }

    std::vector<uint32_t> FLimbs;
};

// The significant digits of a decimal text and the power of ten they are
// multiplied with.
struct TDecimal {
    bool Negative = false;
    std::string Digits; // no leading zero; empty for zero
    int64_t Exponent = 0;
};

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

TDecimal ReadDecimal(std::string_view Text) {
    TDecimal D;
    size_t I = 0;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
        D.Negative = Text[I++] == '-';
    bool Dropped = false;
    bool Fraction = false;
    for (; I < Text.size() && (IsDigit(Text[I]) || Text[I] == '.'); ++I) {
        const char C = Text[I];
        if (C == '.') {
            Fraction = true;
        } else if (D.Digits.empty() && C == '0') {
            D.Exponent -= Fraction ? 1 : 0;
        } else if (D.Digits.size() < kKeptDigits) {
            D.Digits.push_back(C);
            D.Exponent -= Fraction ? 1 : 0;
        } else {
            Dropped = Dropped || C != '0';
            D.Exponent += Fraction ? 0 : 1;
        }
    }
    if (Dropped) {
        D.Digits.push_back('1');
        --D.Exponent;
    }
    if (I < Text.size() && (Text[I] == 'e' || Text[I] == 'E')) {
        ++I;
        bool NegativeExponent = false;
        if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
            NegativeExponent = Text[I++] == '-';
        int64_t E = 0;
        for (; I < Text.size() && IsDigit(Text[I]); ++I)
            E = std::min(E * 10 + (Text[I] - '0'), kExponentCap);
        D.Exponent += NegativeExponent ? -E : E;
    }
    return D;
}

TBigInt DigitsAsInteger(const std::string& Digits) {
    TBigInt N;
    uint32_t Chunk = 0;
    uint32_t ChunkScale = 1;
    for (const char C : Digits) {
        Chunk = Chunk * 10 + uint32_t(C - '0');
        ChunkScale *= 10;
        if (ChunkScale == 1'000'000'000) {
            N.MultiplyAdd(ChunkScale, Chunk);
            Chunk = 0;
            ChunkScale = 1;
        }
    }
    if (ChunkScale > 1)
        N.MultiplyAdd(ChunkScale, Chunk);
    return N;
}

// Enough leading bits of N * 10^Exponent and whether any bit below them is set.
struct TLeadingBits {
    TWide Magnitude;
    int32_t Exponent2 = 0;
    bool Sticky = false;
};

TLeadingBits LeadingBits(TBigInt N, int64_t Exponent) {
    TLeadingBits R;
    if (Exponent >= 0) {
        N.MultiplyByPowerOfTen(Exponent);
        const int64_t Low = std::max<int64_t>(N.BitLength() - 128, 0);
        R.Magnitude = N.Bits128(Low);
        R.Exponent2 = int32_t(Low);
        R.Sticky = N.AnyBitBelow(Low);
        return R;
    }
    // N / 10^-Exponent with 68 or 69 bits of quotient; the remainder is sticky.
    TBigInt Divisor(1);
    Divisor.MultiplyByPowerOfTen(-Exponent);
    constexpr int64_t kQuotientBits = 68;
    const int64_t Scale = kQuotientBits - (N.BitLength() - Divisor.BitLength());
    if (Scale > 0)
        N.ShiftLeft(Scale);
    else
        Divisor.ShiftLeft(-Scale);
    Divisor.ShiftLeft(kQuotientBits);
    TWide Quotient;
    for (int64_t I = kQuotientBits; I >= 0; --I) {
        Quotient = Extended80Detail::ShiftLeft(Quotient, 1);
        if (N >= Divisor) {
            N.Subtract(Divisor);
            Quotient.Lo |= 1;
        }
        Divisor.ShiftRightOne();
    }
    R.Magnitude = Quotient;
    R.Exponent2 = int32_t(-Scale);
    R.Sticky = !N.IsZero();
    return R;
}

// Below the normal range after rounding to 64 bits with an unbounded exponent,
// the rule by which the C library reports an underflow.
bool IsTiny(const TLeadingBits& B) {
    constexpr int32_t kLowestNormal = 1 - TExtended::kBias;
    const int32_t Length = BitLength(B.Magnitude);
    const int32_t Top = B.Exponent2 + Length - 1;
    if (Top != kLowestNormal - 1)
        return Top < kLowestNormal;
    // Just below: only 64 one bits that round up reach the normal range.
    const int32_t Drop = Length - 64;
    return Drop <= 0 || ShiftRight(B.Magnitude, Drop).Lo != ~uint64_t{0} ||
           !BitAt(B.Magnitude, Drop - 1);
}

} // namespace

std::optional<TExtended> TExtended::FromDecimal(std::string_view Text) {
    const TDecimal D = ReadDecimal(Text);
    if (D.Digits.empty())
        return Zero(D.Negative);
    const auto Length = int64_t(D.Digits.size());
    if (Length - 1 + D.Exponent > kHighestDecade || Length + D.Exponent < kLowestDecade)
        return std::nullopt;

    TExtended Value;
    if (D.Digits.size() <= kQuickDigits && D.Exponent >= -kQuickPowers &&
        D.Exponent <= kQuickPowers) {
        TExtended Power = FromInteger(1);
        for (int64_t I = 0; I < (D.Exponent < 0 ? -D.Exponent : D.Exponent); ++I)
            Power = Power * FromInteger(10);
        const TExtended Mantissa = FromInteger(std::stoll(D.Digits));
        Value = D.Exponent < 0 ? Mantissa / Power : Mantissa * Power;
    } else {
        const TLeadingBits B = LeadingBits(DigitsAsInteger(D.Digits), D.Exponent);
        const TRounded R = Round(false, B.Magnitude, B.Exponent2, B.Sticky);
        if (R.Value.IsInfinite() || (R.Inexact && IsTiny(B)))
            return std::nullopt;
        Value = R.Value;
    }
    if (D.Negative)
        Value.FSignExponent |= 0x8000;
    return Value;
}

std::optional<TExtended::TCutDecimal> TExtended::ToCutDecimal(int32_t Decimals) const {
    // Times ten, a fraction of up to this many bits stays within 128 bits.
    constexpr int32_t kFractionBits = 120;
    if (Exponent() == kSpecialExponent || (!IsZero() && LowBit() >= 0))
        return std::nullopt;
    // Value = Significand * 2^-Shift, with as few fraction bits as it takes.
    uint64_t Significand = 0;
    int32_t Shift = 0;
    if (!IsZero()) {
        const int32_t Zeros = std::min(std::countr_zero(FSignificand), -LowBit());
        Significand = FSignificand >> Zeros;
        Shift = -LowBit() - Zeros;
    }
    if (Shift > kFractionBits)
        return std::nullopt;
    const uint64_t Whole = Shift >= 64 ? 0 : Significand >> Shift;
    TWide Fraction{0, Shift >= 64 ? Significand : Significand - (Whole << Shift)};
    TCutDecimal Result;
    if (SignBit() && !IsZero())
        Result.Text = "-";
    Result.Text += std::to_string(Whole);
    if (Decimals > 0)
        Result.Text += '.';
    for (int32_t I = 0; I < Decimals; ++I) {
        Fraction = Add(ShiftLeft(Fraction, 3), ShiftLeft(Fraction, 1));
        const uint64_t Digit = ShiftRight(Fraction, Shift).Lo;
        Fraction = Subtract(Fraction, ShiftLeft(TWide{0, Digit}, Shift));
        Result.Text += char('0' + Digit);
    }
    Result.Cut = Fraction.Hi != 0 || Fraction.Lo != 0;
    return Result;
}
