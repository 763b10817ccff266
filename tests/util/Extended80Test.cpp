// SPDX-License-Identifier: MIT
// The extended type against the x87 itself where there is one, and against
// the x87's results recorded here (as digests of every result) everywhere:
// edge operands (ties, exponent gaps of 64 and 65 bits, subnormals, overflow,
// negative zero) and random ones from a fixed seed.
#include "Extended80.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
constexpr bool kHaveX87 = true;
using TX87 = long double;
#else
constexpr bool kHaveX87 = false;
using TX87 = double; // never computed with
#endif

TX87 ToX87(TExtended E) {
    TX87 X{};
    // These are no templates, so the branch not taken is compiled all the same and must stay valid
    // with TX87 as double.
    if constexpr (kHaveX87) {
        const uint64_t M = E.Significand();
        const uint16_t S = E.SignExponent();
        // The format takes ten bytes, but long double occupies 12 or 16; the padding stays zero.
        unsigned char Bytes[sizeof(TX87)]{};
        // x86 stores the low byte first: significand in bytes 0 to 7, sign and exponent in bytes 8
        // and 9. Copying bytes rounds nothing and hands over NaNs and subnormals as they are.
        std::memcpy(Bytes, &M, 8);
        std::memcpy(Bytes + 8, &S, 2);
        std::memcpy(&X, Bytes, sizeof X);
    }
    return X;
}

TExtended FromX87(TX87 X) {
    if constexpr (kHaveX87) {
        unsigned char Bytes[sizeof(TX87)]{};
        std::memcpy(Bytes, &X, sizeof X);
        uint64_t M = 0;
        uint16_t S = 0;
        std::memcpy(&M, Bytes, 8);
        std::memcpy(&S, Bytes + 8, 2);
        return TExtended::FromBits(S, M);
    }
    return {};
}

// Every NaN counts as one: the rules only ask whether a value is one.
bool SameBits(TExtended A, TExtended B) {
    if (A.IsNaN() || B.IsNaN())
        return A.IsNaN() && B.IsNaN();
    return A.SignExponent() == B.SignExponent() && A.Significand() == B.Significand();
}

std::string Describe(TExtended E) {
    char Text[48];
    std::snprintf(Text, sizeof Text, "{0x%04X, 0x%016llX}", unsigned(E.SignExponent()),
                  static_cast<unsigned long long>(E.Significand()));
    return Text;
}

// FNV-1a over the results, so that a table's x87 results can be recorded.
class TDigest {
public:
    // Takes the bytes by shifting, lowest first, not from memory, so the digest is the same on
    // machines of either byte order. Results must come in a fixed order, since each step depends
    // on the hash so far.
    void Add(uint64_t V) {
        for (int32_t I = 0; I < 8; ++I) {
            FHash ^= (V >> (8 * I)) & 0xFF;
            FHash *= 0x100000001B3;
        }
    }
    // Folds every NaN into one pair, as SameBits does. Its significand 0 keeps it apart from
    // infinity, which has the same exponent field but the leading bit set.
    void Add(TExtended E) {
        Add(E.IsNaN() ? uint64_t{0x7FFF} : E.SignExponent());
        Add(E.IsNaN() ? uint64_t{0} : E.Significand());
    }
    uint64_t Value() const { return FHash; }

private:
    uint64_t FHash = 0xCBF29CE484222325;
};

// Uses unsigned 64-bit arithmetic alone, which wraps in a defined way, so the sequence does not
// depend on the compiler or library; the recorded digests rest on that. A new object starts the
// sequence over.
class TRandom {
public:
    uint64_t Next() {
        uint64_t Z = (FState += 0x9E3779B97F4A7C15);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EB;
        return Z ^ (Z >> 31);
    }
    // Gives 0 to N - 1; N must not be 0. Each call uses up one number, so an added or dropped call
    // shifts all that follows.
    uint64_t Below(uint64_t N) { return Next() % N; }

private:
    uint64_t FState = 0x5EED;
};

constexpr uint16_t kMinus = 0x8000;
constexpr uint16_t kOne = 0x3FFF; // the biased exponent of 1
// The extended format stores the leading 1 of the significand, which a double leaves implied.
// Normal numbers have this bit set, subnormals have it clear.
constexpr uint64_t kLead = uint64_t{1} << 63;

