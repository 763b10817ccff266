// SPDX-License-Identifier: MIT
#include "ChartSummary.h"

#include "cylinderwirkungTypes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The first row in [Low, High) where Holds becomes true, High when it never
// does; Holds must be false on a prefix of the rows and true on the rest.
// Searched outwards from Guess, where the change was in the column before:
// from one column to the next it moves by a row or so.
template <typename PredFn>
int64_t FirstRowWhere(int64_t Low, int64_t High, int64_t Guess, PredFn Holds) {
    const auto At = [&](int64_t J) { return J >= High || Holds(J); };
    Guess = std::clamp(Guess, Low, High);
    int64_t From = Low; // the change lies in [From, To]
    int64_t To = High;
    if (At(Guess)) {
        To = Guess;
        for (int64_t Step = 1; Guess - Step >= Low; Step *= 2) {
            if (!At(Guess - Step)) {
                From = Guess - Step + 1;
                break;
            }
            To = Guess - Step;
        }
    } else {
        From = Guess + 1;
        for (int64_t Step = 1; Guess + Step < High; Step *= 2) {
            if (At(Guess + Step)) {
                To = Guess + Step;
                break;
            }
            From = Guess + Step + 1;
        }
    }
    while (From < To) {
        const int64_t Mid = From + (To - From) / 2;
        if (At(Mid))
            To = Mid;
        else
            From = Mid + 1;
    }
    return From;
}

// Along a column the cylinder, and with it the cylinder tests and the
// transposition, stay the same, while the sphere falls from row to row
// (never rises, as every rounding step keeps the order, and stays put when
// it is NaN or infinite). So does the effective sphere, the sphere plus a
// fixed part of the cylinder, however large or negative the percentage: the
// lower sphere test holds on the upper rows down to some row, the upper
// sphere test from some row on. Both rows are found with the range test
// itself, near Guess, where they were in the column before.

// The first row of [0, Rows) where range I's lower sphere test fails, Rows
// when none does.
int64_t LowerEnd(const TCylinderwirkung& M, int32_t I, double Cyl, int64_t Rows, int64_t Guess) {
    return FirstRowWhere(0, Rows, Guess,
                         [&](int64_t J) { return !M.SphVonMet(I, M.GetRowSph(J), Cyl); });
}

// The first row of [0, High) where range I's upper sphere test holds, High
// when none does.
int64_t UpperStart(const TCylinderwirkung& M, int32_t I, double Cyl, int64_t High, int64_t Guess) {
    return FirstRowWhere(0, High, Guess,
                         [&](int64_t J) { return M.SphBisMet(I, M.GetRowSph(J), Cyl); });
}

// The rows of one column that range I covers, one run between the two,
// looked for near Near, the run of the column before.
TRows CoveredRows(const TCylinderwirkung& M, int32_t I, double Cyl, int64_t Rows,
                  const TRows& Near) {
    if (Rows == 0 || !M.CylindersMet(I, Cyl))
        return {};
    const int64_t End = LowerEnd(M, I, Cyl, Rows, Near.End);
    return {UpperStart(M, I, Cyl, End, Near.First), End};
}

} // namespace

TColumnRuns CoveredRuns(const TCylinderwirkung& M, double Cyl, const TColumnRuns& Near) {
    TColumnRuns Runs;
    const int64_t Rows = M.GetRowCount();
    for (int32_t I = 1; I <= int32_t(Runs.size()); ++I)
        Runs[size_t(I - 1)] = CoveredRows(M, I, Cyl, Rows, Near[size_t(I - 1)]);
    return Runs;
}

TColumnRuns MiddleRuns(const TCylinderwirkung& M) {
    TColumnRuns Runs;
    Runs.fill(TRows{M.GetRowCount() / 2, M.GetRowCount() / 2});
    return Runs;
}

