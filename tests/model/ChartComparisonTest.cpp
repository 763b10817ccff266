// SPDX-License-Identifier: MIT
// The comparison of two definitions against a classification of every
// square by each of them.
#include "ChartComparison.h"

#include "ComparisonText.h"
#include "StartValues.h"
#include "TestCharts.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Describe(const std::vector<TMove>& Moves) {
    std::string Text;
    for (const TMove& M : Moves)
        Text += std::to_string(M.From) + " -> " + std::to_string(M.To) + ": " +
                std::to_string(M.Squares) + "\n";
    return Text.empty() ? "none\n" : Text;
}

// Both definitions' extents calculated, and Now's widened by the comparison.
TCylinderwirkung Covering(TCylinderwirkung Now, const TChartComparison& Comparison) {
    Now.CalcExtents();
    Comparison.CoverReference(Now);
    return Now;
}

// Every square of the compared chart classified by each definition on its
// own: the deciding range the comparison tells for the reference, and the
// moves it counts, largest first, then by where they came from and went to.
void ExpectAgreesWithEverySquare(const TCylinderwirkung& Reference,
                                 const TCylinderwirkung& Edited) {
    TChartComparison Comparison(Reference);
    const TCylinderwirkung Now = Covering(Edited, Comparison);
    Comparison.Compare(Now);
    std::map<std::pair<int32_t, int32_t>, int64_t> Counted;
    for (int64_t K = 0; K < Now.GetColumnCount(); ++K)
        for (int64_t J = 0; J < Now.GetRowCount(); ++J) {
            const double Sph = Now.GetRowSph(J);
            const double Cyl = Now.GetColumnCyl(K);
            const int32_t Before = Reference.Classify(Sph, Cyl).Deciding;
            ASSERT_EQ(Comparison.DecidingBefore(K, J), Before)
                << "column " << K << ", row " << J << ": Sph " << Sph << ", Zyl " << Cyl;
            if (const int32_t After = Now.Classify(Sph, Cyl).Deciding; After != Before)
                ++Counted[{Before, After}];
        }
    std::vector<TMove> Expected;
    for (const auto& [FromTo, Squares] : Counted)
        Expected.push_back({FromTo.first, FromTo.second, Squares});
    std::ranges::sort(Expected, [](const TMove& A, const TMove& B) {
        return std::tuple(-A.Squares, A.From, A.To) < std::tuple(-B.Squares, B.From, B.To);
    });
    EXPECT_EQ(Comparison.Moves(), Expected) << "compared:\n"
                                            << Describe(Comparison.Moves()) << "square by square:\n"
                                            << Describe(Expected);
    int64_t Changed = 0;
    for (const TMove& M : Expected)
        Changed += M.Squares;
    EXPECT_EQ(Comparison.Changed(), Changed);
}

TCylinderwirkung Defined(const std::function<void(TCylinderwirkung&)>& Set) {
    TCylinderwirkung M;
    Set(M);
    M.CalcExtents();
    return M;
}

TEST(ChartComparison, ARangeSwitchedOffMovesTheSquaresItDecidedToWhite) {
    const TCylinderwirkung Reference = Defined(SetStartValues);
    const TCylinderwirkung Now = Defined([](TCylinderwirkung& M) {
        SetStartValues(M);
        M.SetVerwenden(1, false);
    });
    TChartComparison Comparison(Reference);
    Comparison.Compare(Covering(Now, Comparison));
    // Range 1 decides 108 squares of the start values, which no other covers.
    EXPECT_EQ(Comparison.Moves(), (std::vector<TMove>{{1, 0, 108}}));

    EXPECT_EQ(ExplainMoves(Comparison.Moves(), "März.zylw"),
              "Vergleich mit „März.zylw“:\nLieferbereich 1 → Weiß: 108 Felder");

    TChartComparison Back(Now);
    Back.Compare(Covering(Reference, Back));
    EXPECT_EQ(Back.Moves(), (std::vector<TMove>{{0, 1, 108}}));
}

