// SPDX-License-Identifier: MIT
#include "DefinitionProblems.h"

#include "Dtools1.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Rows beyond the chart are counted this far at most: a sphere 2^38
// dioptres away, where a double still holds every quarter.
constexpr int64_t kFarthestRow = int64_t{1} << 40;

// The largest N in [1, kFarthestRow] where Holds is true, for Holds true at
// 1 and then false from some N on: galloping out, then halving back.
template <typename PredFn> int64_t LastHolding(PredFn Holds) {
    int64_t Low = 1; // holds
    int64_t High = 2;
    while (High <= kFarthestRow && Holds(High)) {
        Low = High;
        High *= 2;
    }
    High = std::min(High, kFarthestRow + 1); // fails, or lies beyond
    while (High - Low > 1) {
        const int64_t Mid = Low + (High - Low) / 2;
        (Holds(Mid) ? Low : High) = Mid;
    }
    return Low;
}

// The smallest N in [1, Last] where Holds is true, for Holds false and then
// true from some N on; Last + 1 where it never is.
template <typename PredFn> int64_t FirstHolding(int64_t Last, PredFn Holds) {
    if (Holds(1))
        return 1;
    int64_t Low = 1; // fails
    int64_t High = 2;
    while (High <= Last && !Holds(High)) {
        Low = High;
        High *= 2;
    }
    High = std::min(High, Last + 1);
    while (High - Low > 1) {
        const int64_t Mid = Low + (High - Low) / 2;
        (Holds(Mid) ? High : Low) = Mid;
    }
    return High;
}

// Rows counted outwards from the chart's edge, 1 the nearest.
struct TOutside {
    int64_t First = 1;
    int64_t Last = 0; // none where below First
};

// The rows beyond one edge that range I covers in a column: Near holds
// towards the chart and fails far out, Far the other way round.
template <typename NearFn, typename FarFn> TOutside CoveredOutside(NearFn Near, FarFn Far) {
    if (!Near(1))
        return {};
    const int64_t Last = LastHolding(Near);
    return {FirstHolding(Last, Far), Last};
}

// How many rows the runs hold together.
int64_t Union(std::vector<TOutside>& Runs) {
    std::ranges::sort(Runs, {}, &TOutside::First);
    int64_t Count = 0;
    int64_t Counted = 0; // rows up to it are counted
    for (const TOutside& Run : Runs) {
        const int64_t First = std::max(Run.First, Counted + 1);
        if (Run.Last >= First) {
            Count += Run.Last - First + 1;
            Counted = Run.Last;
        }
    }
    return Count;
}

std::string Number(double X, int32_t Decimals) {
    return FloatToStrDec(Decimals, false, false, X);
}

// Whether no enabled range can cover a prescription beyond the chart's
// rows, told from the limits alone: in plus notation, with cylinder effects
// of 0 to 100 %, a covered sphere lies between the lower limit less the
// upper cylinder limit (and its tolerance) and the upper limit, and the
// extents leave room beyond both, unless they were bounded. Most keys
// leave it so, and the rows beyond need no test then.
bool WithinTheRows(const TCylinderwirkung& M) {
    if (!M.GetPlusCylinder())
        return false;
    constexpr double kHalfRow = 0.125;
    constexpr double kCylinderTolerance = 0.002; // the tests' 0.001 and more
    const double Top = M.GetRowSph(0);
    const double Bottom = M.GetRowSph(M.GetRowCount() - 1);
    for (int32_t I = 1; I <= kRangeCount; ++I) {
        const TRange R = M.GetRange(I);
        const auto Share = [](int32_t Percent) { return Percent >= 0 && Percent <= 100; };
        if (R.Verwenden &&
            !(Share(R.CylWirkVon) && Share(R.CylWirkBis) && R.SphBis < Top + kHalfRow &&
              R.SphVon - std::fabs(R.CylBis) - kCylinderTolerance > Bottom - kHalfRow))
            return false;
    }
    return true;
}

} // namespace

std::vector<std::string> InvertedLimits(const TCylinderwirkung& M) {
    std::vector<std::string> Lines;
    for (int32_t I = 1; I <= kRangeCount; ++I) {
        const TRange R = M.GetRange(I);
        if (!R.Verwenden)
            continue;
        const auto Inverted = [&](size_t Von, size_t Bis) {
            Lines.push_back(RangeName(I) + ": " + kRangeFieldCaptions[Von] + " ist größer als " +
                            kRangeFieldCaptions[Bis]);
        };
        if (R.SphVon > R.SphBis)
            Inverted(0, 1);
        if (std::fabs(R.CylVon) > std::fabs(R.CylBis))
            Inverted(2, 3);
    }
    return Lines;
}

