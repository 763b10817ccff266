// SPDX-License-Identifier: MIT
// The chart's summary against a count of every square by the classification,
// and its text.
#include "ChartSummary.h"

#include "RangeExplanation.h"
#include "SquareCount.h"
#include "StartValues.h"
#include "TestCharts.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace {

// Infinity and NaN serve below both as limits of ranges and as the chart's top sphere.
constexpr double kInf = std::numeric_limits<double>::infinity();
// With a NaN each of <, <=, > and >= is false, so "not below the limit" holds where "at or above
// the limit" does not. The summary has to land on the same side as the count square by square.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The 5 has ranges 1 to 5 listed even where they are off. Overlapping and Squares are appended
// because ExplainChart's text does not state them, and a mismatch in one of them would otherwise
// print two equal texts.
std::string Describe(const TChartSummary& S) {
    return ExplainChart(S, 5) + "\nÜberschneidungen: " + std::to_string(S.Overlapping) +
           ", Felder: " + std::to_string(S.Squares);
}

// Compares whole summaries, so a difference in a single field fails. The failure is not fatal: the
// caller carries on, and its SCOPED_TRACE tells which chart was being compared.
void ExpectCountsAgree(const TCylinderwirkung& M) {
    const TChartSummary Counted = CountEverySquare(M);
    EXPECT_EQ(SummarizeChart(M), Counted) << "summary:\n"
                                          << Describe(SummarizeChart(M)) << "\nsquare by square:\n"
                                          << Describe(Counted);
}

// The numbers can be checked by hand. 13 columns by 52 rows make 676 squares, and 108 + 72 + 81
// decided plus 415 white make 676 again. Range 1 covers 13 spheres in each of 9 columns, 117;
// range 3 covers 13 in the first column down to 5 in the ninth, 81. The 18 overlaps are 9 squares
// shared by ranges 1 and 2 and 9 shared by ranges 2 and 3.
TEST(ChartSummary, StartValuesShowWhatEachRangeDecidesAndCovers) {
    TCylinderwirkung M;
    SetStartValues(M);
    const TChartSummary S = SummarizeChart(M);
    EXPECT_EQ(S.Squares, 676);
    EXPECT_EQ(S.White, 415);
    EXPECT_EQ(S.Overlapping, 18);
    EXPECT_EQ(S.Ranges[0].Decides, 108);
    EXPECT_EQ(S.Ranges[0].Covers, 117);
    EXPECT_EQ(S.Ranges[1].Decides, 72);
    EXPECT_EQ(S.Ranges[1].Covers, 81);
    EXPECT_EQ(S.Ranges[2].Decides, 81);
    EXPECT_EQ(S.Ranges[2].Covers, 81);
    EXPECT_EQ(ExplainChart(S, 3), "Lieferbereich 1: 108 von 117 Feldern\n"
                                  "davon 9 von Lieferbereich 2 überdeckt\n"
                                  "Lieferbereich 2: 72 von 81 Feldern\n"
                                  "davon 9 von Lieferbereich 3 überdeckt\n"
                                  "Lieferbereich 3: 81 von 81 Feldern\n"
                                  "Weiß: 415 Felder");
}

// A range that is off gets "aus" and no warning; the closing warning is for one that is on, covers
// squares and decides none of them.
TEST(ChartSummary, NamesRangesOffAndWarnsOfRangesThatNeverShow) {
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetVerwenden(1, false);
    // The values are Sph from and to, Zyl from and to, then the two percentages. Range 2 covers 9
    // spheres in 5 columns, 45 squares, and loses them all.
    SetRange(M, 2, {-1, 1, 0, 1, 0, 0});     // wholly under range 3 ...
    SetRange(M, 3, {-2, 2, 0, 2, 100, 100}); // ... which covers more
    M.CalcExtents();
    // Range 3: 17 spheres in each of the 9 columns, in a chart of 13 x 48.
    EXPECT_EQ(ExplainChart(SummarizeChart(M), 3), "Lieferbereich 1: aus\n"
                                                  "Lieferbereich 2: 0 von 45 Feldern\n"
                                                  "davon 45 von Lieferbereich 3 überdeckt\n"
                                                  "Lieferbereich 3: 153 von 153 Feldern\n"
                                                  "Weiß: 471 Felder\n"
                                                  "Lieferbereich 2 kommt im Diagramm nicht vor.");
}

