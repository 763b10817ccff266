// SPDX-License-Identifier: MIT
#include "ChartPicture.h"

#include "Canvas.h"
#include "ChartComparison.h"
#include "ChartHeader.h"
#include "ChartPainter.h"
#include "cylinderwirkungTypes.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// What a job paints: copies, kept as long as any copy of its painter.
struct TShown {
    TCylinderwirkung Model;
    std::optional<TChartComparison> Comparison;

    // Builds a fresh TChartPainter on each call, so no painter state carries over from one
    // painting to the next.
    void Paint(TCanvas& Canvas) const {
        TChartPainter Painter(Model);
        // Points into this object's own copy, not at the caller's comparison; null stands for
        // none.
        Painter.SetReference(Comparison ? &*Comparison : nullptr);
        Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
    }
};

// Copies of a painter share this one TShown, so copying a painter does not copy the model again.
std::shared_ptr<const TShown> ShownOf(const TCylinderwirkung& Model,
                                      const TChartComparison* Comparison) {
    auto Shown = std::make_shared<TShown>(TShown{Model, std::nullopt});
    if (Comparison != nullptr)
        Shown->Comparison = *Comparison;
    return Shown;
}

} // namespace

TChartPicture ChartPicture(const TCylinderwirkung& Model, const TChartComparison* Comparison) {
    return {Model.GetChartWidth(), Model.GetChartHeight(),
            [Shown = ShownOf(Model, Comparison)](TCanvas& Canvas) { Shown->Paint(Canvas); }};
}

TChartPicture ChartDocument(const TCylinderwirkung& Model, const TChartComparison* Comparison,
                            const std::string& ReferenceName) {
    // Built now, so the header keeps the TodayText of this call however late the job paints.
    const TChartHeader Header(Model, Comparison, ReferenceName, TodayText());
    // The wider part sets the width and the heights add up: a 600 by 80 header over a 500 by 300
    // chart gives 600 by 380.
    return {std::max(Header.GetWidth(), Model.GetChartWidth()),
            Header.GetHeight() + Model.GetChartHeight(),
            [Header, Shown = ShownOf(Model, Comparison)](TCanvas& Canvas) {
                Header.Paint(Canvas);
                // Moves the chart below the header, so it must follow the header's painting: with
                // a height of 80, the chart's row 0 lands on row 80.
                Canvas.SetOrigin(0, -Header.GetHeight());
                Shown->Paint(Canvas);
            }};
}

TChartPicture PictureFor(TPictureFormat Format, const TCylinderwirkung& Model,
                         const TChartComparison* Comparison, const std::string& ReferenceName) {
    return FormatInfo(Format).Header ? ChartDocument(Model, Comparison, ReferenceName)
                                     : ChartPicture(Model, Comparison);
}