TExtended Bits(uint16_t SignExponent, uint64_t Significand) {
    return TExtended::FromBits(SignExponent, Significand);
}

const std::vector<TExtended>& EdgeOperands() {
    // Built once and shared by reference. Its 29 entries make 841 pairs, and adding, dropping or
    // moving one changes the digests of the tests that run over them.
    static const std::vector<TExtended> Operands{
        Bits(0, 0),
        Bits(kMinus, 0),
        Bits(kOne, kLead),                              // 1
        Bits(kMinus | kOne, kLead),                     // -1
        Bits(kOne, kLead | 1),                          // 1 + 2^-63, odd
        Bits(kOne - 1, ~uint64_t{0}),                   // just below 1
        Bits(kOne - 64, kLead),                         // 2^-64: half of 1's last bit
        Bits(kOne - 65, kLead),                         // 2^-65
        Bits(kMinus | (kOne - 64), kLead),              // -2^-64
        Bits(kOne - 64, kLead | 1),                     // just above 2^-64
        Bits(kOne - 65, ~uint64_t{0}),                  // just below 2^-64
        Bits(kOne + 1, 0xC000000000000000),             // 3
        Bits(kOne + 3, 0xA000000000000000),             // 10
        Bits(0x3FFB, 0xCCCCCCCCCCCCCCCD),               // 0.1
        Bits(0x3FF5, 0x83126E978D4FDF3B),               // 0.001
        Bits(0, 1),                                     // smallest subnormal
        Bits(kMinus, 3),                                // a negative subnormal
        Bits(0, kLead - 1),                             // largest subnormal
        Bits(1, kLead),                                 // smallest normal
        Bits(1, kLead | 1),                             // just above it
        Bits(0x7FFE, ~uint64_t{0}),                     // largest finite
        Bits(kMinus | 0x7FFE, ~uint64_t{0}),            // its negative
        Bits(0x7FFE, kLead),                            // a half of the range's top
        Bits(0x7FFF, kLead),                            // infinity
        Bits(kMinus | 0x7FFF, kLead),                   // minus infinity
        Bits(0x7FFF, 0xC000000000000000),               // NaN
        Bits(kOne + 52, kLead | (uint64_t{1} << 10)),   // a double's tie: 2^52 + 1/2
        Bits(0x3C00, 0xFFFFFFFFFFFFF800),               // near the double subnormals
        Bits(kMinus | (kOne + 62), 0xFFFFFFFFFFFFFFFE), // close to -2^63
    };
    return Operands;
}

// Operands spread where the rules and the edges lie: near 1, across the
// whole range, subnormal, near overflow; significands with long runs of
// ones or zeros, where ties and carries happen.
TExtended RandomOperand(TRandom& R) {
    const uint64_t Kind = R.Below(8);
    uint64_t Significand = R.Next();
    switch (R.Below(4)) {
    case 0:
        // The shift stays below 64, where it is defined. A draw of 4 gives the mask 0xF and sets
        // the last four bits; a draw of 0 changes nothing.
        Significand |= (uint64_t{1} << R.Below(64)) - 1; // a run of ones below
        break;
    case 1:
        Significand &= ~((uint64_t{1} << R.Below(64)) - 1); // a run of zeros below
        break;
    default:
        break;
    }
    uint16_t Exponent = 0;
    if (Kind < 4) {
        Exponent = uint16_t(kOne - 70 + R.Below(140));
    } else if (Kind == 4) {
        Exponent = uint16_t(1 + R.Below(0x7FFE));
    } else if (Kind == 5) {
        Exponent = uint16_t(R.Below(70)); // subnormal or just above
    } else if (Kind == 6) {
        Exponent = uint16_t(0x7FFE - R.Below(70));
    } else {
        // Exponents from -1100 to 1099, a little beyond the double's own on both sides, so
        // conversions to double also overflow, become subnormal or vanish.
        Exponent = uint16_t(kOne - 1100 + R.Below(2200)); // the double range
    }
    // Makes the leading bit fit the exponent: clear for exponent 0, set otherwise. A nonzero
    // exponent without it is an encoding the x87 rejects as an invalid operand.
    Significand = Exponent == 0 ? Significand & ~kLead : Significand | kLead;
    const uint16_t Sign = R.Below(2) != 0 ? kMinus : 0;
    return Bits(uint16_t(Sign | Exponent), Significand);
}