// All three ranges meet at Sph 0.00 / Zyl 0.00, where range 5 decides. Range 1's loss is therefore
// put down to range 5 and not to range 2, which covers the square too. Range 2 keeps its second
// square, -0.25 / 0.25. In the text range 3 is listed although off, being within the 3 asked for,
// range 4 is left out, and range 5 appears because it is on.
TEST(ChartSummary, LossesAreSplitByTheRangeThatDecides) {
    TCylinderwirkung M;
    SetRange(M, 1, {0, 0, 0, 0, 0, 0});
    SetRange(M, 2, {0, 0, 0, 0.25, 100, 100});
    SetRange(M, 5, {0, 0, 0, 0, 100, 100});
    M.CalcExtents();
    const TChartSummary S = SummarizeChart(M);
    EXPECT_EQ(S, CountEverySquare(M));
    EXPECT_EQ(ExplainChart(S, 3), "Lieferbereich 1: 0 von 1 Feld\n"
                                  "davon 1 von Lieferbereich 5 überdeckt\n"
                                  "Lieferbereich 2: 1 von 2 Feldern\n"
                                  "davon 1 von Lieferbereich 5 überdeckt\n"
                                  "Lieferbereich 3: aus\n"
                                  "Lieferbereich 5: 1 von 1 Feld\n"
                                  "Weiß: " +
                                      std::to_string(S.Squares - 2) +
                                      " Felder\n"
                                      "Lieferbereich 1 kommt im Diagramm nicht vor.");
}

class EveryTestChart : public ::testing::TestWithParam<TTestChart> {};

// The chart's own Overlapping flag is checked as well, so that a chart meant to overlap cannot
// lose its overlap unnoticed.
TEST_P(EveryTestChart, CountsAgreeWithEverySquare) {
    TCylinderwirkung M;
    GetParam().Set(M);
    M.CalcExtents();
    ExpectCountsAgree(M);
    EXPECT_EQ(SummarizeChart(M).Overlapping > 0, GetParam().Overlapping);
}