namespace {

constexpr int32_t kRanges = kRangeCount;
static_assert(std::tuple_size_v<TColumnRuns> == size_t(kRanges));

// Adds Count squares covered by the ranges of Mask (range I at bit I - 1)
// to S.
void CountSquares(uint32_t Mask, int64_t Count, TChartSummary& S) {
    if (Mask == 0) {
        S.White += Count;
        return;
    }
    // The highest decides; the others lose these squares to it.
    const auto Deciding = size_t(std::bit_width(Mask) - 1);
    S.Ranges[Deciding].Decides += Count;
    const uint32_t Losing = Mask & ~(1u << Deciding);
    if (Losing != 0)
        S.Overlapping += Count;
    for (uint32_t Left = Losing; Left != 0; Left &= Left - 1)
        S.Ranges[size_t(std::countr_zero(Left))].LostTo[Deciding] += Count;
}

// Adds one column's squares to S; Covered holds each range's run of rows.
void CountColumn(const TColumnRuns& Covered, int64_t Rows, TChartSummary& S) {
    // Where each run starts and ends, in row order: between two of these
    // rows every row is covered by the same ranges.
    struct TEdge {
        int64_t Row;
        uint32_t Range; // its bit
    };
    std::array<TEdge, 2 * kRanges> Edges; // the first EdgeCount; zeroing all costs more
    size_t EdgeCount = 0;
    for (size_t I = 0; I < Covered.size(); ++I)
        if (const TRows& Run = Covered[I]; Run.End > Run.First) {
            S.Ranges[I].Covers += Run.End - Run.First;
            Edges[EdgeCount++] = {Run.First, 1u << I};
            Edges[EdgeCount++] = {Run.End, 1u << I};
        }
    // An insertion sort: ten edges at most, and GCC's bounds check at -O3
    // cannot follow std::sort over part of an array.
    for (size_t I = 1; I < EdgeCount; ++I)
        for (size_t J = I; J > 0 && Edges[J - 1].Row > Edges[J].Row; --J)
            std::swap(Edges[J - 1], Edges[J]);
    uint32_t Covering = 0;
    int64_t Row = 0; // rows before it are counted
    for (size_t E = 0; E < EdgeCount; ++E) {
        if (Edges[E].Row > Row) {
            CountSquares(Covering, Edges[E].Row - Row, S);
            Row = Edges[E].Row;
        }
        Covering ^= Edges[E].Range;
    }
    CountSquares(0, Rows - Row, S);
}

// CoveredRows' answer where the cylinder tests fail, or a run of no rows at
// the chart's top.
bool Failed(const TRows& Run) {
    return Run.First == 0 && Run.End == 0;
}

} // namespace

TChartSummary SummarizeChart(const TCylinderwirkung& M) {
    return TChartSummarizer().Summarize(M);
}

const TChartSummary& TChartSummarizer::Summarize(const TCylinderwirkung& M) {
    if (FModel == M)
        return FSummary;
    const int64_t Columns = M.GetColumnCount();
    const int64_t Rows = M.GetRowCount();
    // An edit moves a column's runs by a row or so, much less than from one
    // column to the next: while the rows stay, the runs found before, each
    // moved as far as the column before's moved, are the better guess.
    const bool Before =
        FModel && FModel->GetRowCount() == Rows && FColumnRuns.size() == size_t(Columns);
    FColumnRuns.resize(size_t(Columns));
    TChartSummary S;
    for (int32_t I = 1; I <= kRanges; ++I)
        S.Ranges[size_t(I - 1)].Verwenden = M.GetVerwenden(I);
    S.Squares = Columns * Rows;
    TColumnRuns Guess = MiddleRuns(M);
    TColumnRuns Moved{};
    for (int64_t K = 0; K < Columns; ++K) {
        TColumnRuns& Runs = FColumnRuns[size_t(K)];
        TColumnRuns Near = Guess;
        if (Before)
            for (size_t I = 0; I < Runs.size(); ++I)
                Near[I] = {Runs[I].First + Moved[I].First, Runs[I].End + Moved[I].End};
        const TColumnRuns Found = CoveredRuns(M, M.GetColumnCyl(K), Near);
        for (size_t I = 0; I < Found.size(); ++I) {
            // A range whose cylinder tests fail in a column tells nothing of
            // where its rows lie.
            if (Failed(Found[I]))
                continue;
            if (!Failed(Runs[I]))
                Moved[I] = {Found[I].First - Runs[I].First, Found[I].End - Runs[I].End};
            Guess[I] = Found[I];
        }
        Runs = Found;
        CountColumn(Runs, Rows, S);
    }
    FModel = M;
    FSummary = S;
    return FSummary;
}