// Every pair of edge operands and many random pairs.
std::vector<std::pair<TExtended, TExtended>> OperandPairs() {
    std::vector<std::pair<TExtended, TExtended>> Pairs;
    for (const TExtended A : EdgeOperands())
        for (const TExtended B : EdgeOperands())
            Pairs.emplace_back(A, B);
    // Starts from the seed at each call, so every caller gets the same pairs in the same order.
    TRandom R;
    for (int32_t I = 0; I < 50000; ++I) {
        const TExtended A = RandomOperand(R);
        // Every fifth B gets a new exponent, 63 to 66 below A's: for an A with 0x3FFF that is
        // 0x3FC0 down to 0x3FBD. It is held at 1 or more, since a small A would make it negative,
        // and the leading bit is set because B may have been drawn subnormal.
        TExtended B = RandomOperand(R);
        // Exponent gaps of exactly 63 to 66 bits: the sum's sticky bits.
        if (I % 5 == 0)
            B = Bits(uint16_t((B.SignExponent() & kMinus) |
                              std::max(1, (A.SignExponent() & 0x7FFF) - 63 - int32_t(R.Below(4)))),
                     B.Significand() | kLead);
        Pairs.emplace_back(A, B);
    }
    return Pairs;
}

using TOperation = std::function<TExtended(TExtended, TExtended)>;
using TX87Operation = std::function<TX87(TX87, TX87)>;

// The operation over every pair, against the x87 where there is one, and its
// digest against the one the x87 gave.
void CheckOperation(const char* Name, const TOperation& Op, const TX87Operation& X87Op,
                    uint64_t RecordedDigest) {
    TDigest Digest;
    int32_t Failures = 0;
    for (const auto& [A, B] : OperandPairs()) {
        const TExtended Result = Op(A, B);
        Digest.Add(Result);
        if constexpr (kHaveX87) {
            const TExtended Expected = FromX87(X87Op(ToX87(A), ToX87(B)));
            if (!SameBits(Result, Expected) && ++Failures <= 10)
                ADD_FAILURE() << Describe(A) << " " << Name << " " << Describe(B) << " gave "
                              << Describe(Result) << ", the x87 " << Describe(Expected);
        }
    }
    // When the operands change, so does the digest, and the message shows the new one. It stands
    // for the x87's results only if the comparison above ran and found no mismatch.
    EXPECT_EQ(Digest.Value(), RecordedDigest) << Name << ": 0x" << std::hex << Digest.Value();
}

TEST(Extended80, AddsAsTheX87Does) {
    CheckOperation(
        "+", [](TExtended A, TExtended B) { return A + B; }, [](TX87 A, TX87 B) { return A + B; },
        0xde60a2e70cd9ff40);
}

TEST(Extended80, SubtractsAsTheX87Does) {
    CheckOperation(
        "-", [](TExtended A, TExtended B) { return A - B; }, [](TX87 A, TX87 B) { return A - B; },
        0x33cf4c8bc13d31b1);
}

TEST(Extended80, MultipliesAsTheX87Does) {
    CheckOperation(
        "*", [](TExtended A, TExtended B) { return A * B; }, [](TX87 A, TX87 B) { return A * B; },
        0xbd2a5aa564f4c585);
}

// Division by zero is among the pairs: 1 / 0 gives infinity with the sign of both operands
// combined, 0 / 0 gives NaN.
TEST(Extended80, DividesAsTheX87Does) {
    CheckOperation(
        "/", [](TExtended A, TExtended B) { return A / B; }, [](TX87 A, TX87 B) { return A / B; },
        0xc227c2f47ddab1cf);
}