// Range 2 switched off: of the 72 squares it decides with the start
// values, range 1 covers 9, which go back to it; the rest turn white.
TEST(ChartComparison, MovesAreToldLargestFirst) {
    const TCylinderwirkung Reference = Defined(SetStartValues);
    const TCylinderwirkung Edited = Defined([](TCylinderwirkung& M) {
        SetStartValues(M);
        M.SetVerwenden(2, false);
    });
    TChartComparison Comparison(Reference);
    Comparison.Compare(Covering(Edited, Comparison));
    EXPECT_EQ(Comparison.Moves(), (std::vector<TMove>{{2, 0, 63}, {2, 1, 9}}));
    EXPECT_EQ(ExplainMoves(Comparison.Moves(), "alt"),
              "Vergleich mit „alt“:\n"
              "Lieferbereich 2 → Weiß: 63 Felder\n"
              "Lieferbereich 2 → Lieferbereich 1: 9 Felder");
}

TEST(ComparisonText, NamesWhiteAndSaysWhenNothingMoved) {
    EXPECT_EQ(ExplainMoves({}, "Stand.zylw"), "Vergleich mit „Stand.zylw“:\nkeine Änderung");
    EXPECT_EQ(ExplainMoves({{0, 3, 1}}, "a"), "Vergleich mit „a“:\nWeiß → Lieferbereich 3: 1 Feld");
    EXPECT_EQ(ExplainSquareChange(2, 0), "vorher: Lieferbereich 2, jetzt: Weiß");
    EXPECT_EQ(ExplainSquareChange(0, 5), "vorher: Weiß, jetzt: Lieferbereich 5");
}

TEST(ChartComparison, ADefinitionComparedWithItselfMovesNothingAndKeepsItsChart) {
    for (const TTestChart& Chart : TestCharts()) {
        SCOPED_TRACE(Chart.Name);
        const TCylinderwirkung M = Defined(Chart.Set);
        TChartComparison Comparison(M);
        const TCylinderwirkung Now = Covering(M, Comparison);
        EXPECT_EQ(Now.GetChartWidth(), M.GetChartWidth());
        EXPECT_EQ(Now.GetChartHeight(), M.GetChartHeight());
        EXPECT_EQ(Now.GetMaxSph(), M.GetMaxSph());
        Comparison.Compare(Now);
        EXPECT_TRUE(Comparison.Moves().empty()) << Describe(Comparison.Moves());
        EXPECT_EQ(Comparison.Changed(), 0);
    }
}

// The reference's chart reaches farther one way, the edited one's the other:
// the compared chart holds every square of both.
TEST(ChartComparison, TheChartCoversBothDefinitionsExtents) {
    const TCylinderwirkung Reference = Defined([](TCylinderwirkung& M) {
        SetRange(M, 1, {-9, 1, 0, 6, 100, 100});
    });
    const TCylinderwirkung Edited = Defined([](TCylinderwirkung& M) {
        SetRange(M, 1, {0, 7.5, 0, 1, 100, 100});
    });
    TChartComparison Comparison(Reference);
    const TCylinderwirkung Now = Covering(Edited, Comparison);
    for (const TCylinderwirkung* Own : {&Reference, &Edited}) {
        EXPECT_LE(Now.GetMinSph(), Own->GetMinSph());
        EXPECT_GE(Now.GetMaxSph(), Own->GetMaxSph());
        EXPECT_GE(Now.GetMaxCyl(), Own->GetMaxCyl());
    }
    EXPECT_EQ(Now.GetMinSph(), Reference.GetMinSph());
    EXPECT_EQ(Now.GetMaxSph(), Edited.GetMaxSph());
    EXPECT_EQ(Now.GetMaxCyl(), Reference.GetMaxCyl());
    ExpectAgreesWithEverySquare(Reference, Edited);
}

// The test charts against each other: both notations either way round,
// ranges off, overlaps, and the largest chart against the small ones.
TEST(ChartComparison, AgreesWithEverySquareForEveryPairOfTestCharts) {
    for (const TTestChart& Before : TestCharts())
        for (const TTestChart& After : TestCharts()) {
            if (Before.Large && After.Large)
                continue;
            SCOPED_TRACE(std::string(Before.Name) + " -> " + After.Name);
            ExpectAgreesWithEverySquare(Defined(Before.Set), Defined(After.Set));
            if (HasFailure())
                return;
        }
}

