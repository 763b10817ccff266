// SPDX-License-Identifier: MIT
#include "cylinderwirkungTypes.h"

#include "ChartGeometry.h"
#include "ChartOracle.h"
#include "Dtools1.h"
#include "StartValues.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
using ChartGeometry::kMaxChartHeight;
using ChartGeometry::kMaxChartWidth;

// Casts the model's colour to uint32_t so the tests can compare it with plain hexadecimal numbers.
// 0xFFFFFF is what they expect when no enabled range covers the prescription.
uint32_t Farbe(const TCylinderwirkung& M, double Sph, double Cyl) {
    return static_cast<uint32_t>(M.GetFarbe(Sph, Cyl));
}

// A plain value: the chart's exports paint a copy of it while the window goes on.
static_assert(!std::is_polymorphic_v<TCylinderwirkung>);

// ----------------------------------------------------------------- creation

TEST(Model, StartsAllZeroInPlusNotation) {
    const TCylinderwirkung M;
    EXPECT_TRUE(M.GetPlusCylinder());
    for (int32_t I = 1; I <= kRangeCount; ++I) {
        EXPECT_EQ(M.GetSphVon(I), 0);
        EXPECT_EQ(M.GetSphBis(I), 0);
        EXPECT_EQ(M.GetCylVon(I), 0);
        EXPECT_EQ(M.GetCylBis(I), 0);
        EXPECT_EQ(M.GetCylWirkVon(I), 0);
        EXPECT_EQ(M.GetCylWirkBis(I), 0);
        EXPECT_FALSE(M.GetVerwenden(I));
    }
    // A fresh model reports extents of 0, while CalcExtents on the same zero ranges gives -1, 1
    // and 2 (case AllZero below), so construction alone does not compute them.
    EXPECT_EQ(M.GetMinSph(), 0);
    EXPECT_EQ(M.GetMaxSph(), 0);
    EXPECT_EQ(M.GetMaxCyl(), 0);
    EXPECT_EQ(M.GetTestSph(), 0);
    EXPECT_EQ(M.GetTestCyl(), 0);
    // The count includes both ends: 0 - 0 + 1 = 1.
    EXPECT_EQ(M.GetSphGroupCount(), 1);
    EXPECT_EQ(Farbe(M, 0, 0), 0xFFFFFFu) << "no range is enabled";
}

TEST(Model, StoresWhatTheSettersGet) {
    TCylinderwirkung M;
    // The values all differ, so a setter that wrote into a neighbouring field would show up in the
    // checks below.
    SetRange(M, 4, {-1.25, 3.5, 0.75, 1.5, 33, 67});
    M.SetTestSph(-2.25);
    M.SetTestCyl(0.5);
    EXPECT_EQ(M.GetSphVon(4), -1.25);
    EXPECT_EQ(M.GetSphBis(4), 3.5);
    EXPECT_EQ(M.GetCylVon(4), 0.75);
    EXPECT_EQ(M.GetCylBis(4), 1.5);
    EXPECT_EQ(M.GetCylWirkVon(4), 33);
    EXPECT_EQ(M.GetCylWirkBis(4), 67);
    EXPECT_TRUE(M.GetVerwenden(4));
    EXPECT_EQ(M.GetTestSph(), -2.25);
    EXPECT_EQ(M.GetTestCyl(), 0.5);
    EXPECT_EQ(M.GetSphVon(3), 0) << "other ranges untouched";
}

// ------------------------------------------------------------ range indices

TEST(Model, RangeIndexOutsideOneToFiveThrows) {
    TCylinderwirkung M;
    // Wraps each call as a function of the index alone, so one loop can feed the same bad and good
    // indices to them all. The lambdas hold M by reference and share its state, which is looked at
    // after the loop.
    const std::vector<std::pair<const char*, std::function<void(int32_t)>>> Operations = {
        {"SetSphVon", [&](int32_t I) { M.SetSphVon(I, 1); }},
        {"SetSphBis", [&](int32_t I) { M.SetSphBis(I, 1); }},
        {"SetCylVon", [&](int32_t I) { M.SetCylVon(I, 1); }},
        {"SetCylBis", [&](int32_t I) { M.SetCylBis(I, 1); }},
        {"SetCylWirkVon", [&](int32_t I) { M.SetCylWirkVon(I, 1); }},
        {"SetCylWirkBis", [&](int32_t I) { M.SetCylWirkBis(I, 1); }},
        {"SetVerwenden", [&](int32_t I) { M.SetVerwenden(I, true); }},
        {"GetSphVon", [&](int32_t I) { static_cast<void>(M.GetSphVon(I)); }},
        {"GetSphBis", [&](int32_t I) { static_cast<void>(M.GetSphBis(I)); }},
        {"GetCylVon", [&](int32_t I) { static_cast<void>(M.GetCylVon(I)); }},
        {"GetCylBis", [&](int32_t I) { static_cast<void>(M.GetCylBis(I)); }},
        {"GetCylWirkVon", [&](int32_t I) { static_cast<void>(M.GetCylWirkVon(I)); }},
        {"GetCylWirkBis", [&](int32_t I) { static_cast<void>(M.GetCylWirkBis(I)); }},
        {"GetVerwenden", [&](int32_t I) { static_cast<void>(M.GetVerwenden(I)); }},
    };
    for (const auto& [Name, Call] : Operations) {
        // 0 and 6 catch a bound that is off by one. The int32_t extremes catch index arithmetic
        // done before the check: kIntMin - 1 would already overflow.
        for (const int32_t Bad : {0, kRangeCount + 1, -1, kIntMin, kIntMax})
            EXPECT_THROW(Call(Bad), std::out_of_range) << Name << "(" << Bad << ")";
        // The valid ends must pass as well. Their setters really write, which leaves range 1 with
        // a lower sphere of 1 for the check after the loop.
        for (const int32_t Good : {1, kRangeCount})
            EXPECT_NO_THROW(Call(Good)) << Name << "(" << Good << ")";
    }
    // A refused call changes nothing.
    EXPECT_EQ(M.GetSphVon(1), 1);
    // Index 2 is not among the indices tried, so a value other than 0 would mean a call had
    // strayed into it.
    EXPECT_EQ(M.GetSphVon(2), 0);
}