TEST(Extended80, TiesRoundToEven) {
    const TExtended One = Bits(kOne, kLead);
    const TExtended HalfUlp = Bits(kOne - 64, kLead);
    // 1 + 2^-64 lies halfway between 1 and 1 + 2^-63. The significand of 1 ends in an even bit, so
    // the sum falls back to 1; from the odd neighbour the same half leads up to the next even one.
    EXPECT_TRUE(SameBits(One + HalfUlp, One));
    const TExtended OneOdd = Bits(kOne, kLead | 1);
    EXPECT_TRUE(SameBits(OneOdd + HalfUlp, Bits(kOne, kLead | 2)));
    // 65 bits apart, a quarter of the last bit: no tie, the sum stays.
    EXPECT_TRUE(SameBits(OneOdd + Bits(kOne - 65, kLead), OneOdd));
    // Just above the half: rounds up.
    EXPECT_TRUE(SameBits(One + Bits(kOne - 64, kLead | 1), Bits(kOne, kLead | 1)));
}

TEST(Extended80, KeepsTheSignOfZero) {
    const TExtended Zero = Bits(0, 0), MinusZero = Bits(kMinus, 0), One = Bits(kOne, kLead);
    EXPECT_TRUE((MinusZero + MinusZero).SignBit());
    // Zeros of unlike sign, and a number less itself, give plus zero when rounding to nearest.
    // Comparing values cannot show this, so the sign bit is asked.
    EXPECT_FALSE((MinusZero + Zero).SignBit());
    EXPECT_FALSE((One - One).SignBit());
    EXPECT_TRUE((MinusZero * One).SignBit());
    EXPECT_TRUE(std::signbit(double(MinusZero)));
}

TEST(Extended80, OverflowsToInfinityAndUnderflowsGradually) {
    const TExtended Largest = Bits(0x7FFE, ~uint64_t{0});
    EXPECT_TRUE(SameBits(Largest + Largest, Bits(0x7FFF, kLead)));
    EXPECT_TRUE(SameBits(Largest * Bits(kOne + 1, kLead), Bits(0x7FFF, kLead)));
    // The smallest normal halved is subnormal, exactly.
    EXPECT_TRUE(SameBits(Bits(1, kLead) / Bits(kOne + 1, kLead), Bits(0, kLead >> 1)));
    // The smallest subnormal halved is a tie, to even: zero.
    EXPECT_TRUE(SameBits(Bits(0, 1) / Bits(kOne + 1, kLead), Bits(0, 0)));
    // Three units halved are 1.5 units, again a tie, and 2 is the even neighbour; cutting off
    // would give 1.
    EXPECT_TRUE(SameBits(Bits(0, 3) / Bits(kOne + 1, kLead), Bits(0, 2)));
}

TEST(Extended80, ConvertsFromDoubleExactly) {
    TRandom R;
    std::vector<double> Doubles{
        0.0,      -0.0,    1.0,          0.1,       DBL_MAX,
        -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, -4.9e-324, std::numeric_limits<double>::infinity()};
    for (int32_t I = 0; I < 20000; ++I) {
        double D = 0;
        // Random bits taken as a double reach all exponents, subnormals included. NaNs are
        // dropped, since their bits need not survive the conversion, and are tested once on their
        // own below.
        const uint64_t B = R.Next();
        std::memcpy(&D, &B, sizeof D);
        if (!std::isnan(D))
            Doubles.push_back(D);
    }
    TDigest Digest;
    for (const double D : Doubles) {
        const TExtended E(D);
        Digest.Add(E);
        // Compares bits, so a lost sign of zero would show. A double's 53 bits fit into 64, and
        // even the smallest double is a normal number here, so there and back nothing is rounded.
        EXPECT_EQ(std::bit_cast<uint64_t>(double(E)), std::bit_cast<uint64_t>(D)) << D;
        EXPECT_TRUE(E == D || std::isnan(D));
        if constexpr (kHaveX87) {
            EXPECT_TRUE(SameBits(E, FromX87(static_cast<TX87>(D)))) << D;
        }
    }
    EXPECT_TRUE(TExtended(std::numeric_limits<double>::quiet_NaN()).IsNaN());
    EXPECT_EQ(Digest.Value(), uint64_t{0x4fb940fdabffec0c}) << std::hex << Digest.Value();
}