INSTANTIATE_TEST_SUITE_P(Charts, EveryTestChart, ::testing::ValuesIn(TestCharts()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Limits at and around the quarter grid, the cylinder tolerance's edges,
// percentages inside and far outside 0 to 100, and values no field holds.
TEST(ChartSummary, AgreesWithEverySquareForRandomDefinitions) {
    // A fixed seed gives the same charts on each run, so a failing chart number can be run again.
    std::mt19937 Random(19);
    const std::vector<double> Values{0,     -0.0,  0.25,   -0.25, 1,    -1,    2,    -2.75,
                                     0.999, 1.001, 2.0005, 2.002, 0.1,  -1.3,  3.3,  5,
                                     -6,    20,    -100,   100,   kInf, -kInf, kNaN, 1e300};
    // 0 and 100 stand here twice and are drawn twice as often as the others. The two extremes of
    // int32_t would overflow a product taken in 32 bits.
    const std::vector<int32_t> Percents{0,
                                        100,
                                        50,
                                        33,
                                        1,
                                        99,
                                        -50,
                                        250,
                                        0,
                                        100,
                                        std::numeric_limits<int32_t>::max(),
                                        std::numeric_limits<int32_t>::min()};
    // Captured by reference, both lambdas advance the one generator.
    const auto Value = [&] { return Values[Random() % Values.size()]; };
    const auto Percent = [&] { return Percents[Random() % Percents.size()]; };
    for (int Chart = 0; Chart < 400; ++Chart) {
        TCylinderwirkung M;
        // Ranges up to kWindowRangeCount are set in every chart, the higher ones in about one of
        // four. Inside the braces the draws run from left to right, which keeps the sequence
        // fixed.
        for (int32_t I = 1; I <= kRangeCount; ++I)
            if (I <= kWindowRangeCount || Random() % 4 == 0)
                M.SetRange(I, {Value(), Value(), Value(), Value(), Percent(), Percent(),
                               Random() % 5 != 0});
        M.SetPlusCylinder(Random() % 2 == 0);
        // Follows the ranges and the notation, so that the extents belong to the finished
        // definition.
        M.CalcExtents();
        SCOPED_TRACE(Chart);
        ExpectCountsAgree(M);
        // ExpectCountsAgree does not end the test itself; stopping here keeps one fault from
        // filling the log with up to 400 charts.
        if (HasFailure())
            return;
    }
}

// Extents set by hand, not by CalcExtents: spheres that are NaN, infinite
// or far off every limit.
TEST(ChartSummary, AgreesWithEverySquareForExtentsOffTheGrid) {
    // The bottom sphere keeps its start value of -6, so -7.3 and minus infinity put the top below
    // the bottom.
    for (const double MaxSph : {kNaN, kInf, -kInf, 1e300, 0.1, -7.3}) {
        TCylinderwirkung M;
        SetStartValues(M);
        M.SetMaxSph(MaxSph);
        SCOPED_TRACE(MaxSph);
        ExpectCountsAgree(M);
    }
}

// One summarizer follows a series of edits, as the window's does: after
// each the summary is the chart's, whichever range or extent the edit
// changed, and also after edits it does not depend on.
TEST(ChartSummarizer, FollowsEveryEditAsAFreshCountDoes) {
    // Seeded apart from the test above, with finite values alone, since edits add them to the
    // extents of a model that lives on.
    std::mt19937 Random(23);
    const std::vector<double> Values{0, -0.0, 0.25, -0.25, 1, -1.5, 2, 3, -3, 0.999, 2.0005, 5};
    const auto Value = [&] { return Values[Random() % Values.size()]; };
    const auto Range = [&] { return int32_t(1 + Random() % kRangeCount); };
    // Percentages come out as 0, 50 or 100. Some draws leave the model as it was, which the
    // summarizer must bear too.
    const std::vector<std::function<void(TCylinderwirkung&)>> Edits{
        [&](TCylinderwirkung& M) { M.SetSphVon(Range(), Value()); },
        [&](TCylinderwirkung& M) { M.SetSphBis(Range(), Value()); },
        [&](TCylinderwirkung& M) { M.SetCylVon(Range(), Value()); },
        [&](TCylinderwirkung& M) { M.SetCylBis(Range(), Value()); },
        [&](TCylinderwirkung& M) { M.SetCylWirkVon(Range(), int32_t(Random() % 3) * 50); },
        [&](TCylinderwirkung& M) { M.SetCylWirkBis(Range(), int32_t(Random() % 3) * 50); },
        [&](TCylinderwirkung& M) { M.SetVerwenden(Range(), !M.GetVerwenden(1)); },
        [&](TCylinderwirkung& M) { M.SetPlusCylinder(!M.GetPlusCylinder()); },
        // The rows move while no range changes.
        [&](TCylinderwirkung& M) { M.SetMaxSph(M.GetMaxSph() + Value()); },
        [&](TCylinderwirkung& M) { M.SetMinSph(M.GetMinSph() + Value()); },
        [&](TCylinderwirkung& M) { M.SetMaxCyl(Value()); },
        // Nothing the summary counts.
        [&](TCylinderwirkung& M) { M.SetTestSph(Value()); },
        [&](TCylinderwirkung& M) { M.SetUeberschneidungenZeigen(!M.GetUeberschneidungenZeigen()); },
    };
    TCylinderwirkung M;
    SetStartValues(M);
    // Lives outside the loop on purpose: whatever it keeps from one step to the next is what is
    // being tested, and a new one in each step would have nothing to keep.
    TChartSummarizer Summarizer;
    for (int Step = 0; Step < 600; ++Step) {
        Edits[Random() % Edits.size()](M);
        // About two steps in three leave the extents behind the ranges just edited, so that ranges
        // and extents also change apart from each other.
        if (Random() % 3 == 0)
            M.CalcExtents();
        SCOPED_TRACE(Step);
        const TChartSummary Counted = CountEverySquare(M);
        // Fatal, because the later steps build on this one and would mostly repeat its failure.
        ASSERT_EQ(Summarizer.Summarize(M), Counted) << "square by square:\n" << Describe(Counted);
    }
}

} // namespace