// ------------------------------------------------------------------ notation

TEST(Model, CylinderLimitsCarryTheSignOfTheNotation) {
    TCylinderwirkung M;
    M.SetCylVon(1, 0.5);
    M.SetCylBis(1, -2); // a minus sign typed in plus notation is dropped
    EXPECT_EQ(M.GetCylVon(1), 0.5);
    EXPECT_EQ(M.GetCylBis(1), 2);

    // Switching the notation changes the sign of limits already stored, not just of later input:
    // 0.5 and 2 now read -0.5 and -2.
    M.SetPlusCylinder(false);
    EXPECT_FALSE(M.GetPlusCylinder());
    EXPECT_EQ(M.GetCylVon(1), -0.5);
    EXPECT_EQ(M.GetCylBis(1), -2);
    EXPECT_TRUE(std::signbit(M.GetCylVon(5))) << "zero becomes negative zero";
    // The reverse of the plus case: a positive entry takes the minus sign, so a caller may pass
    // plain magnitudes in either notation.
    M.SetCylBis(2, 1.5);
    EXPECT_EQ(M.GetCylBis(2), -1.5);

    M.SetPlusCylinder(true);
    EXPECT_EQ(M.GetCylVon(1), 0.5);
    EXPECT_EQ(M.GetCylBis(2), 1.5);
    // Needs signbit, because -0.0 == 0.0 holds and a plain comparison would miss a leftover sign.
    EXPECT_FALSE(std::signbit(M.GetCylVon(5)));
}

TEST(Model, NotationDoesNotChangeAnyColour) {
    TCylinderwirkung M;
    SetStartValues(M);
    // Adds what the start values lack: a lower cylinder limit above 0 and an effect of 50 %, in a
    // range that outranks the other three.
    SetRange(M, 4, {-1, 1, 0.5, 1.75, 50, 50});
    std::vector<uint32_t> Plus;
    // Steps of 0.25 are exact in binary, so both passes visit the same 57 spheres times 25
    // cylinders, 1425 prescriptions, in the same order. K relies on that to pair each colour with
    // its earlier one.
    for (double S = -7; S <= 7; S += 0.25)
        for (double C = -3; C <= 3; C += 0.25)
            Plus.push_back(Farbe(M, S, C));
    M.SetPlusCylinder(false);
    size_t K = 0;
    for (double S = -7; S <= 7; S += 0.25)
        for (double C = -3; C <= 3; C += 0.25)
            EXPECT_EQ(Farbe(M, S, C), Plus[K++]) << S << "/" << C;
}

// ---------------------------------------------------------------- extents