TEST(Extended80, ConvertsFromIntegersExactly) {
    TRandom R;
    std::vector<int64_t> Integers{0, 1, -1, 100, INT64_MAX, INT64_MIN, INT64_MIN + 1};
    for (int32_t I = 0; I < 20000; ++I) {
        // One draw per statement: the order of a call's arguments is open.
        const uint64_t Random = R.Next();
        const uint64_t Shift = R.Below(64);
        Integers.push_back(int64_t(Random >> Shift) * (R.Below(2) != 0 ? -1 : 1));
    }
    TDigest Digest;
    for (const int64_t N : Integers) {
        const TExtended E = TExtended::FromInteger(N);
        Digest.Add(E);
        // INT64_MIN is left out of the way back: its magnitude is 2^63, and the rounding test too
        // keeps below that.
        if (N != INT64_MIN) {
            EXPECT_EQ(E.RoundToInteger(), N);
        }
        if constexpr (kHaveX87) {
            EXPECT_TRUE(SameBits(E, FromX87(static_cast<TX87>(N)))) << N;
        }
    }
    EXPECT_EQ(Digest.Value(), uint64_t{0x8ee144750d587977}) << std::hex << Digest.Value();
}

TEST(Extended80, ConvertsToDoubleAsTheX87Does) {
    TRandom R;
    std::vector<TExtended> Values = EdgeOperands();
    for (int32_t I = 0; I < 50000; ++I)
        Values.push_back(RandomOperand(R));
    TDigest Digest;
    for (const TExtended E : Values) {
        // From 64 bits to 53, rounded once. 2^52 + 1/2 is a tie and goes to the even 2^52. The
        // operand with exponent 0x3C00 lies half a subnormal step below the smallest normal double
        // and must round up to it, with the carry changing a subnormal into a normal number.
        const double D = double(E);
        Digest.Add(std::isnan(D) ? uint64_t{0x7FF8} : std::bit_cast<uint64_t>(D));
        if constexpr (kHaveX87) {
            const double Expected = static_cast<double>(ToX87(E));
            EXPECT_TRUE(std::bit_cast<uint64_t>(D) == std::bit_cast<uint64_t>(Expected) ||
                        (std::isnan(D) && std::isnan(Expected)))
                << Describe(E) << " gave " << std::hexfloat << D << ", the x87 " << Expected;
        }
    }
    EXPECT_EQ(Digest.Value(), uint64_t{0x18e0c099a186a336}) << std::hex << Digest.Value();
}

TEST(Extended80, RoundsToIntegersAsTheX87Does) {
    TRandom R;
    // In order 0.5, 2.5, 3.5, -0.5, just below 1, just below 0.5, the smallest subnormal and minus
    // zero. To even they give 0, 2, 4, 0, 1, 0, 0 and 0; adding a half and cutting off would give
    // 1 for the first.
    std::vector<TExtended> Values{Bits(kOne - 1, kLead),
                                  Bits(kOne + 1, 0xA000000000000000),
                                  Bits(kOne + 1, 0xE000000000000000),
                                  Bits(kMinus | (kOne - 1), kLead),
                                  Bits(kOne - 1, ~uint64_t{0}),
                                  Bits(kOne - 2, ~uint64_t{0}),
                                  Bits(0, 1),
                                  Bits(kMinus, 0)};
    for (int32_t I = 0; I < 20000; ++I) {
        const auto Exponent = uint16_t(kOne - 66 + R.Below(128)); // below 2^63
        const uint16_t Sign = R.Below(2) != 0 ? kMinus : 0;       // one draw per statement
        Values.push_back(Bits(uint16_t(Sign | Exponent), R.Next() | kLead));
    }
    TDigest Digest;
    for (const TExtended E : Values) {
        const int64_t N = E.RoundToInteger();
        Digest.Add(uint64_t(N));
        if constexpr (kHaveX87) {
            EXPECT_EQ(N, static_cast<int64_t>(std::nearbyintl(ToX87(E)))) << Describe(E);
        }
    }
    EXPECT_EQ(Digest.Value(), uint64_t{0xc4ad3f1e73551328}) << std::hex << Digest.Value();
}

