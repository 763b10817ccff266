// SPDX-License-Identifier: MIT
#include "ChartComparison.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

namespace {

// Squares moved, by the range they came from and the one they went to, 0
// being white.
using TMoveCounts = std::array<std::array<int64_t, kRangeCount + 1>, kRangeCount + 1>;

// Adds the moves of one column: between two ends of runs, of either
// definition, every row is decided alike in each.
void CountColumn(const TColumnRuns& Before, const TColumnRuns& Now, int64_t Rows,
                 TMoveCounts& Counts) {
    std::array<int64_t, 4 * kRangeCount + 2> Cuts{};
    size_t CutCount = 0;
    Cuts[CutCount++] = 0;
    Cuts[CutCount++] = Rows;
    for (const TColumnRuns* Runs : {&Before, &Now})
        for (const TRows& Run : *Runs)
            if (Run.End > Run.First) {
                Cuts[CutCount++] = std::clamp<int64_t>(Run.First, 0, Rows);
                Cuts[CutCount++] = std::clamp<int64_t>(Run.End, 0, Rows);
            }
    std::sort(Cuts.begin(), Cuts.begin() + std::ptrdiff_t(CutCount));
    for (size_t C = 0; C + 1 < CutCount; ++C) {
        if (Cuts[C] == Cuts[C + 1])
            continue;
        const int32_t From = CoverageOfRow(Before, Cuts[C]).Deciding;
        const int32_t To = CoverageOfRow(Now, Cuts[C]).Deciding;
        if (From != To)
            Counts[size_t(From)][size_t(To)] += Cuts[C + 1] - Cuts[C];
    }
}

std::vector<TMove> SortedMoves(const TMoveCounts& Counts) {
    std::vector<TMove> Moves;
    for (int32_t From = 0; From <= kRangeCount; ++From)
        for (int32_t To = 0; To <= kRangeCount; ++To)
            if (const int64_t Squares = Counts[size_t(From)][size_t(To)]; Squares > 0)
                Moves.push_back({From, To, Squares});
    // Stable: equal counts keep their order by From and To.
    std::ranges::stable_sort(Moves, std::greater{}, &TMove::Squares);
    return Moves;
}

} // namespace

TChartComparison::TChartComparison(const TCylinderwirkung& Reference)
    : FReference(Reference), FAligned(Reference) {
    FReference.CalcExtents();
}

void TChartComparison::CoverReference(TCylinderwirkung& Now) const {
    Now.SetMinSph(std::min(Now.GetMinSph(), FReference.GetMinSph()));
    Now.SetMaxSph(std::max(Now.GetMaxSph(), FReference.GetMaxSph()));
    Now.SetMaxCyl(std::max(Now.GetMaxCyl(), FReference.GetMaxCyl()));
}

// The reference's ranges are tested at the squares of Now's chart: its
// extents and notation become Now's. The notation re-signs the cylinder
// limits only, which the tests take by their magnitudes.
void TChartComparison::Align(const TCylinderwirkung& Now) {
    const TGrid Grid{Now.GetMaxSph(), Now.GetRowCount(), Now.GetColumnCount(),
                     Now.GetPlusCylinder()};
    if (Grid == FGrid)
        return;
    FGrid = Grid;
    FAligned.SetPlusCylinder(Now.GetPlusCylinder());
    FAligned.SetMinSph(Now.GetMinSph());
    FAligned.SetMaxSph(Now.GetMaxSph());
    FAligned.SetMaxCyl(Now.GetMaxCyl());
    TChartSummarizer Runs;
    Runs.Summarize(FAligned);
    FRunsBefore.resize(size_t(Grid.Columns));
    for (int64_t K = 0; K < Grid.Columns; ++K)
        FRunsBefore[size_t(K)] = Runs.ColumnRuns(K);
}

void TChartComparison::Compare(const TCylinderwirkung& Now, const TChartSummarizer& Runs) {
    Align(Now);
    TMoveCounts Counts{};
    for (int64_t K = 0; K < FGrid.Columns; ++K)
        CountColumn(FRunsBefore[size_t(K)], Runs.ColumnRuns(K), FGrid.Rows, Counts);
    FMoves = SortedMoves(Counts);
}

void TChartComparison::Compare(const TCylinderwirkung& Now) {
    TChartSummarizer Runs;
    Runs.Summarize(Now);
    Compare(Now, Runs);
}

int32_t TChartComparison::DecidingBefore(int64_t K, int64_t J) const {
    return CoverageOfRow(FRunsBefore[size_t(K)], J).Deciding;
}

int64_t TChartComparison::Changed() const {
    int64_t Squares = 0;
    for (const TMove& Move : FMoves)
        Squares += Move.Squares;
    return Squares;
}