std::vector<std::string> ValuesOutsideTheirFields(const std::vector<TFieldValue>& Fields) {
    std::vector<std::string> Lines;
    for (const TFieldValue& F : Fields)
        if (F.Value < F.Min || F.Value > F.Max)
            Lines.push_back(F.Name + " " + Number(F.Value, F.Decimals) + " liegt außerhalb von " +
                            Number(F.Min, F.Decimals) + " bis " + Number(F.Max, F.Decimals));
    return Lines;
}

int64_t CoveredBeyondTheChart(const TCylinderwirkung& M) {
    const int64_t Rows = M.GetRowCount();
    if (Rows == 0 || WithinTheRows(M))
        return 0;
    int64_t Count = 0;
    std::vector<TOutside> Above;
    std::vector<TOutside> Below;
    for (int64_t K = 0; K < M.GetColumnCount(); ++K) {
        const double Cyl = M.GetColumnCyl(K);
        Above.clear();
        Below.clear();
        for (int32_t I = 1; I <= kRangeCount; ++I) {
            if (!M.CylindersMet(I, Cyl))
                continue;
            // The sphere rises row by row above the top and falls below the
            // bottom: the upper test holds nearest the top, the lower one
            // nearest the bottom.
            const auto Up = [&](int64_t N) { return M.GetRowSph(-N); };
            const auto Down = [&](int64_t N) { return M.GetRowSph(Rows - 1 + N); };
            Above.push_back(CoveredOutside([&](int64_t N) { return M.SphBisMet(I, Up(N), Cyl); },
                                           [&](int64_t N) { return M.SphVonMet(I, Up(N), Cyl); }));
            Below.push_back(
                CoveredOutside([&](int64_t N) { return M.SphVonMet(I, Down(N), Cyl); },
                               [&](int64_t N) { return M.SphBisMet(I, Down(N), Cyl); }));
        }
        Count += Union(Above) + Union(Below);
    }
    return Count;
}

std::vector<std::string> BeyondTheChart(const TCylinderwirkung& M) {
    const int64_t N = CoveredBeyondTheChart(M);
    if (N == 0)
        return {};
    return {SquaresText(N) + " außerhalb des Diagramms"};
}

std::vector<std::string> UnframedTestValue(const TCylinderwirkung& M) {
    const double Sph = M.GetTestSph();
    const double Cyl = M.GetTestCyl();
    // The nearest row and column; far values have none.
    const double FromTop = M.GetMaxSph() + 0.75 - Sph;
    const double Across = M.GetPlusCylinder() ? Cyl : -Cyl;
    constexpr double kFar = 0x1p40;
    const bool Near = std::fabs(FromTop) < kFar && std::fabs(Across) < kFar;
    const int64_t J = Near ? std::llround(FromTop * 4) : 0;
    // A cylinder of the other notation's sign lies on the grid, but not in the chart.
    const int64_t K = Near ? std::llround(std::fabs(Across) * 4) : 0;
    const bool OnGrid = Near && FloatIsZero(M.GetRowSph(J) - Sph) &&
                        FloatIsZero(std::fabs(M.GetColumnCyl(K)) - std::fabs(Cyl));
    const bool Inside = Near && J >= 0 && J < M.GetRowCount() && K < M.GetColumnCount() &&
                        (Across >= 0 || FloatIsZero(Across));
    if (OnGrid && Inside)
        return {};
    const char* Why = !OnGrid && Inside ? "nicht im Viertelraster"
                      : OnGrid || !Near ? "außerhalb des Diagramms"
                                        : "nicht im Viertelraster und außerhalb des Diagramms";
    return {"Testwert Sph " + TwoDecimalText(Sph) + " / Zyl " + TwoDecimalText(Cyl) +
            " rahmt kein Feld: " + Why};
}

std::vector<std::string> DefinitionProblems(const TCylinderwirkung& M,
                                            const std::vector<TFieldValue>& Fields) {
    std::vector<std::string> Lines = InvertedLimits(M);
    for (std::vector<std::string> More :
         {ValuesOutsideTheirFields(Fields), BeyondTheChart(M), UnframedTestValue(M)})
        Lines.insert(Lines.end(), std::make_move_iterator(More.begin()),
                     std::make_move_iterator(More.end()));
    return Lines;
}