TEST(Extended80, ComparesWithDoublesExactly) {
    TRandom R;
    TDigest Digest;
    for (const auto& [A, B] : OperandPairs()) {
        const double D = double(B);
        const std::partial_ordering Order = A <=> D;
        // An unordered result, with a NaN on either side, is neither equal, less nor greater, so
        // it falls through to 3.
        const uint64_t Code = Order == 0 ? 0 : Order < 0 ? 1 : Order > 0 ? 2 : 3;
        Digest.Add(Code);
        if constexpr (kHaveX87) {
            const TX87 X = ToX87(A);
            const TX87 Y = D;
            const uint64_t Expected = X == Y ? 0 : X < Y ? 1 : X > Y ? 2 : 3;
            EXPECT_EQ(Code, Expected) << Describe(A) << " against " << std::hexfloat << D;
        }
    }
    // A double next to an extended number that no double holds.
    const TExtended JustAboveOne = Bits(kOne, kLead | 1);
    // 1 + 2^-63 lies between 1 and the next double, 1 + 2^-52. Rounding it to double before
    // comparing would make it equal to 1.
    EXPECT_GT(JustAboveOne, 1.0);
    EXPECT_LT(JustAboveOne, std::nextafter(1.0, 2.0));
    EXPECT_EQ(Digest.Value(), uint64_t{0xa6bf2fdb389c67a6}) << std::hex << Digest.Value();
}

// ------------------------------------------------------------ decimal text

// The x87 reading of a decimal text: the C library's, which fails beyond the
// range and below the normal range when not exact.
std::optional<TExtended> X87Decimal(const std::string& Text) {
    if constexpr (kHaveX87) {
        TX87 V{};
        // from_chars takes no leading plus, while the texts contain one.
        const char* First = Text.data() + (Text[0] == '+' ? 1 : 0);
        const auto [End, Error] = std::from_chars(First, Text.data() + Text.size(), V);
        if (Error != std::errc() || End != Text.data() + Text.size())
            return std::nullopt;
        return FromX87(V);
    }
    return std::nullopt;
}

// The exact decimal digits of M * 2^-N (M in decimal digits), as "0.000…".
std::string ExactBinaryFraction(const std::string& M, int32_t N) {
    // M * 5^N in base 10^9 limbs, then N digits after the point.
    std::vector<uint64_t> Limbs;
    // Since 2^-N is 5^N / 10^N, the digits of M * 5^N are the wanted decimals with the point moved
    // by N. Cuts M into groups of nine digits from the end, so the lowest limb comes first:
    // 18446744073709551617 gives 709551617, 446744073 and 18.
    for (size_t End = M.size(); End > 0; End = End > 9 ? End - 9 : 0)
        Limbs.push_back(std::stoull(M.substr(End > 9 ? End - 9 : 0, End > 9 ? 9 : End)));
    for (int32_t I = 0; I < N; ++I) {
        uint64_t Carry = 0;
        for (uint64_t& L : Limbs) {
            const uint64_t V = L * 5 + Carry;
            L = V % 1'000'000'000;
            Carry = V / 1'000'000'000;
        }
        if (Carry != 0)
            Limbs.push_back(Carry);
    }
    std::string Digits = std::to_string(Limbs.back());
    for (auto It = Limbs.rbegin() + 1; It != Limbs.rend(); ++It) {
        const std::string Part = std::to_string(*It);
        Digits += std::string(9 - Part.size(), '0') + Part;
    }
    Digits.erase(0, Digits.find_first_not_of('0'));
    // Leaves at least one digit before the point. For M = 1 and N = 2 the digits are 25, padded to
    // 025, and the point two places from the end gives 0.25.
    if (Digits.size() <= size_t(N))
        Digits.insert(0, size_t(N) + 1 - Digits.size(), '0');
    Digits.insert(Digits.size() - size_t(N), 1, '.');
    return Digits;
}

