// SPDX-License-Identifier: MIT
#include "ChartChanges.h"

#include <cstddef>
#include <utility>

namespace {

// Adds Square, joining it to the last rectangle when that ends right above
// it in the same column: the gap between them paints white either way.
void AddStale(std::vector<TRect>& Rects, const TRect& Square, const TRect& Previous) {
    if (!Rects.empty() && Rects.back().Left == Square.Left &&
        Rects.back().Bottom == Previous.Bottom && Previous.Left == Square.Left) {
        Rects.back().Bottom = Square.Bottom;
        return;
    }
    Rects.push_back(Square);
}

} // namespace

TChartChanges::TStale TChartChanges::Track(const TCylinderwirkung& Now, const TRect& Visible) {
    const TChartPainter NowPainter(Now);
    TStale Stale;
    if (!FShown || TChartPainter(*FShown).Layout() != NowPainter.Layout()) {
        Stale.All = true;
        FLooks.clear();
        FShown = Now;
        return Stale;
    }
    NowPainter.SquaresIn(Visible, FNow);
    if (Visible != FLooksArea || FLooks.size() != FNow.size())
        TChartPainter(*FShown).SquaresIn(Visible, FLooks);
    for (size_t I = 0; I < FNow.size(); ++I)
        if (FNow[I].Look != FLooks[I].Look)
            AddStale(Stale.Rects, FNow[I].Rect, I > 0 ? FNow[I - 1].Rect : TRect{});
    FShown = Now;
    FLooksArea = Visible;
    std::swap(FLooks, FNow);
    return Stale;
}
