// SPDX-License-Identifier: MIT
#include "Dtools1.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// ---------------------------------------------------------------- FloatIsZero

TEST(FloatIsZero, ThresholdLiesBetweenTheDoubleNearestAndTheNextOne) {
    // std::nextafter gives the very next double towards 1.0, so these two lines leave no double
    // between them: the threshold includes 1e-11 and excludes its upper neighbour.
    EXPECT_TRUE(FloatIsZero(1e-11));
    EXPECT_FALSE(FloatIsZero(std::nextafter(1e-11, 1.0)));
    EXPECT_TRUE(FloatIsZero(-1e-11));
    EXPECT_FALSE(FloatIsZero(-std::nextafter(1e-11, 1.0)));
}

TEST(FloatIsZero, SmallAndSpecialValues) {
    EXPECT_TRUE(FloatIsZero(0.0));
    EXPECT_TRUE(FloatIsZero(-0.0));
    EXPECT_TRUE(FloatIsZero(9.9e-12));
    EXPECT_TRUE(FloatIsZero(-1e-12));
    EXPECT_FALSE(FloatIsZero(0.004));
    // NaN fails comparisons with numbers, so a check written as "not above the threshold" would
    // let it through as zero.
    EXPECT_FALSE(FloatIsZero(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(FloatIsZero(std::numeric_limits<double>::infinity()));
}

// -------------------------------------------------------------- FloatToStrDec

struct FormatCase {
    int32_t Decimals;
    bool ShowPlus;
    // Turns a value that counts as zero into an empty text: 1e-12 and -0.0 give "", while 0.004 is
    // not zero and keeps "0.00".
    bool BlankIfZero;
    double X;
    const char* Expected;
};

// GoogleTest finds this overload by the argument's type, so it has to stand in the same namespace
// as FormatCase. std::hexfloat shows the double exactly, which tells 0.005 from its neighbour
// below in a failure message.
void PrintTo(const FormatCase& C, std::ostream* Os) {
    *Os << "(" << C.Decimals << ", " << C.ShowPlus << ", " << C.BlankIfZero << ", " << std::hexfloat
        << C.X << ") -> \"" << C.Expected << "\"";
}

class FloatToStrDecTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrDecTable, WritesTheExpectedText) {
    const FormatCase& C = GetParam();
    EXPECT_EQ(FloatToStrDec(C.Decimals, C.ShowPlus, C.BlankIfZero, C.X), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, FloatToStrDecTable,
                         ::testing::Values(FormatCase{2, true, false, 2, "+2.00"},
                                           FormatCase{2, true, false, 0, "0.00"},
                                           FormatCase{2, false, false, -3, "-3.00"},
                                           FormatCase{0, false, false, 100, "100"},
                                           FormatCase{2, true, false, -0.0, "-0.00"},
                                           FormatCase{2, false, true, 1e-12, ""},
                                           FormatCase{2, true, false, 5.25, "+5.25"},
                                           FormatCase{2, false, false, 2.5, "2.50"}));

// Two roundings follow each other, first to 17 decimals and then to the wanted ones.
// 0.004999999999999999 becomes 0.00500000000000000 and then 0.01. The double 1.005 is about
// 1.00499999999999989, still below the half after the first step, so it gives 1.00. A carry may
// lengthen the whole part: 9.96 with one decimal gives 10.0.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FloatToStrDecTable,
    ::testing::Values(
        // Halves of the 17-decimal digit string round away from zero.
        FormatCase{2, false, false, 0.125, "0.13"}, FormatCase{2, false, false, -0.125, "-0.13"},
        // The double just below 0.005 becomes 500000000000000 in the first rounding.
        FormatCase{2, false, false, 0.004999999999999999, "0.01"},
        // Not zero, digits round to zero: the sign bit alone decides the sign.
        FormatCase{2, true, false, 0.004, "+0.00"}, FormatCase{2, true, false, -0.004, "-0.00"},
        // Far enough below the half to survive the 17-decimal rounding.
        FormatCase{2, false, false, 1.005, "1.00"}, FormatCase{2, false, false, 2.675, "2.67"},
        FormatCase{0, false, false, 0.5, "1"}, FormatCase{0, false, false, 2.5, "3"},
        FormatCase{0, false, false, 0.49, "0"}, FormatCase{1, false, false, 9.96, "10.0"},
        FormatCase{2, false, false, 99.995, "100.00"}, FormatCase{2, true, false, 100.5, "+100.50"},
        FormatCase{2, false, true, 0.004, "0.00"}, FormatCase{2, false, true, -0.0, ""}));

// The double 1e25 is 10000000000000000905969664; its first 19 digits round to 1000000000000000091
// and seven zeros fill up the rest. In the same way 0.1 with 20 decimals is rounded at the 17th
// and padded with three zeros.
INSTANTIATE_TEST_SUITE_P(
    Magnitudes, FloatToStrDecTable,
    ::testing::Values(FormatCase{2, false, false, 12, "12.00"},
                      FormatCase{2, false, false, 16, "16.00"},
                      FormatCase{3, false, false, 1234.5678, "1234.568"},
                      FormatCase{2, false, false, 1e18, "1000000000000000000.00"},
                      // 19 significant digits at most, zeros after them.
                      FormatCase{0, false, false, 1e25, "10000000000000000910000000"},
                      FormatCase{20, false, false, 0.1, "0.10000000000000001000"},
                      FormatCase{2, false, false, 1e-300, "0.00"},
                      FormatCase{-1, false, false, 7.4, "7"}));

// The first rounding in 80-bit extended precision: in 64 bits (a double long
// double), in 113 bits or in a pair of doubles these come out otherwise.
INSTANTIATE_TEST_SUITE_P(
    ExtendedPrecision, FloatToStrDecTable,
    ::testing::Values(FormatCase{2, false, false, -9.885, "-9.88"},
                      FormatCase{4, false, false, -21.39865, "-21.3987"},
                      FormatCase{0, false, false, 0x1p100, "1267650600228229402000000000000"},
                      FormatCase{17, false, false, 4.0778631169788575, "4.07786311697885750"}));

// 2^120 is written with its true digits, all 37 of them, where 2^100 above still ends in zeros
// after 19 digits. Doubles this large are whole numbers, so the decimals are zeros.
INSTANTIATE_TEST_SUITE_P(
    Huge, FloatToStrDecTable,
    ::testing::Values(
        // From 2^120 on: the exact digits of the double, fixed-point, no exponent.
        FormatCase{2, false, false, 0x1p120, "1329227995784915872903807060280344576.00"},
        FormatCase{0, true, false, -0x1p120, "-1329227995784915872903807060280344576"},
        FormatCase{1, true, false, 0x1p120, "+1329227995784915872903807060280344576.0"},
        FormatCase{0, false, false, std::numeric_limits<double>::infinity(), "INF"},
        FormatCase{0, false, false, -std::numeric_limits<double>::infinity(), "-INF"}));

// Whole sixteenths, such as every value of the quarter grid and the spheres
// a percentage of a cylinder makes, have exact decimals, which std::to_chars
// writes too, in any locale; with fewer decimals than they have they round
// as above.
std::string Fixed(double X, int32_t Decimals) {
    // to_chars stops with an error when the buffer is too small; the longest text asked for here,
    // -999999999999.9375 with 20 decimals, takes 34 characters.
    char Text[64];
    const auto End =
        std::to_chars(Text, Text + sizeof Text, X, std::chars_format::fixed, int(Decimals)).ptr;
    return std::string(Text, End);
}

// One sixteenth is 0.0625, so four decimals hold any multiple of it and nothing is rounded from
// there on. That makes std::to_chars a fair yardstick even if it settles halves by another rule.
TEST(FloatToStrDec, SixteenthsAreWrittenWithTheirExactDecimals) {
    const double Values[] = {
        0,       0.0625,    0.25, 1.625, -3.75, 12.5, -100, 4095.9375, -999999999999.9375,
        99.8125, 1e11 + 0.5};
    // Decimals run through 4, 5, 6, 7, 8 and then jump to 20, which lies past the 17 decimals of
    // the first rounding and needs padding.
    for (const double X : Values)
        for (int32_t Decimals = 4; Decimals <= 20; Decimals += Decimals < 8 ? 1 : 12)
            EXPECT_EQ(FloatToStrDec(Decimals, false, false, X), Fixed(X, Decimals))
                << X << " " << Decimals;
    // From -200 to 199 in steps of 1.75: since 7 is odd, all four quarter fractions come up, and
    // two decimals hold each of them exactly.
    for (int32_t Quarters = -800; Quarters <= 800; Quarters += 7)
        EXPECT_EQ(TwoDecimalText(Quarters / 4.0), Fixed(Quarters / 4.0, 2)) << Quarters;
    // With too few decimals the halves go away from zero: 0.0625 gives 0.063 and -0.25 gives -0.3,
    // where rounding to even would give 0.062 and -0.2.
    EXPECT_EQ(FloatToStrDec(3, false, false, 0.0625), "0.063");
    EXPECT_EQ(FloatToStrDec(1, false, false, -0.25), "-0.3");
    EXPECT_EQ(FloatToStrDec(2, false, false, 1e12 + 0.0625), "1000000000000.06");
}

TEST(FloatToStrDec, LargestDoubleIsWrittenInFullWithoutExponent) {
    const std::string Text = FloatToStrDec(2, false, false, DBL_MAX);
    EXPECT_EQ(Text.size(), 309u + 3u);
    EXPECT_EQ(Text.substr(0, 12), "179769313486");
    EXPECT_EQ(Text.substr(Text.size() - 6), "368.00");
    EXPECT_EQ(Text.find_first_not_of("0123456789."), std::string::npos);
}

TEST(FloatToStrDec, JustBelowTwoToThe120UsesTheRoundedDigits) {
    // The largest double below the limit has 37 digits as well, but takes the path of at most 19
    // rounded digits followed by zeros. Length and leading digits show that the number keeps its
    // size across the change of path.
    const double X = std::nextafter(0x1p120, 0.0);
    const std::string Text = FloatToStrDec(0, false, false, X);
    EXPECT_EQ(Text.size(), 37u);
    EXPECT_EQ(Text.substr(0, 4), "1329");
    EXPECT_EQ(Text.find_first_not_of("0123456789"), std::string::npos);
}

// A caller's decimals beyond any double's digits must not turn into a
// gigabyte string; negative decimals write none.
TEST(FloatToStrDec, DecimalsAreBoundToTheDigitsADoubleCanHave) {
    for (const int32_t Decimals : {kMaxDecimals + 1, INT32_MAX}) {
        const std::string Text = FloatToStrDec(Decimals, false, false, 1.5);
        EXPECT_EQ(Text, "1.5" + std::string(kMaxDecimals - 1, '0')) << Decimals;
    }
    EXPECT_EQ(FloatToStrDec(kMaxDecimals, true, false, DBL_MAX).size(),
              1u + 309u + 1u + static_cast<size_t>(kMaxDecimals));
    // INT32_MIN has no positive counterpart, so code that negates the count would overflow on it.
    for (const int32_t Decimals : {-1, INT32_MIN})
        EXPECT_EQ(FloatToStrDec(Decimals, false, false, 2.5), "3") << Decimals;
}

TEST(FloatToStrDec, NotANumberIsNamedNotCrashed) {
    EXPECT_EQ(FloatToStrDec(2, true, false, std::numeric_limits<double>::quiet_NaN()), "NAN");
}

// -------------------------------------------------------------- StrToFloatSafe

struct ParseCase {
    const char* Text;
    double Expected; // held exactly in a double
};

void PrintTo(const ParseCase& C, std::ostream* Os) {
    *Os << '"' << C.Text << '"';
}

class StrToFloatSafeTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StrToFloatSafeTable, ParsesToTheExpectedValue) {
    const ParseCase& C = GetParam();
    // An exact comparison: a value such as 0.1, which no double holds, would fail here and has its
    // own test below. -0.0 equals 0.0, so this table cannot see the sign of a zero.
    EXPECT_EQ(StrToFloatSafe(C.Text), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(Numbers, StrToFloatSafeTable,
                         ::testing::Values(ParseCase{"2,5", 2.5}, ParseCase{"2.5", 2.5},
                                           ParseCase{"+5.00", 5.0}, ParseCase{"-3.00", -3.0},
                                           ParseCase{"  1 ,5  ", 1.5},
                                           ParseCase{" - 2 . 25 ", -2.25}, ParseCase{"100", 100.0},
                                           ParseCase{".5", 0.5}, ParseCase{"5.", 5.0},
                                           ParseCase{"1e3", 1000.0}, ParseCase{"2,5E-1", 0.25},
                                           ParseCase{"-1.5e+2", -150.0}));

// Unreadable text gives 0 instead of an error, so a caller cannot tell "abc" from "0" by the
// result. Comma and point count as the same separator: 1.234,5 has two of them and is no number. A
// number followed by other characters is refused whole, 12abc does not become 12.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, StrToFloatSafeTable,
    ::testing::Values(ParseCase{"", 0}, ParseCase{"   ", 0}, ParseCase{"-", 0}, ParseCase{"+", 0},
                      ParseCase{"abc", 0}, ParseCase{"12abc", 0}, ParseCase{"1.234,5", 0},
                      ParseCase{"1.2.3", 0}, ParseCase{"1,2,3", 0}, ParseCase{"3-", 0},
                      ParseCase{"+-3", 0}, ParseCase{"--3", 0}, ParseCase{"1e", 0},
                      ParseCase{"1e+", 0}, ParseCase{"e5", 0}, ParseCase{".", 0},
                      ParseCase{"inf", 0}, ParseCase{"-INF", 0}, ParseCase{"infinity", 0},
                      ParseCase{"nan", 0}, ParseCase{"NaN", 0}, ParseCase{"0x10", 0},
                      ParseCase{"0x1p3", 0}, ParseCase{"\t1", 0}, ParseCase{"1\n", 0},
                      ParseCase{"1e99999", 0}));

TEST(StrToFloatSafe, NegativeZeroKeepsItsSign) {
    const TExtended V = StrToFloatSafe("-0.00");
    EXPECT_EQ(V, 0.0);
    EXPECT_TRUE(V.SignBit());
}

// The extended results below are the x87's, as its encoding: sign and
// exponent, significand.
void ExpectBits(const TExtended& V, uint16_t SignExponent, uint64_t Significand) {
    EXPECT_EQ(V.SignExponent(), SignExponent);
    EXPECT_EQ(V.Significand(), Significand);
}

TEST(StrToFloatSafe, BeyondTheDoubleRangeIsReturnedUnchanged) {
    // The exponent field can be checked by hand: 0x452F is 17711, less the bias 16383 gives 1328,
    // and 1e400 lies between 2^1328 and 2^1329.
    const TExtended V = StrToFloatSafe("1e400");
    ExpectBits(V, 0x452F, 0xDA763FC8CB9FF9E6);
    EXPECT_GT(V, DBL_MAX);
    ExpectBits(StrToFloatSafe("-1,5e4000"), 0xF3E7, 0x9D4BE25AFEC02949);
    // Just beyond the double range: a 64-bit long double makes it infinite.
    ExpectBits(StrToFloatSafe("1e309"), 0x4401, 0xB201833B35D63F73);
}

TEST(StrToFloatSafe, BeyondTheExtendedRangeIsNoNumber) {
    EXPECT_EQ(StrToFloatSafe("1.2e4932"), 0.0);
    EXPECT_EQ(StrToFloatSafe("-1e-5000"), 0.0);
    // The minus is dropped with the number: the failure value is plus zero, unlike the minus zero
    // read from "-0.00".
    EXPECT_FALSE(StrToFloatSafe("-1e-5000").SignBit());
    // Below the normal range only what is held exactly is a number.
    EXPECT_EQ(StrToFloatSafe("1e-4940"), 0.0);
    ExpectBits(StrToFloatSafe("3.3621031431120935063e-4932"), 0x0001, 0x8000000000000000);
    EXPECT_EQ(StrToFloatSafe("3.362103143112093506e-4932"), 0.0);
}

TEST(StrToFloatSafe, ParsesWithExtendedPrecision) {
    // 0.1 held in 64 significant bits differs from the double 0.1.
    ExpectBits(StrToFloatSafe("0.1"), 0x3FFB, 0xCCCCCCCCCCCCCCCD);
    EXPECT_NE(StrToFloatSafe("0.1"), 0.1);
    // Correctly rounded to 64 bits, where 113 bits or a pair of doubles round
    // the last bit otherwise.
    ExpectBits(StrToFloatSafe("3.72665546832e4"), 0x400E, 0x91928DFFB7DBA400);
}

TEST(StrToFloatSafe, FormattedTextReadsBackAsItsValue) {
    for (const double X : {0.0, 0.25, -0.25, 5.25, -100.0, 100.5, 19.75})
        EXPECT_EQ(static_cast<double>(StrToFloatSafe(FloatToStrDec(2, true, false, X))), X) << X;
}

// ---------------------------------------------------------------- RemoveBlanks

TEST(RemoveBlanks, RemovesOnlyCharacter32) {
    EXPECT_EQ(RemoveBlanks(" 1 , 5 "), "1,5");
    EXPECT_EQ(RemoveBlanks("\t1\n"), "\t1\n");
    EXPECT_EQ(RemoveBlanks(""), "");
    EXPECT_EQ(RemoveBlanks("    "), "");
}

// -------------------------------------------------------------------- GetToken

struct TokenCase {
    const char* Text;
    // Stands for the separator as a whole. Taken as a set of characters, "<>" would make b the
    // third piece of a<>b<>c instead of c.
    const char* Sep;
    // Counts from 1; 0 and negative numbers give an empty text.
    int32_t N;
    const char* Expected;
};

void PrintTo(const TokenCase& C, std::ostream* Os) {
    *Os << "(\"" << C.Text << "\", \"" << C.Sep << "\", " << C.N << ")";
}

class GetTokenTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(GetTokenTable, ReturnsThePiece) {
    const TokenCase& C = GetParam();
    EXPECT_EQ(GetToken(C.Text, C.Sep, C.N), C.Expected);
}

// An empty piece and a missing one look the same: "2." and "2" both give "" for piece 2.
// Separators side by side enclose an empty piece, so b is the third piece of a..b. An empty
// separator splits nothing and leaves the whole text as piece 1.
INSTANTIATE_TEST_SUITE_P(
    Pieces, GetTokenTable,
    ::testing::Values(TokenCase{"2.5", ".", 2, "5"}, TokenCase{"2.", ".", 2, ""},
                      TokenCase{"2", ".", 2, ""}, TokenCase{"12.50", ".", 1, "12"},
                      TokenCase{".5", ".", 1, ""}, TokenCase{".5", ".", 2, "5"},
                      TokenCase{"2.5", ".", 0, ""}, TokenCase{"2.5", ".", -1, ""},
                      TokenCase{"a..b", ".", 2, ""}, TokenCase{"a..b", ".", 3, "b"},
                      TokenCase{"a<>b<>c", "<>", 3, "c"}, TokenCase{"", ".", 1, ""},
                      TokenCase{"abc", "", 1, "abc"}, TokenCase{"abc", "", 2, ""}));

TEST(GetToken, FindsSeparatorsFarIntoLongTexts) {
    const std::string Long = std::string(1000, '1') + "." + "25";
    EXPECT_EQ(GetToken(Long, ".", 2), "25");
    EXPECT_EQ(GetToken(Long, ".", 1), std::string(1000, '1'));
}

} // namespace