std::vector<std::string> DecimalTexts() {
    // Some texts strain the reader rather than the rounding: exponents that do not fit in 64 bits,
    // once with a zero that stays zero, and up to 20000 digits. The last has 13002 digits and is
    // just above 10 once its exponent is applied. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold but the extended format can.
    std::vector<std::string> Texts{
        "0",
        "-0",
        "+0.000",
        "1",
        "-1",
        "0.1",
        "0.001",
        "1e-11",
        "100",
        "1e17",
        "16",
        "3.72665546832e4",
        "1.18973149535723176502e4932",
        "1.18973149535723176503e4932",
        "1.2e4932",
        "3.6451995318824746025e-4951",
        "1.8225997659412373012e-4951",
        "1.8225997659412373013e-4951",
        "3.3621031431120935063e-4932",
        "3.362103143112093506e-4932",
        "1e-4940",
        "-1e-5000",
        "1e99999999999999999999",
        "0e99999999999999999999",
        "0.0000000000000000000000000000001e31",
        "123456789012345678901234567890",
        "9007199254740993",
        "18446744073709551615",
        "18446744073709551617",
        "1.00000000000000000005421010862427522170037264004349708557128906250",
        "1.0000000000000000000542101086242752217003726400434970855712890625000001",
        "1.0000000000000000000542101086242752217003726400434970855712890624999999",
        "1.00000000000000000016263032587282566510111792013049125671386718750",
        std::string(20000, '9'),
        "0." + std::string(20000, '3'),
        "1" + std::string(13000, '0') + "1e-13000"};
    // Exact ties, at 1 and at the bottom of the range, and just beside them;
    // an exact subnormal.
    for (const std::string& Exact :
         {ExactBinaryFraction("18446744073709551617", 64),
          ExactBinaryFraction("18446744073709551619", 64), ExactBinaryFraction("1", 16446),
          ExactBinaryFraction("3", 16446), ExactBinaryFraction("5", 16445)}) {
        Texts.push_back(Exact);
        Texts.push_back(Exact + "0000001");
        // Just below the exact value: an odd number times 5^N ends in 5, so the last digit can be
        // lowered without a borrow, and 4 followed by 9999 comes close to it from below.
        Texts.push_back(Exact.substr(0, Exact.size() - 1) + char(Exact.back() - 1) + "9999");
    }
    TRandom R;
    for (int32_t I = 0; I < 3000; ++I) {
        std::string T = R.Below(2) != 0 ? "-" : "";
        const uint64_t Length = 1 + R.Below(R.Below(4) == 0 ? 60 : 25);
        for (uint64_t K = 0; K < Length; ++K)
            T.push_back(char('0' + R.Below(10)));
        if (R.Below(2) != 0)
            T.insert(1 + R.Below(T.size()), 1, '.');
        if (T.back() == '-' || T == "." || T == "-.")
            T += "5";
        if (R.Below(3) != 0)
            T += "e" + std::to_string(int64_t(R.Below(9900)) - 4960);
        Texts.push_back(T);
    }
    return Texts;
}

TEST(Extended80, ReadsDecimalTextAsTheX87Does) {
    TDigest Digest;
    for (const std::string& Text : DecimalTexts()) {
        const std::optional<TExtended> Value = TExtended::FromDecimal(Text);
        // A refused text enters the digest as NaN, so accepting one that should be refused changes
        // it.
        Digest.Add(Value ? *Value : Bits(0x7FFF, 0xE000000000000000));
        if constexpr (kHaveX87) {
            const std::optional<TExtended> Expected = X87Decimal(Text);
            EXPECT_EQ(Value.has_value(), Expected.has_value()) << Text.substr(0, 80);
            if (Value && Expected) {
                EXPECT_TRUE(SameBits(*Value, *Expected))
                    << Text.substr(0, 80) << " gave " << Describe(*Value) << ", the x87 "
                    << Describe(*Expected);
            }
        }
    }
    EXPECT_EQ(Digest.Value(), uint64_t{0x1d36411d9e7326ea}) << std::hex << Digest.Value();
}