// The edits a definition sees most: a percentage between 0 and 100, a limit
// moved by a quarter or less, the notation, a range switched off.
TEST(ChartComparison, AgreesWithEverySquareForSingleEdits) {
    const std::vector<std::function<void(TCylinderwirkung&)>> Edits{
        [](TCylinderwirkung& M) { M.SetCylWirkBis(1, 50); },
        [](TCylinderwirkung& M) { M.SetCylWirkVon(3, 100); },
        [](TCylinderwirkung& M) { M.SetCylWirkBis(2, 0); },
        [](TCylinderwirkung& M) { M.SetSphBis(1, 5.25); },
        [](TCylinderwirkung& M) { M.SetSphVon(2, 0.1); },
        [](TCylinderwirkung& M) { M.SetCylBis(3, 2.002); },
        [](TCylinderwirkung& M) { M.SetPlusCylinder(false); },
        [](TCylinderwirkung& M) { M.SetVerwenden(3, false); },
        [](TCylinderwirkung& M) { M.SetSphBis(2, 12); },
    };
    const TCylinderwirkung Reference = Defined(SetStartValues);
    for (size_t E = 0; E < Edits.size(); ++E) {
        SCOPED_TRACE(E);
        const TCylinderwirkung Edited = Defined([&](TCylinderwirkung& M) {
            SetStartValues(M);
            Edits[E](M);
        });
        ExpectAgreesWithEverySquare(Reference, Edited);
        ExpectAgreesWithEverySquare(Edited, Reference);
    }
}

// Limits on and off the quarter grid, the cylinder tolerance's edges,
// percentages inside and far outside 0 to 100, values no field holds, and
// either notation on either side.
TEST(ChartComparison, AgreesWithEverySquareForRandomPairs) {
    std::mt19937 Random(34);
    const std::vector<double> Values{0,    -0.0, 0.25,  -0.25, 1,      -1,    2,   -2.75,
                                     0.75, 3,    0.999, 1.001, 2.0005, 2.002, 0.1, -1.3,
                                     3.3,  5,    -6,    20,    kInf,   -kInf, kNaN};
    const std::vector<int32_t> Percents{0, 100, 50, 33, 1, 99, 0, 100, -50, 250};
    const auto Value = [&] { return Values[Random() % Values.size()]; };
    const auto Percent = [&] { return Percents[Random() % Percents.size()]; };
    const auto RandomDefinition = [&] {
        TCylinderwirkung M;
        for (int32_t I = 1; I <= kRangeCount; ++I)
            if (I <= kWindowRangeCount || Random() % 4 == 0)
                M.SetRange(I, {Value(), Value(), Value(), Value(), Percent(), Percent(),
                               Random() % 5 != 0});
        M.SetPlusCylinder(Random() % 2 == 0);
        M.CalcExtents();
        return M;
    };
    // Half the pairs an edit or two apart, as a user's change is.
    for (int Pair = 0; Pair < 400; ++Pair) {
        const TCylinderwirkung Reference = RandomDefinition();
        TCylinderwirkung Edited = Pair % 2 == 0 ? RandomDefinition() : Reference;
        if (Pair % 2 != 0) {
            const auto I = int32_t(1 + Random() % kWindowRangeCount);
            TRange R = Edited.GetRange(I);
            R.SphBis = Value();
            R.CylWirkVon = Percent();
            Edited.SetRange(I, R);
        }
        SCOPED_TRACE(Pair);
        ExpectAgreesWithEverySquare(Reference, Edited);
        if (HasFailure())
            return;
    }
}

