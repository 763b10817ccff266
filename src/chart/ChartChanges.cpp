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

TChartPainter ZoomedPainter(const TCylinderwirkung& Model, TChartZoom Zoom) {
    TChartPainter Painter(Model);
    Painter.SetZoom(Zoom);
    return Painter;
}

} // namespace

TChartChanges::TStale TChartChanges::Track(const TCylinderwirkung& Now, const TRect& Visible,
                                           TChartZoom Zoom) {
    const TChartPainter NowPainter = ZoomedPainter(Now, Zoom);
    TStale Stale;
    if (!FShown || ZoomedPainter(*FShown, FZoom).Layout() != NowPainter.Layout()) {
        Stale.All = true;
        FLooks.clear();
        FShown = Now;
        FZoom = Zoom;
        return Stale;
    }
    NowPainter.SquaresIn(Visible, FNow);
    if (Visible != FLooksArea || FLooks.size() != FNow.size())
        ZoomedPainter(*FShown, FZoom).SquaresIn(Visible, FLooks);
    for (size_t I = 0; I < FNow.size(); ++I)
        if (FNow[I].Look != FLooks[I].Look)
            AddStale(Stale.Rects, FNow[I].Rect, I > 0 ? FNow[I - 1].Rect : TRect{});
    FShown = Now;
    FLooksArea = Visible;
    std::swap(FLooks, FNow);
    return Stale;
}