TEST(Extended80, DecimalTiesRoundToEven) {
    // 1 + 2^-64 lies halfway between 1 and the next number: to even, 1; and
    // 1 + 3 * 2^-64 halfway between two others: to even, up.
    const std::string Half = ExactBinaryFraction("18446744073709551617", 64);
    EXPECT_TRUE(SameBits(*TExtended::FromDecimal(Half), Bits(kOne, kLead)));
    EXPECT_TRUE(SameBits(*TExtended::FromDecimal(Half + "01"), Bits(kOne, kLead | 1)));
    EXPECT_TRUE(SameBits(*TExtended::FromDecimal(ExactBinaryFraction("18446744073709551619", 64)),
                         Bits(kOne, kLead | 2)));
    // Exact below the normal range: a number; a tie there is not exact: none.
    EXPECT_TRUE(SameBits(*TExtended::FromDecimal(ExactBinaryFraction("5", 16445)), Bits(0, 5)));
    // The last place below the normal range is worth 2^-16445, so 3 * 2^-16446 is one and a half
    // of it and cannot be held exactly.
    EXPECT_FALSE(TExtended::FromDecimal(ExactBinaryFraction("3", 16446)).has_value());
}

// A table of exact expansions, and on an x87 random numbers of every
// magnitude the digits apply to, written by the C library with more digits
// than asked for and cut.
TEST(Extended80, CutDecimalsAreTheExactDigitsCutOff) {
    const TExtended Three = TExtended::FromInteger(3);
    const TExtended Share = TExtended::FromInteger(30) / TExtended::FromInteger(100);
    struct TCase {
        TExtended X;
        int32_t Decimals;
        const char* Text;
        bool Cut;
    };
    const TCase Cases[] = {
        {TExtended(3.9), 20, "3.89999999999999991118", true},
        {Three + Three * Share, 20, "3.90000000000000000008", true},
        {TExtended(-2.5), 1, "-2.5", false},
        {TExtended(-2.5), 0, "-2", true},
        {TExtended(1.0 / 1024), 10, "0.0009765625", false},
        {TExtended(0x1p-100), 32, "0.00000000000000000000000000000078", true},
        {TExtended(-0.0), 2, "0.00", false},
        {TExtended(0x1p62 + 0x1p10), 1, "4611686018427388928.0", false},
    };
    for (const TCase& C : Cases) {
        const std::optional<TExtended::TCutDecimal> Cut = C.X.ToCutDecimal(C.Decimals);
        ASSERT_TRUE(Cut.has_value()) << C.Text;
        EXPECT_EQ(Cut->Text, C.Text);
        EXPECT_EQ(Cut->Cut, C.Cut) << C.Text;
    }
    for (const TExtended Beyond :
         {TExtended(0x1p63), TExtended(0x1p-121), TExtended(-INFINITY), TExtended(std::nan(""))})
        EXPECT_FALSE(Beyond.ToCutDecimal(2).has_value()) << Describe(Beyond);

    if constexpr (kHaveX87) {
        TRandom Random;
        for (int32_t I = 0; I < 20000; ++I) {
            // Lowest bits from 2^-120 up to 2^-1, below 2^63 in magnitude.
            const auto Low = int32_t(1 + Random.Below(120));
            const TExtended X =
                Bits(uint16_t((Random.Below(2) != 0 ? kMinus : 0) | (kOne + 63 - Low)),
                     Random.Next() | kLead);
            const auto Decimals = int32_t(Random.Below(40));
            char Text[256];
            // TX87 is a long double only where the x87 is; elsewhere this compiles
            // without running.
            std::snprintf(Text, sizeof Text, "%.*Lf", int(Decimals + 60),
                          static_cast<long double>(ToX87(X)));
            const std::string Exact = Text;
            const size_t Point = Exact.find('.');
            const std::string Expected =
                Exact.substr(0, Decimals > 0 ? Point + 1 + size_t(Decimals) : Point);
            const std::optional<TExtended::TCutDecimal> Cut = X.ToCutDecimal(Decimals);
            ASSERT_TRUE(Cut.has_value()) << Describe(X);
            EXPECT_EQ(Cut->Text, Expected) << Describe(X);
            EXPECT_EQ(Cut->Cut,
                      Exact.find_first_not_of('0', Expected.size() + (Decimals > 0 ? 0 : 1)) !=
                          std::string::npos)
                << Describe(X);
        }
    }
}

} // namespace
