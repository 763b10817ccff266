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

// Whether range I's cylinder tests pass in the column of cylinder Cyl, for
// every row alike; never for a range that is off.
bool CylindersMet(const TCylinderwirkung& M, int32_t I, double Cyl) {
    const TRangeTests Top = M.ClassifyRange(I, M.GetRowSph(0), Cyl);
    return Top.Verwenden && Top.CylVonMet && Top.CylBisMet;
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
    if (Rows == 0 || !CylindersMet(M, I, Cyl))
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

TCoverage CoverageOfRow(const TColumnRuns& Runs, int64_t J) {
    TCoverage Coverage;
    for (int32_t I = 1; I <= int32_t(Runs.size()); ++I)
        if (Runs[size_t(I - 1)].Holds(J)) {
            Coverage.Deciding = I;
            ++Coverage.Covering;
        }
    return Coverage;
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

uint64_t Bits(double V) {
    return std::bit_cast<uint64_t>(V);
}

} // namespace

TChartSummary SummarizeChart(const TCylinderwirkung& M) {
    return TChartSummarizer().Summarize(M);
}

template <typename FindFn>
bool TChartSummarizer::Refresh(TKept& Kept, const TFoundFrom& From, int64_t Columns, int64_t Guess,
                               FindFn Find) {
    if (Kept.From == From)
        return false;
    // An edit of a limit moves each column's row by a row or so, much less
    // than from one column to the next: what was found before is the better
    // guess, where there is one.
    const bool Before = Kept.From && Kept.From->Columns == Columns && Kept.From->Rows == From.Rows;
    Kept.From = From;
    Kept.Columns.resize(size_t(Columns));
    // A limit stepped moves the rows of neighbouring columns alike: each
    // column's guess moves as far as the column before moved.
    int64_t Moved = 0;
    for (int64_t K = 0; K < Columns; ++K) {
        int64_t& Column = Kept.Columns[size_t(K)];
        if (const std::optional<int64_t> Found = Find(K, Before ? Column + Moved : Guess)) {
            Moved = *Found - Column;
            Column = *Found;
            Guess = *Found;
        } else {
            Column = 0;
        }
    }
    return true;
}

bool TChartSummarizer::Update(const TCylinderwirkung& M, int32_t I) {
    TRangeParts& Parts = FRanges[size_t(I - 1)];
    const TRange R = M.GetRange(I);
    const int64_t Rows = M.GetRowCount();
    const int64_t Columns = M.GetColumnCount();
    const TFoundFrom Cylinders{.CylVon = Bits(R.CylVon),
                               .CylBis = Bits(R.CylBis),
                               .Verwenden = R.Verwenden,
                               .Columns = Columns,
                               .PlusCylinder = M.GetPlusCylinder()};
    bool Found = Refresh(Parts.Cylinders, Cylinders, Columns, 0, [&](int64_t K, int64_t) {
        return std::optional<int64_t>(CylindersMet(M, I, M.GetColumnCyl(K)));
    });
    // Each sphere test where the cylinder tests pass, in rows that follow
    // the chart's top.
    const auto SphereTest = [&](double Limit, int32_t Percent) {
        TFoundFrom From = Cylinders;
        From.Limit = Bits(Limit);
        From.Percent = Percent;
        From.MaxSph = Bits(M.GetMaxSph());
        From.Rows = Rows;
        return From;
    };
    const auto WhereCylindersMet = [&](auto RowOf) {
        return [&, RowOf](int64_t K, int64_t Guess) -> std::optional<int64_t> {
            if (Parts.Cylinders.Columns[size_t(K)] == 0)
                return std::nullopt;
            return RowOf(M.GetColumnCyl(K), Guess);
        };
    };
    Found |= Refresh(Parts.LowerEnds, SphereTest(R.SphVon, R.CylWirkVon), Columns, Rows / 2,
                     WhereCylindersMet([&](double Cyl, int64_t Guess) {
                         return LowerEnd(M, I, Cyl, Rows, Guess);
                     }));
    Found |= Refresh(Parts.UpperStarts, SphereTest(R.SphBis, R.CylWirkBis), Columns, Rows / 2,
                     WhereCylindersMet([&](double Cyl, int64_t Guess) {
                         return UpperStart(M, I, Cyl, Rows, Guess);
                     }));
    return Found;
}

const TChartSummary& TChartSummarizer::Summarize(const TCylinderwirkung& M) {
    // The parts are found from the chart's rows and columns too: where none
    // was found anew, the summary stands as it was.
    bool Found = !FSummary;
    for (int32_t I = 1; I <= kRanges; ++I)
        Found |= Update(M, I);
    if (!Found)
        return *FSummary;
    TChartSummary S;
    for (int32_t I = 1; I <= kRanges; ++I)
        S.Ranges[size_t(I - 1)].Verwenden = M.GetVerwenden(I);
    const int64_t Columns = M.GetColumnCount();
    const int64_t Rows = M.GetRowCount();
    S.Squares = Columns * Rows;
    FColumnRuns.resize(size_t(Columns));
    for (int64_t K = 0; K < Columns; ++K) {
        FindRuns(K, FColumnRuns[size_t(K)]);
        CountColumn(FColumnRuns[size_t(K)], Rows, S);
    }
    return FSummary.emplace(S);
}

void TChartSummarizer::FindRuns(int64_t K, TColumnRuns& Covered) const {
    for (size_t I = 0; I < Covered.size(); ++I) {
        const TRangeParts& Parts = FRanges[I];
        const auto At = [K](const TKept& Part) { return Part.Columns[size_t(K)]; };
        // The upper test holds from its row on, the lower one above its row.
        Covered[I] =
            At(Parts.Cylinders) == 0
                ? TRows{}
                : TRows{std::min(At(Parts.UpperStarts), At(Parts.LowerEnds)), At(Parts.LowerEnds)};
    }
}
