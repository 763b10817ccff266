// SPDX-License-Identifier: MIT
// What the summary names as wrong with a definition, and the count of
// covered prescriptions beyond the chart against a walk over every row.
#include "DefinitionProblems.h"

#include "StartValues.h"
#include "TestCharts.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

// Hands out a fresh model by value, so a test may edit it freely. The extents are calculated last,
// for the notation asked for.
TCylinderwirkung StartModel(bool Plus = true) {
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetPlusCylinder(Plus);
    M.CalcExtents();
    return M;
}

// Expected is compared as a whole list, so the order of the lines counts; an empty list means that
// nothing is reported.
struct TModelCase {
    const char* Name;
    std::function<void(TCylinderwirkung&)> Change; // on the start values
    TLines Expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TModelCase. Without it a failure would print the bytes of the struct.
void PrintTo(const TModelCase& C, std::ostream* Os) {
    *Os << C.Name;
}
// Becomes part of the test's name, so each Name must be unique within the suite and made of
// letters and digits.
std::string CaseName(const ::testing::TestParamInfo<TModelCase>& Info) {
    return Info.param.Name;
}

class InvertedLimitsTest : public ::testing::TestWithParam<TModelCase> {};

// The extents are calculated again after the change, as the model would otherwise still carry
// those of the start values.
TEST_P(InvertedLimitsTest, NamesEachInvertedPairOfAnEnabledRange) {
    TCylinderwirkung M = StartModel();
    GetParam().Change(M);
    M.CalcExtents();
    EXPECT_EQ(InvertedLimits(M), GetParam().Expected);
}

// Limits that are equal are not inverted: range 1 from 5 to 5 is reported nowhere, while range 2
// from 3 to 2 is.
INSTANTIATE_TEST_SUITE_P(
    DefinitionProblems, InvertedLimitsTest,
    ::testing::Values(TModelCase{"StartValues", [](TCylinderwirkung&) {}, {}},
                      TModelCase{"EqualLimits", [](TCylinderwirkung& M) { M.SetSphVon(1, 5); }, {}},
                      TModelCase{"Sphere",
                                 [](TCylinderwirkung& M) { M.SetSphVon(2, 3); },
                                 {"Lieferbereich 2: Sph von ist größer als Sph bis"}},
                      TModelCase{"Cylinder",
                                 [](TCylinderwirkung& M) { M.SetCylVon(1, 2.25); },
                                 {"Lieferbereich 1: Zyl von ist größer als Zyl bis"}},
                      // The cylinder limits compare by their magnitudes.
                      TModelCase{"CylinderInMinusNotation",
                                 [](TCylinderwirkung& M) {
                                     M.SetPlusCylinder(false);
                                     // By magnitude 2.5 exceeds the upper limit's 2. A comparison
                                     // with the sign would see -2.5 as the smaller number and
                                     // report nothing.
                                     M.SetCylVon(3, -2.5);
                                 },
                                 {"Lieferbereich 3: Zyl von ist größer als Zyl bis"}},
                      TModelCase{"BothOfTwoRanges",
                                 [](TCylinderwirkung& M) {
                                     // Three edits give three lines, 6 over 5, 3 over 2 and -3
                                     // over -4, ordered by range and within a range sphere before
                                     // cylinder.
                                     M.SetSphVon(1, 6);
                                     M.SetCylVon(1, 3);
                                     M.SetSphBis(3, -4);
                                 },
                                 {"Lieferbereich 1: Sph von ist größer als Sph bis",
                                  "Lieferbereich 1: Zyl von ist größer als Zyl bis",
                                  "Lieferbereich 3: Sph von ist größer als Sph bis"}},
                      TModelCase{"RangeOff",
                                 [](TCylinderwirkung& M) {
                                     // The same inversion as in the case "Sphere", now silent
                                     // because the range is off.
                                     M.SetSphVon(2, 3);
                                     M.SetVerwenden(2, false);
                                 },
                                 {}}),
    CaseName);

// A field is given by its label, its value, the lowest and highest value allowed and the number of
// decimals. The decimals apply to the limits as well: "25.00" goes with "0.00 bis 20.00", and "-5"
// with "0 bis 100".
TEST(DefinitionProblems, NamesEachValueOutsideItsFieldWithTheFieldsDecimals) {
    const std::vector<TFieldValue> Fields{
        {"Lieferbereich 1: Zyl bis", 25, 0, 20, 2},
        {"Lieferbereich 1: Zyl von", 20, 0, 20, 2}, // a limit itself is inside
        {"Lieferbereich 2: Zyl-Wirk von", -5, 0, 100, 0},
        {"Testwert: Sph", -100.25, -100, 100, 2},
    };
    EXPECT_EQ(ValuesOutsideTheirFields(Fields),
              (TLines{"Lieferbereich 1: Zyl bis 25.00 liegt außerhalb von 0.00 bis 20.00",
                      "Lieferbereich 2: Zyl-Wirk von -5 liegt außerhalb von 0 bis 100",
                      "Testwert: Sph -100.25 liegt außerhalb von -100.00 bis 100.00"}));
}

// Every covered row of every column beyond the chart, one by one, as far
// out as any range of these charts reaches.
int64_t CoveredBeyondByWalking(const TCylinderwirkung& M) {
    // 1600 rows of a quarter each, which is 400 in sphere above the chart and as much below it.
    constexpr int64_t kReach = 4 * 400;
    int64_t Count = 0;
    // Beyond means above the top row or below the bottom one in the chart's own columns; columns
    // further out are not walked. Rows have negative numbers above the chart, and the rows inside
    // it are skipped.
    for (int64_t K = 0; K < M.GetColumnCount(); ++K)
        for (int64_t J = -kReach; J < M.GetRowCount() + kReach; ++J)
            if ((J < 0 || J >= M.GetRowCount()) &&
                M.GetCoverage(M.GetRowSph(J), M.GetColumnCyl(K)).Covering > 0)
                ++Count;
    return Count;
}

// Charts from the shared list are compared with the walk, then one chart is worked out by hand, so
// that an error common to both counts would still show.
TEST(DefinitionProblems, CountsTheCoveredPrescriptionsBeyondTheChart) {
    for (const TTestChart& Chart : TestCharts()) {
        SCOPED_TRACE(Chart.Name);
        TCylinderwirkung M;
        Chart.Set(M);
        M.CalcExtents();
        EXPECT_EQ(CoveredBeyondTheChart(M), CoveredBeyondByWalking(M));
    }
    // In plus notation every covered prescription lies in the chart; in
    // minus notation, with no cylinder effect on its upper test and up to
    // Zyl 3.00, range 1 reaches up to 5.00 plus the cylinder: 7.00 at Zyl
    // 2.00, 7.00 to 7.25 at Zyl 2.25, and so on, above the top row 6.75.
    EXPECT_EQ(CoveredBeyondTheChart(StartModel()), 0);
    // Without the cylinder effect the upper test holds up to a tested sphere of 5.00, and the
    // square's own sphere is that plus the cylinder. At Zyl 3.00 this gives 7.00 to 8.00, five
    // rows above the chart, the last term of the sum below.
    TCylinderwirkung Minus = StartModel(false);
    Minus.SetCylWirkBis(1, 0);
    Minus.SetCylBis(1, 3);
    Minus.CalcExtents();
    EXPECT_EQ(CoveredBeyondTheChart(Minus), 1 + 2 + 3 + 4 + 5);
    EXPECT_EQ(CoveredBeyondTheChart(Minus), CoveredBeyondByWalking(Minus));
    EXPECT_EQ(BeyondTheChart(Minus), TLines{"15 Felder außerhalb des Diagramms"});
    // Back at Zyl 2.00 a single square, 7.00, is left above the top, which brings out the singular
    // "1 Feld".
    Minus.SetCylBis(1, 2);
    Minus.CalcExtents();
    EXPECT_EQ(BeyondTheChart(Minus), TLines{"1 Feld außerhalb des Diagramms"});
    // Nothing outside gives an empty list and not a line with 0.
    EXPECT_EQ(BeyondTheChart(StartModel()), TLines{});
}

// Ranges beyond the chart on both sides: a percentage above 100 takes the
// lower test below the bottom row, and one that covers only rows above the
// chart's top in the far columns still counts.
TEST(DefinitionProblems, CountsRowsBelowTheChartAndRangesWhollyAboveIt) {
    // At a tested cylinder of 2.00 the 300 % let range 2 reach down to a sphere of -8.00, since -8
    // + 3 × 2 = -2, its lower limit.
    TCylinderwirkung M;
    SetRange(M, 1, {8, 9, 0, 4, 0, 0});
    SetRange(M, 2, {-2, 0, 0, 2, 300, 100});
    M.SetPlusCylinder(false);
    M.CalcExtents();
    const int64_t Walked = CoveredBeyondByWalking(M);
    // Keeps the comparison from passing with 0 on both sides.
    EXPECT_GT(Walked, 0);
    EXPECT_EQ(CoveredBeyondTheChart(M), Walked);
    // The same ranges in the other notation; the extents must be calculated anew before the two
    // counts are compared.
    M.SetPlusCylinder(true);
    M.CalcExtents();
    EXPECT_EQ(CoveredBeyondTheChart(M), CoveredBeyondByWalking(M));
}

// Plus selects the notation of the start model. Expected is empty when a square is framed, and
// otherwise holds one line with the reason or both reasons.
struct TTestValueCase {
    const char* Name;
    bool Plus;
    double Sph;
    double Cyl;
    TLines Expected;
};
void PrintTo(const TTestValueCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class UnframedTestValueTest : public ::testing::TestWithParam<TTestValueCase> {};

// The test value is set after the extents are calculated, so it meets the chart of the start
// values.
TEST_P(UnframedTestValueTest, SaysWhyNoSquareIsFramed) {
    const TTestValueCase& C = GetParam();
    TCylinderwirkung M = StartModel(C.Plus);
    M.SetTestSph(C.Sph);
    M.SetTestCyl(C.Cyl);
    EXPECT_EQ(UnframedTestValue(M), C.Expected);
}

// The chart runs from 6.75 down to -6.00 and has cylinders up to 3.00, so 6.75 / 3.00 is its last
// corner inside while 7.00 and 3.25 are one step out. In minus notation the columns run to -3.00,
// which leaves Zyl 1.00 without one. The value -7.10 is named for both reasons at once. A sphere
// of 1e15 is a whole number and so counts as outside only.
INSTANTIATE_TEST_SUITE_P(
    DefinitionProblems, UnframedTestValueTest,
    ::testing::Values(
        TTestValueCase{"Framed", true, 0, 0, {}},
        TTestValueCase{"FramedAtTheTopRightCorner", true, 6.75, 3, {}},
        TTestValueCase{"FramedInMinusNotation", false, 2, -2, {}},
        TTestValueCase{"OffTheGrid",
                       true,
                       1.1,
                       0,
                       {"Testwert Sph 1.10 / Zyl 0.00 rahmt kein Feld: nicht im Viertelraster"}},
        TTestValueCase{"CylinderOffTheGrid",
                       true,
                       1,
                       0.3,
                       {"Testwert Sph 1.00 / Zyl 0.30 rahmt kein Feld: nicht im Viertelraster"}},
        TTestValueCase{"AboveTheTop",
                       true,
                       7,
                       0,
                       {"Testwert Sph 7.00 / Zyl 0.00 rahmt kein Feld: außerhalb des Diagramms"}},
        TTestValueCase{"BeyondTheLastColumn",
                       true,
                       0,
                       3.25,
                       {"Testwert Sph 0.00 / Zyl 3.25 rahmt kein Feld: außerhalb des Diagramms"}},
        TTestValueCase{"PlusCylinderInMinusNotation",
                       false,
                       0,
                       1,
                       {"Testwert Sph 0.00 / Zyl 1.00 rahmt kein Feld: außerhalb des Diagramms"}},
        TTestValueCase{"OffTheGridAndOutside",
                       true,
                       -7.1,
                       0,
                       {"Testwert Sph -7.10 / Zyl 0.00 rahmt kein Feld: nicht im Viertelraster "
                        "und außerhalb des Diagramms"}},
        // Too far for any row or column to be near it.
        TTestValueCase{"Far",
                       true,
                       1e15,
                       0,
                       {"Testwert Sph 1000000000000000.00 / Zyl 0.00 rahmt kein Feld: außerhalb "
                        "des Diagramms"}}),
    [](const ::testing::TestParamInfo<TTestValueCase>& Info) {
        return std::string(Info.param.Name);
    });

} // namespace