// The reference's runs follow the compared chart as its extents and
// notation change edit after edit.
TEST(ChartComparison, FollowsTheChartItIsComparedOnEditAfterEdit) {
    const TCylinderwirkung Reference = Defined(SetStartValues);
    TChartComparison Comparison(Reference);
    TChartSummarizer Runs;
    TCylinderwirkung Edited = Reference;
    for (const double SphBis : {5.0, 9.0, 3.0, 9.0, -20.0}) {
        Edited.SetSphBis(1, SphBis);
        Edited.SetPlusCylinder(!Edited.GetPlusCylinder());
        const TCylinderwirkung Now = Covering(Edited, Comparison);
        Runs.Summarize(Now);
        Comparison.Compare(Now, Runs);
        TChartComparison Fresh(Reference);
        Fresh.Compare(Now);
        SCOPED_TRACE(SphBis);
        EXPECT_EQ(Comparison.Moves(), Fresh.Moves());
        for (int64_t K = 0; K < Now.GetColumnCount(); ++K)
            for (int64_t J = 0; J < Now.GetRowCount(); ++J)
                ASSERT_EQ(Comparison.DecidingBefore(K, J),
                          Reference.GetCoverage(Now.GetRowSph(J), Now.GetColumnCyl(K)).Deciding);
    }
}

// After an edit of Edited, the comparison kept over the edits counts what a
// fresh one does.
void ExpectCountsAsAFreshOne(const TCylinderwirkung& Reference, const TCylinderwirkung& Edited,
                             TChartComparison& Kept, TChartSummarizer& Runs) {
    const TCylinderwirkung Now = Covering(Edited, Kept);
    Runs.Summarize(Now);
    Kept.Compare(Now, Runs);
    TChartComparison Fresh(Reference);
    Fresh.Compare(Now);
    ASSERT_EQ(Kept.Moves(), Fresh.Moves()) << Describe(Kept.Moves()) << "fresh:\n"
                                           << Describe(Fresh.Moves());
}

// Edits that mostly keep the chart's grid: one comparison kept over all of
// them counts, after each, what a fresh one counts.
TEST(ChartComparison, KeptOverManyEditsCountsAsAFreshOne) {
    std::mt19937 Random(341);
    const std::vector<double> Limits{-3, -1.25, 0, 0.5, 1, 2, 2.25, 4};
    const std::vector<int32_t> Percents{0, 25, 50, 100};
    const TCylinderwirkung Reference = Defined(SetStartValues);
    TChartComparison Kept(Reference);
    TChartSummarizer Runs;
    TCylinderwirkung Edited = Reference;
    for (int Step = 0; Step < 300; ++Step) {
        const auto I = int32_t(1 + Random() % kWindowRangeCount);
        TRange R = Edited.GetRange(I);
        switch (Random() % 5) {
        case 0:
            R.SphVon = Limits[Random() % Limits.size()];
            break;
        case 1:
            R.SphBis = Limits[Random() % Limits.size()];
            break;
        case 2:
            R.CylWirkVon = Percents[Random() % Percents.size()];
            break;
        case 3:
            R.CylWirkBis = Percents[Random() % Percents.size()];
            break;
        default:
            R.Verwenden = !R.Verwenden;
        }
        Edited.SetRange(I, R);
        SCOPED_TRACE(Step);
        ASSERT_NO_FATAL_FAILURE(ExpectCountsAsAFreshOne(Reference, Edited, Kept, Runs));
    }
}

// A key steps one limit by a quarter, which moves one end of a run in every
// column by a row or so: a comparison kept over such steps, up and down
// every sphere limit and over the chart's edge, counts what a fresh one does.
TEST(ChartComparison, KeptOverQuarterStepsCountsAsAFreshOne) {
    const TCylinderwirkung Reference = Defined(SetMaxValues);
    TCylinderwirkung Edited = Reference;
    Edited.SetCylWirkBis(1, 50);
    TChartComparison Kept(Reference);
    TChartSummarizer Runs;
    const std::vector<double> Steps{0.25, 0.25, -0.25, -0.5, -0.25, 0.75};
    for (int32_t I = 1; I <= kWindowRangeCount; ++I)
        for (const bool Upper : {false, true})
            for (const double Step : Steps) {
                TRange R = Edited.GetRange(I);
                (Upper ? R.SphBis : R.SphVon) += Step;
                Edited.SetRange(I, R);
                SCOPED_TRACE(testing::Message() << "range " << I << (Upper ? " bis " : " von ")
                                                << (Upper ? R.SphBis : R.SphVon));
                ASSERT_NO_FATAL_FAILURE(ExpectCountsAsAFreshOne(Reference, Edited, Kept, Runs));
            }
}

} // namespace
