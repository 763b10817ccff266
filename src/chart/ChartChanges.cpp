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

TChartChanges::TStale TChartChanges::Track(const TCylinderwirkung& Now, const TRect& Visible,
                                           TChartZoom Zoom) {
    const TChartPainter NowPainter = ZoomedPainter(Now, Zoom);
    TStale Stale;
    if (!FShown || ZoomedPainter(*FShown, FZoom).Layout() != NowPainter.Layout()) {
        Stale.All = true;
        Update(FShownRuns, Now);
    } else {
        FNowRuns = FShownRuns;
        Update(FNowRuns, Now);
        NowPainter.ChangedSquares(*FShown, FShownRuns.Columns, FNowRuns.Columns, Visible,
                                  Stale.Rects);
        std::swap(FShownRuns, FNowRuns);
    }
    FShown = Now;
    FZoom = Zoom;
    return Stale;
}

void TChartChanges::Update(TRuns& Runs, const TCylinderwirkung& Model) {
    const TRunsLayout Layout{Model.GetRowCount(), Model.GetColumnCount(), Model.GetRowSph(0),
                             Model.GetPlusCylinder()};
    const bool All = Layout != Runs.Layout || Runs.Columns.size() != size_t(Layout.Columns);
    if (All) {
        Runs.Layout = Layout;
        Runs.Columns.assign(size_t(Layout.Columns), TColumnRuns{});
    }
    for (int32_t I = 1; I <= kRangeCount; ++I) {
        const TRange Range = Model.GetRange(I);
        if (!All && Range == Runs.Ranges[size_t(I - 1)])
            continue;
        Runs.Ranges[size_t(I - 1)] = Range;
        // Each column's run is looked for near the one before.
        TRows Near = MiddleRuns(Model)[size_t(I - 1)];
        for (int64_t K = 0; K < Layout.Columns; ++K) {
            TRows& Run = Runs.Columns[size_t(K)][size_t(I - 1)];
            Run = CoveredRows(Model, I, Model.GetColumnCyl(K), Near);
            if (Run.First < Run.End)
                Near = Run;
        }
    }
}
