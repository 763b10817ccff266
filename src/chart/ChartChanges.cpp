// SPDX-License-Identifier: MIT
#include "ChartChanges.h"

#include <utility>

namespace {

TChartPainter ZoomedPainter(const TCylinderwirkung& Model, TChartZoom Zoom) {
    TChartPainter Painter(Model);
    Painter.SetZoom(Zoom);
    return Painter;
}

} // namespace

TChartChanges::TChartChanges(TChartSummarizer& Runs) : FRuns(Runs) {}

TChartChanges::TStale TChartChanges::Track(const TCylinderwirkung& Now, const TRect& Visible,
                                           TChartZoom Zoom) {
    // Costs nothing more where the summary of Now was asked for already.
    FRuns.Summarize(Now);
    FNowRuns.resize(size_t(Now.GetColumnCount()));
    for (size_t K = 0; K < FNowRuns.size(); ++K)
        FNowRuns[K] = FRuns.ColumnRuns(int64_t(K));
    const TChartPainter NowPainter = ZoomedPainter(Now, Zoom);
    TStale Stale;
    if (!FShown || ZoomedPainter(*FShown, FZoom).Layout() != NowPainter.Layout())
        Stale.All = true;
    else
        NowPainter.ChangedSquares(*FShown, FShownRuns, FNowRuns, Visible, Stale.Rects);
    std::swap(FShownRuns, FNowRuns);
    FShown = Now;
    FZoom = Zoom;
    return Stale;
}
