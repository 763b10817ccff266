// SPDX-License-Identifier: MIT
#include "ChartHeader.h"

#include "ChartGeometry.h"
#include "ChartPainter.h"
#include "Dtools1.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMargin = 8;
// Counted into FLinePitch below each line, so Paint has to take it off again to get the height of
// the text alone.
constexpr int32_t kLineGap = 3;
// A swatch looks like one of the chart's squares.
constexpr int32_t kSwatch = ChartGeometry::kSquare;
constexpr int32_t kSwatchGap = 6;

std::string SphText(double V) {
    return FloatToStrDec(2, true, false, V);
}

// The cylinder limits lose their sign here; the header's first line names the notation they belong
// to.
std::string RangeText(const TCylinderwirkung& M, int32_t I) {
    return RangeName(I) + (M.GetVerwenden(I) ? " (ein)" : " (aus)") + ": Sph von " +
           SphText(M.GetSphVon(I)) + " (Zyl-Wirk " + std::to_string(M.GetCylWirkVon(I)) +
           " %) bis " + SphText(M.GetSphBis(I)) + " (Zyl-Wirk " +
           std::to_string(M.GetCylWirkBis(I)) + " %), Zyl von " +
           TwoDecimalText(std::fabs(M.GetCylVon(I))) + " bis " +
           TwoDecimalText(std::fabs(M.GetCylBis(I)));
}

} // namespace

TChartHeader::TChartHeader(const TCylinderwirkung& Model) {
    FLines.push_back({std::string("Preisdefinition Zylinder: ") +
                          (Model.GetPlusCylinder() ? "Plus-Cylinder" : "Minus-Cylinder"),
                      std::nullopt});
    // Ranges count from 1. Those up to kWindowRangeCount are listed even when switched off, later
    // ones only when switched on.
    for (int32_t I = 1; I <= kRangeCount; ++I)
        if (I <= kWindowRangeCount || Model.GetVerwenden(I))
            FLines.push_back({RangeText(Model, I), TCylinderwirkung::GetRangeColor(I)});
    FLines.push_back({"Testwert: Sph " + TwoDecimalText(Model.GetTestSph()) + " / Zyl " +
                          TwoDecimalText(Model.GetTestCyl()),
                      std::nullopt});

    // Measured where the chart's labels are: in logical pixels.
    QImage Scratch(1, 1, QImage::Format_RGB32);
    // Serves only to measure text; nothing is drawn on its single pixel.
    TCanvas Canvas(Scratch);
    Canvas.Font = ChartLabelFont();
    // Starting from the swatch's size keeps a line at least as high as its swatch, even with a
    // smaller font.
    int32_t TextHeight = kSwatch;
    int32_t Right = 0;
    for (const TLine& Line : FLines) {
        // Measured from where Paint puts the text, so Box.Right already holds the left margin and
        // any swatch; only the right margin is added later.
        const TRect Box = Canvas.TextBounds(TextLeft(Line), 0, Line.Text);
        TextHeight = std::max(TextHeight, Box.Bottom - Box.Top);
        Right = std::max(Right, Box.Right);
    }
    FLinePitch = TextHeight + kLineGap;
    FWidth = Right + kMargin;
    // The last line keeps its gap too: five lines with a pitch of 16 give 2 * 8 + 5 * 16 = 96.
    FHeight = 2 * kMargin + int32_t(FLines.size()) * FLinePitch;
}

std::vector<std::string> TChartHeader::GetTexts() const {
    std::vector<std::string> Texts;
    for (const TLine& Line : FLines)
        Texts.push_back(Line.Text);
    return Texts;
}

int32_t TChartHeader::TextLeft(const TLine& Line) {
    return kMargin + (Line.Swatch ? kSwatch + kSwatchGap : 0);
}

void TChartHeader::Paint(TCanvas& Canvas) const {
    const TBrush Brush = Canvas.Brush;
    const TFont Font = Canvas.Font;
    // Must be the font the constructor measured with, or the text would not match the width and
    // line pitch.
    Canvas.Font = ChartLabelFont();
    Canvas.Brush.Color = clWhite;
    int32_t Y = kMargin;
    for (const TLine& Line : FLines) {
        if (Line.Swatch) {
            // Centres the swatch in the text height: for a text 4 pixels higher than the swatch it
            // starts 2 below Y.
            const int32_t Top = Y + (FLinePitch - kLineGap - kSwatch) / 2;
            Canvas.FillRects({{kMargin, Top, kMargin + kSwatch, Top + kSwatch}}, clBlack);
            // One pixel smaller on each side, which leaves the black square below showing as an
            // outline.
            Canvas.FillRects({{kMargin + 1, Top + 1, kMargin + kSwatch - 1, Top + kSwatch - 1}},
                             *Line.Swatch);
        }
        Canvas.TextOut(TextLeft(Line), Y, Line.Text);
        Y += FLinePitch;
    }
    Canvas.Brush = Brush;
    Canvas.Font = Font;
}