struct ExtentsCase {
    const char* Name;
    std::vector<TRange> Ranges; // ranges 1, 2, ... in order
    double MinSph;
    double MaxSph;
    double MaxCyl;
    int32_t SphGroups;
    int32_t CylGroups; // column 0 one of them
    // Stands last with a default so that rows in plus notation can leave it out.
    bool Plus = true;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failure would show the parameter as raw bytes.
void PrintTo(const ExtentsCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class Extents : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(Extents, FollowTheRangesInWholeDioptres) {
    const ExtentsCase& C = GetParam();
    TCylinderwirkung M;
    M.SetPlusCylinder(C.Plus);
    for (size_t I = 0; I < C.Ranges.size(); ++I)
        SetRange(M, int32_t(I + 1), C.Ranges[I], I % 2 == 0); // disabled ones count too
    M.CalcExtents();
    EXPECT_EQ(M.GetMinSph(), C.MinSph);
    EXPECT_EQ(M.GetMaxSph(), C.MaxSph);
    EXPECT_EQ(M.GetMaxCyl(), C.MaxCyl);
    EXPECT_EQ(M.GetSphGroupCount(), C.SphGroups);
    EXPECT_EQ(M.GetChartWidth(), WidthOfGroups(C.CylGroups));
    EXPECT_EQ(M.GetChartHeight(), HeightOfGroups(C.SphGroups));
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(
    Table, Extents,
    ::testing::Values(
        ExtentsCase{"AllZero", {}, -1, 1, 2, 3, 3},
        ExtentsCase{"StartValues",
                    {{2, 5, 0, 2, 100, 100}, {0, 2, 0, 2, 100, 100}, {-3, -0.0, 0, 2, 0, 100}},
                    -6,
                    6,
                    3,
                    13,
                    4},
        ExtentsCase{"EveryUpperSphereNegative",
                    {{-4, -1, 0, 0.5, 0, 0}, {-8, -2.5, 0, 1, 0, 0}},
                    -10,
                    1,
                    2,
                    12,
                    3},
        // -2.25 - 2.5 truncates toward zero to -4, so the chart reaches -5.
        ExtentsCase{"TruncatesTowardZero", {{-2.25, 3.5, 0, 2.5, 0, 0}}, -5, 4, 3, 10, 4},
        ExtentsCase{"LowerCylinderAloneWidens", {{0, 0, 4.5, 1, 0, 0}}, -2, 1, 5, 4, 6},
        ExtentsCase{
            "MinusNotationUsesMagnitudes", {{1, 2, 0.25, 3.25, 0, 0}}, -3, 3, 4, 7, 5, false},
        ExtentsCase{
            "DisabledRangeWidens", {{0, 1, 0, 1, 0, 0}, {-20, 30, 0, 7, 0, 0}}, -28, 31, 8, 60, 9},
        ExtentsCase{"FieldLimits", {{-100, 100, 0, 20, 0, 0}}, -121, 101, 21, 223, 22},
        ExtentsCase{"OneBeyondIsClamped", {{-101, 100.5, 0, 20, 0, 0}}, -121, 101, 21, 223, 22},
        ExtentsCase{
            "HugeLimitsAreClamped", {{-1e300, 1e300, 1e300, 1e300, 0, 0}}, -121, 101, 21, 223, 22},
        ExtentsCase{"NegativeHugeLimitsAreClamped",
                    {{-1e300, -1e300, -1e300, -1e300, 0, 0}},
                    -121,
                    1,
                    21,
                    123,
                    22},
        ExtentsCase{"InfinitiesAreClamped",
                    {{-kInf, kInf, kInf, 3, 0, 0}, {kInf, -kInf, 0, kInf, 0, 0}},
                    -121,
                    101,
                    21,
                    223,
                    22},
        ExtentsCase{"NaNIsNeverAnExtent", {{kNaN, kNaN, kNaN, kNaN, 0, 0}}, -1, 1, 2, 3, 3},
        ExtentsCase{
            "JustInsideTheBoundsStays", {{-99.75, 99.75, 0, 20.75, 0, 0}}, -121, 100, 21, 222, 22}),
    [](const auto& Info) { return std::string(Info.param.Name); });
// clang-format on

// The setters keep any value; what the chart counts of it stays within the
// largest chart, NaN counting as 0.
TEST(Model, ExtentSettersAreBoundedToTheLargestChart) {
    const struct {
        double MinSph, MaxSph, MaxCyl;
        int32_t SphGroups, CylGroups;
    } Cases[] = {
        {-1e300, 1e300, 1e300, 223, 22},
        {-kInf, kInf, kInf, 223, 22},
        {kNaN, kNaN, kNaN, 1, 1},
        {-2.9, kNaN, 2, 3, 3}, // -2.9 counts as -2
        // Upside down: no sphere group, and cylinder 0 alone.
        {1e300, -1e300, -kInf, 0, 1},
        {kInf, -kInf, -1e300, 0, 1},
    };
    const auto Kept = [](double Got, double Set) {
        return Got == Set || (std::isnan(Got) && std::isnan(Set));
    };
    for (const auto& C : Cases) {
        TCylinderwirkung M;
        M.SetMinSph(C.MinSph);
        M.SetMaxSph(C.MaxSph);
        M.SetMaxCyl(C.MaxCyl);
        const std::string Where = std::to_string(C.MinSph) + ".." + std::to_string(C.MaxSph) + "/" +
                                  std::to_string(C.MaxCyl);
        EXPECT_TRUE(Kept(M.GetMinSph(), C.MinSph)) << Where;
        EXPECT_TRUE(Kept(M.GetMaxSph(), C.MaxSph)) << Where;
        EXPECT_TRUE(Kept(M.GetMaxCyl(), C.MaxCyl)) << Where;
        EXPECT_EQ(M.GetSphGroupCount(), C.SphGroups) << Where;
        EXPECT_EQ(M.GetChartWidth(), WidthOfGroups(C.CylGroups)) << Where;
        EXPECT_EQ(M.GetChartHeight(), HeightOfGroups(C.SphGroups)) << Where;
        EXPECT_LE(M.GetChartWidth(), kMaxChartWidth) << Where;
        EXPECT_LE(M.GetChartHeight(), kMaxChartHeight) << Where;
    }
}

TEST(Model, ChartWidthRoundsHalvesToEven) {
    const struct {
        double MaxCyl;
        int32_t CylGroups;
    } Cases[] = {{2, 3}, {1.5, 2}, {2.5, 4}, {2.4, 3}, {2.6, 4}};
    for (const auto& C : Cases) {
        TCylinderwirkung M;
        M.SetMaxCyl(C.MaxCyl);
        EXPECT_EQ(M.GetChartWidth(), WidthOfGroups(C.CylGroups)) << C.MaxCyl;
    }
}

// ----------------------------------------------------------------- colours

struct FarbeCase {
    double Sph;
    double Cyl;
    uint32_t Colour;
    const char* Why;
};

// Prints the prescription with its reason, so a failing row explains itself although its test name
// is just a number.
void PrintTo(const FarbeCase& C, std::ostream* Os) {
    *Os << C.Sph << "/" << C.Cyl << ": " << C.Why;
}

class StartValueColours : public ::testing::TestWithParam<FarbeCase> {};

TEST_P(StartValueColours, AreThoseOfTheCoveringRange) {
    const FarbeCase& C = GetParam();
    TCylinderwirkung M;
    SetStartValues(M);
    EXPECT_EQ(Farbe(M, C.Sph, C.Cyl), C.Colour);
    // Switches the same model over, so the limits already stored change sign and the prescription
    // is tested in the other notation. The colour must survive both changes.
    M.SetPlusCylinder(false);
    EXPECT_EQ(Farbe(M, C.Sph, C.Cyl), C.Colour) << "in minus notation";
}

// The rows probe the limits from both sides. At -1/2 the full effect gives -1 + 2 = 1, inside
// range 2's 0 to 2 but above range 3's -0, so range 2 decides. At -2/2 the sum is 0, which
// compares equal to -0, so both cover it and 3 decides. Names use the index because the reasons
// contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, StartValueColours,
    ::testing::Values(FarbeCase{3, 1, 0x008000, "3 + 1 lies in range 1's 2..5"},
                      FarbeCase{4, -1, 0x008000, "transposes to 3/1"},
                      FarbeCase{0, 0, 0x800080, "ranges 2 and 3 cover it, 3 decides"},
                      FarbeCase{2, 0, 0x000080, "ranges 1 and 2 cover it, 2 decides"},
                      FarbeCase{5, 0, 0x008000, "upper limit included"},
                      FarbeCase{5.25, 0, 0xFFFFFF, "above every range"},
                      FarbeCase{-3, 0, 0x800080, "lower limit included"},
                      FarbeCase{-3.25, 0, 0xFFFFFF, "below every range"},
                      FarbeCase{-1, 2, 0x000080, "range 3 adds 100% up: 1 > -0"},
                      FarbeCase{-2, 2, 0x800080, "range 3: -2 + 2 equals the -0 limit"},
                      FarbeCase{-3.5, 1, 0xFFFFFF, "range 3 adds 0% down: -3.5 < -3"},
                      FarbeCase{3, 2.25, 0xFFFFFF, "cylinder above every range"},
                      FarbeCase{6.75, 0, 0xFFFFFF, "top row of the chart"}),
    [](const auto& Info) { return "Case" + std::to_string(Info.index); });

// The palette as the chart has always shown it, range 1 first.
constexpr std::array<uint32_t, kRangeCount> Colours{0x008000, 0x000080, 0x800080, 0x808000,
                                                    0x0000FF};

TEST(Model, EachRangeHasItsColour) {
    for (int32_t I = 1; I <= kRangeCount; ++I) {
        TCylinderwirkung M;
        SetRange(M, I, {-10, 10, 0, 5, 100, 100});
        // The full effect makes this 1 + 1 = 2, inside -10 to 10. The next check reaches 11 + 1 =
        // 12 and falls outside. The other ranges are still off and cannot add a colour.
        EXPECT_EQ(Farbe(M, 1, 1), Colours[size_t(I - 1)]) << "range " << I;
        EXPECT_EQ(Farbe(M, 11, 1), 0xFFFFFFu) << "range " << I;
    }
}

TEST(Model, HighestEnabledRangeWins) {
    TCylinderwirkung M;
    for (int32_t I = 1; I <= kRangeCount; ++I)
        SetRange(M, I, {-10, 10, 0, 5, 100, 100});
    // Checks first and switches off afterwards, so in each pass Top is the highest range still
    // enabled. When the loop ends none is left, hence the last check for white.
    for (int32_t Top = kRangeCount; Top >= 1; --Top) {
        EXPECT_EQ(Farbe(M, 1, 1), Colours[size_t(Top - 1)]) << "ranges 1.." << Top;
        M.SetVerwenden(Top, false);
    }
    EXPECT_EQ(Farbe(M, 1, 1), 0xFFFFFFu);
}

TEST(Model, DisabledRangeWidensTheChartButColoursNothing) {
    TCylinderwirkung M;
    SetRange(M, 2, {10, 20, 0, 8, 100, 100}, false);
    // The extents take in the range although it is off: 20 + 1 = 21 and 8 + 1 = 9.
    M.CalcExtents();
    EXPECT_EQ(M.GetMaxSph(), 21);
    EXPECT_EQ(M.GetMaxCyl(), 9);
    // Each of these spheres with cylinder 0 lies within the range's limits, so nothing but the
    // switch can keep it white.
    for (double S = 10; S <= 20; S += 0.5)
        EXPECT_EQ(Farbe(M, S, 0), 0xFFFFFFu) << S;
}

// One range: sphere -10..10 (no cylinder effect), cylinder 1..2.
TEST(Model, CylinderLimitsHaveAToleranceOfAThousandth) {
    // 2.0005 lies within 2 + 0.001 and 2.002 does not; below, 0.9995 + 0.001 reaches 1 and 0.998 +
    // 0.001 does not. Transposing moves the sphere by about 2 at most, well inside -10 to 10, so
    // the cylinder alone decides.
    const struct {
        double Cyl;
        uint32_t Colour;
    } Cases[] = {{2.0005, 0x008000},
                 {2.002, 0xFFFFFF},
                 {0.9995, 0x008000},
                 {0.998, 0xFFFFFF},
                 {-2.0005, 0x008000},
                 {-2.002, 0xFFFFFF},
                 // 0.999 + 0.001 in extended precision stays below 1; a double
                 // sum would reach it.
                 {0.999, 0xFFFFFF}};
    for (const bool Plus : {true, false}) {
        TCylinderwirkung M;
        // Comes before SetRange so that the second pass stores the limits 1 and 2 as -1 and -2;
        // the tolerance then has to work on the negative side too.
        M.SetPlusCylinder(Plus);
        SetRange(M, 1, {-10, 10, 1, 2, 0, 0});
        for (const auto& C : Cases)
            EXPECT_EQ(Farbe(M, 0, C.Cyl), C.Colour) << C.Cyl << (Plus ? " plus" : " minus");
    }
}

// --------------------------------------------------------------- transposing

TEST(Transpose, TurnsACylinderOfTheOtherSignIntoTheNotation) {
    // 1 + (2^-53 + 2^-78) is summed in extended precision and then kept as a
    // double: it rounds twice and lands on 1, where a double sum gives 1 + 2^-52.
    const double JustAboveHalfAnUlp = std::ldexp(1.0, -53) + std::ldexp(1.0, -78);
    // Only a cylinder of the other sign is turned: it is added to the sphere and negated, so
    // 1.5/-0.75 in plus notation becomes 0.75/0.75. Zero of either sign and NaN pass through
    // unchanged, with Transposed false.
    const struct {
        double Sph, Cyl;
        bool Plus;
        TPrescription Expected;
    } Cases[] = {
        {1.5, 0.75, true, {1.5, 0.75, false}},
        {1.5, -0.75, true, {0.75, 0.75, true}},
        {1.5, 0.75, false, {2.25, -0.75, true}},
        {1.5, -0.75, false, {1.5, -0.75, false}},
        {-2, 0, true, {-2, 0, false}},
        {-2, 0, false, {-2, 0, false}},
        {-2, -0.0, true, {-2, -0.0, false}},
        {-2, -0.0, false, {-2, -0.0, false}},
        {0.25, -0.25, true, {0, 0.25, true}},
        {-0.25, 0.25, false, {0, -0.25, true}},
        {1, JustAboveHalfAnUlp, false, {1, -JustAboveHalfAnUlp, true}},
        {3, kNaN, true, {3, kNaN, false}},
        {3, kNaN, false, {3, kNaN, false}},
    };
    // The same number, NaN as NaN, and the same sign, also of 0.
    const auto Same = [](double A, double B) {
        return (A == B || (std::isnan(A) && std::isnan(B))) && std::signbit(A) == std::signbit(B);
    };
    for (const auto& C : Cases) {
        const TPrescription T = Transpose(C.Sph, C.Cyl, C.Plus);
        const std::string Where =
            std::to_string(C.Sph) + "/" + std::to_string(C.Cyl) + (C.Plus ? " plus" : " minus");
        EXPECT_TRUE(Same(T.Sph, C.Expected.Sph)) << Where << ": " << T.Sph;
        EXPECT_TRUE(Same(T.Cyl, C.Expected.Cyl)) << Where << ": " << T.Cyl;
        EXPECT_EQ(T.Transposed, C.Expected.Transposed) << Where;
    }
}

// The window showed the double sum before it shared the model's extended one:
// for every sphere and cylinder its fields can hold, both are the same double.
TEST(Transpose, ExtendedSumEqualsTheDoubleSumForEveryFieldValue) {
    // Goes through the two-decimal text and back, so each value is the double that parsing a
    // field's text yields. An argument of 10000 covers -100.00 to 100.00, which is 20001 values.
    const auto FieldValues = [](int32_t Hundredths) {
        std::vector<double> Values;
        for (int32_t K = -Hundredths; K <= Hundredths; ++K)
            Values.push_back(double(StrToFloatSafe(TwoDecimalText(K / 100.0))));
        return Values;
    };
    const std::vector<double> Spheres = FieldValues(10000);
    const std::vector<double> Cylinders = FieldValues(2000);
    // Mismatches are counted and asserted once, because there are 20001 * 4001 pairs, about 80
    // million.
    int64_t Differing = 0;
    // Passing Cyl < 0 as the notation asks for the opposite sign each time, so a nonzero cylinder
    // is transposed and the result's sphere is the sum. For cylinder 0 nothing is turned, and Sph
    // + 0 is Sph anyway.
    for (const double Sph : Spheres)
        for (const double Cyl : Cylinders)
            Differing += Transpose(Sph, Cyl, Cyl < 0).Sph != Sph + Cyl;
    EXPECT_EQ(Differing, 0);
}

// Range 1 is exactly sphere 1, cylinders 0..2 with full effect. A cylinder of
// 2^-60 vanishes in a double sum but not in an extended one; the transposed
// sphere 1 - 2^-60 is stored as the double 1 before the sums.
TEST(Model, SumsAreExtendedAndTheTransposedSphereADouble) {
    TCylinderwirkung M;
    SetRange(M, 1, {1, 1, 0, 2, 100, 100});
    // Near 1 a 64-bit significand resolves steps of 2^-63 and a double only steps of 2^-52, so
    // 2^-60 tells the two apart.
    const double Tiny = std::ldexp(1.0, -60);
    EXPECT_EQ(Farbe(M, 1, 0), 0x008000u);
    EXPECT_EQ(Farbe(M, 1, Tiny), 0xFFFFFFu) << "1 + 2^-60 lies above the limit 1";
    // If the transposed sphere were kept as 1 - 2^-60, adding the cylinder back would give exactly
    // 1 and the range would cover it.
    EXPECT_EQ(Farbe(M, 1, -Tiny), 0xFFFFFFu) << "transposed: 1 + 2^-60 again";
}

// 1 - (2^-54 + 2^-80) rounds to 1 - 2^-54 in 64 bits, halfway between two
// doubles, and then to the even one, 1: on the limit, covered. Held in more
// bits the sum lies below the midpoint and becomes the double below 1.
TEST(Model, TransposedSphereRoundsTwiceAtADoubleMidpoint) {
    const double Cyl = -(std::ldexp(1.0, -54) + std::ldexp(1.0, -80));
    EXPECT_EQ(Transpose(1, Cyl, true).Sph, 1.0);
    TCylinderwirkung M;
    // With an effect of 0 % both ways, the sphere tests see the transposed sphere itself. The
    // colour thus shows whether it became 1, on the lower limit, or the double just below.
    SetRange(M, 1, {1, 2, 0, 2, 0, 0});
    EXPECT_EQ(Farbe(M, 1, Cyl), 0x008000u);
}

// The colour, the coverage, a single range's tests and each sphere test alone take a quick look in
// double precision first and compute in extended precision only near a
// limit; they must always agree with the full classification. Prescriptions a few units of the last
// place off each limit, on the grid and off it, for every percentage.
TEST(Model, ColourIsTheClassificationsForEveryPercentageAndNearEveryLimit) {
    // A fixed start value makes the sequence the same in each run, so a failure can be repeated.
    uint64_t State = 0x5EED;
    const auto Next = [&State] {
        // Unsigned arithmetic wraps modulo 2^64 by definition, which this generator depends on.
        // The shift then drops the low bits, whose patterns repeat soonest.
        State = State * 6364136223846793005 + 1442695040888963407;
        return State >> 11;
    };
    // In pairs: the sphere limits of range 1, the sphere limits of range 2 and the cylinder limits
    // of range 2. Which indexes this array, so the order here must match the choice of Share
    // below.
    const double Limits[] = {-1.25, 2.5, 0.75, 4, 0.5, 1.75};
    int64_t Differing = 0;
    for (int32_t Percent = 0; Percent <= 100; ++Percent) {
        TCylinderwirkung M;
        SetRange(M, 1, {Limits[0], Limits[1], 0, 4, Percent, 100 - Percent});
        SetRange(M, 2, {Limits[2], Limits[3], Limits[4], Limits[5], Percent / 2, Percent});
        for (int32_t K = 0; K < 3000; ++K) {
            // Quarter steps from 0 to 4.
            const double OnGrid = double(Next() % 17) * 0.25;
            const double Cyl = K % 2 == 0 ? OnGrid : double(Next() % 4096) / 1024;
            const int32_t Which = K % 6;
            // Takes the percentage that belongs to the chosen limit, as set in the two ranges
            // above. With Percent 25, limit -1.25 and cylinder 2, the sphere on the limit is -1.25
            // - 2 * 0.25 = -1.75.
            const int32_t Share = Which == 0   ? Percent
                                  : Which == 1 ? 100 - Percent
                                  : Which == 2 ? Percent / 2
                                               : Percent;
            // The sphere that puts the effective sphere on a limit, nudged;
            // for the cylinder limits the cylinder itself is nudged.
            const double OnLimit = Limits[Which] - Cyl * (Share / 100.0);
            // Runs from -8 to 8. The remainder is made signed before 8 is subtracted; as an
            // unsigned number, 3 - 8 would wrap to a huge value.
            const double Ulps = double(int64_t(Next() % 17) - 8);
            const double Sph = OnLimit + Ulps * (std::nextafter(OnLimit, kInf) - OnLimit);
            // Steps of 1/1024 are slightly smaller than the tolerance of 0.001, and the half step
            // keeps clear of the limit itself: 0.5/1024 is about 0.0005 and inside, 1.5/1024 about
            // 0.0015 and outside.
            const double TestedCyl =
                Which >= 4 ? Limits[Which] + (Ulps + 0.5) * std::ldexp(1.0, -10) : Cyl;
            // The model is in plus notation, so the negative twin is transposed first and reaches
            // the tests with a different sphere.
            for (const double Signed : {TestedCyl, -TestedCyl}) {
                // Serves as the reference for all the shorter ways compared below.
                const TClassification C = M.Classify(Sph, Signed);
                Differing += M.GetFarbe(Sph, Signed) != TCylinderwirkung::GetRangeColor(C.Deciding);
                Differing += M.GetCoverage(Sph, Signed).Deciding != C.Deciding;
                // Range 3 is off: none of its tests holds.
                for (int32_t I = 1; I <= 3; ++I) {
                    // ClassifyRange numbers the ranges from 1, while the array in the
                    // classification starts at 0.
                    const TRangeTests Alone = M.ClassifyRange(I, Sph, Signed);
                    const TRangeTests& Full = C.Ranges[size_t(I - 1)];
                    Differing +=
                        Alone.SphVonMet != Full.SphVonMet || Alone.SphBisMet != Full.SphBisMet ||
                        Alone.CylVonMet != Full.CylVonMet || Alone.CylBisMet != Full.CylBisMet ||
                        M.SphVonMet(I, Sph, Signed) != Full.SphVonMet ||
                        M.SphBisMet(I, Sph, Signed) != Full.SphBisMet;
                }
            }
        }
    }
    EXPECT_EQ(Differing, 0);
}

// On a limit the quick look cannot tell, and where the double sum is exact it
// may answer for the extended one; not where a part of the sum lies beyond a
// double's exponent range, nor where the product is rounded. Half of the
// smallest cylinder is 2^-1075: nothing as a double, above the limit 0 as an
// extended number; three quarters of 1 + 2^-52 round up to the next double.
TEST(Model, QuickLookOnALimitAgreesWithTheClassificationAtEveryMagnitude) {
    const double Smallest = std::ldexp(1.0, -1074);
    const double AboveOne = 1 + std::ldexp(1.0, -52);
    const struct {
        double Sph, Cyl, Limit;
        int32_t Percent;
    } Cases[] = {
        {0, Smallest, 0, 50},
        {0, std::ldexp(1.0, -1022), std::ldexp(1.0, -1023), 50},
        {std::ldexp(1.0, -600), std::ldexp(1.0, -500), std::ldexp(1.0, -600), 50},
        {1e300, 1e300, 1.5e300, 50},
        {std::ldexp(1.0, 460), std::ldexp(1.0, 450), std::ldexp(1.0, 460), 50},
        {-0.0, 0, 0, 50},
        {2, 0.25, 2.125, 50},
        {0, AboveOne, AboveOne * 0.75, 75},
        {0.5, AboveOne, 0.5 + AboveOne * 0.75, 75},
    };
    for (const auto& C : Cases) {
        TCylinderwirkung M;
        // Equal lower and upper limits make both sphere tests hold only exactly on the limit, so
        // each row tells below, on and above apart. 2 + 0.25 * 50 % = 2.125 meets both, while
        // 2^460 + 2^449 exceeds 2^460 and fails the upper one.
        SetRange(M, 1, {C.Limit, C.Limit, 0, kInf, C.Percent, C.Percent});
        const TRangeTests Alone = M.ClassifyRange(1, C.Sph, C.Cyl);
        const TRangeTests Full = M.Classify(C.Sph, C.Cyl).Ranges[0];
        EXPECT_EQ(Alone.SphVonMet, Full.SphVonMet) << C.Sph << " " << C.Cyl;
        EXPECT_EQ(Alone.SphBisMet, Full.SphBisMet) << C.Sph << " " << C.Cyl;
        EXPECT_EQ(M.SphVonMet(1, C.Sph, C.Cyl), Full.SphVonMet) << C.Sph << " " << C.Cyl;
        EXPECT_EQ(M.SphBisMet(1, C.Sph, C.Cyl), Full.SphBisMet) << C.Sph << " " << C.Cyl;
    }
    TCylinderwirkung M;
    SetRange(M, 1, {0, 0, 0, 2, 50, 50});
    // Agreement alone would also hold if both ways were wrong, so this pins the result itself:
    // half of the smallest cylinder still lies above 0.
    EXPECT_FALSE(M.ClassifyRange(1, 0, Smallest).SphBisMet);
}

TEST(Model, PercentageIsAFractionOfTheCylinder) {
    TCylinderwirkung M;
    SetRange(M, 1, {0, 1, 0, 4, 25, 75});
    // Lower test with 25 %, upper test with 75 %: sphere -0.5 and cylinder 2
    // gives 0 below and 1 above, both on the limits.
    EXPECT_EQ(Farbe(M, -0.5, 2), 0x008000u);
    // The lower test gives -0.75 + 0.5 = -0.25, below the limit 0.
    EXPECT_EQ(Farbe(M, -0.75, 2), 0xFFFFFFu);
    // The upper test gives -0.25 + 1.5 = 1.25, above the limit 1.
    EXPECT_EQ(Farbe(M, -0.25, 2), 0xFFFFFFu);
}

// Which of its four tests each range meets, as "von bis zylVon zylBis";
// range 2 is off, so none of its tests is made.
TEST(Model, ClassifyReportsEveryTestOfEveryEnabledRange) {
    const struct {
        double Sph, Cyl;
        double TestedSph, TestedCyl;
        std::vector<std::string> Met; // of start ranges 1 to 3
        double Range1Wirk;            // range 1's effective sphere, 100 % both ways
        int32_t Deciding;
    } Cases[] = {
        {2, 0, 2, 0, {"1111", "0000", "1011"}, 2, 1},
        {4, -1, 3, 1, {"1111", "0000", "1011"}, 4, 1},
        {-3.5, 1, -3.5, 1, {"0111", "0000", "0111"}, -2.5, 0},
        {0, 2.25, 0, 2.25, {"1110", "0000", "1010"}, 2.25, 0},
        {-1, 0, -1, 0, {"0111", "0000", "1111"}, -1, 3},
    };
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetVerwenden(2, false);
    for (const auto& C : Cases) {
        const TClassification R = M.Classify(C.Sph, C.Cyl);
        EXPECT_EQ(R.Tested.Transposed, C.Cyl < 0) << C.Sph << "/" << C.Cyl;
        EXPECT_EQ(R.Tested.Sph, C.TestedSph);
        EXPECT_EQ(R.Tested.Cyl, C.TestedCyl);
        EXPECT_EQ(R.Ranges[0].SphVonWirk, C.Range1Wirk);
        for (size_t I = 0; I < R.Ranges.size(); ++I) {
            const TRangeTests& T = R.Ranges[I];
            // The start values' further ranges, if any, cover nothing.
            if (I >= C.Met.size()) {
                EXPECT_FALSE(T.Covers()) << C.Sph << "/" << C.Cyl << " range " << I + 1;
                continue;
            }
            const std::string Met{char('0' + T.SphVonMet), char('0' + T.SphBisMet),
                                  char('0' + T.CylVonMet), char('0' + T.CylBisMet)};
            EXPECT_EQ(Met, C.Met[I]) << C.Sph << "/" << C.Cyl << " range " << I + 1;
            EXPECT_EQ(T.Covers(), Met == "1111" && I != 1);
        }
        EXPECT_EQ(R.Deciding, C.Deciding) << C.Sph << "/" << C.Cyl;
        EXPECT_EQ(M.GetFarbe(C.Sph, C.Cyl), TCylinderwirkung::GetRangeColor(C.Deciding));
    }
}

} // namespace

namespace {

// The cylinder tests alone agree with the whole classification's, for any
// sphere, either sign of cylinder and a range switched off.
TEST(Model, CylindersMetAgreesWithTheClassification) {
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetVerwenden(2, false);
    for (const double Cyl : {0.0, -0.0, 0.25, -0.25, 1.99999, 2.0, -2.0, 2.00001, 2.25, 20.0})
        for (const double Sph : {-3.0, 0.0, 4.5})
            for (int32_t I = 1; I <= kRangeCount; ++I) {
                const TRangeTests T = M.ClassifyRange(I, Sph, Cyl);
                EXPECT_EQ(M.CylindersMet(I, Cyl), T.Verwenden && T.CylVonMet && T.CylBisMet)
                    << "range " << I << ", " << Sph << "/" << Cyl;
            }
}

} // namespace
