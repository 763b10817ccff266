// SPDX-License-Identifier: MIT
#include "ChartHeader.h"

#include "ChartComparison.h"
#include "ChartGeometry.h"
#include "ChartPainter.h"
#include "ChartSummary.h"
#include "ComparisonText.h"
#include "Dtools1.h"
#include "RangeExplanation.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Builds a header's lines once, in the constructor, and paints them later without looking at the
// model again. The Add methods append to FLines in the order the lines are to stand, some with a
// swatch before the text. Measure then works out pitch, width and height from the finished list,
// and Paint walks the same list with that pitch.
constexpr int32_t kMargin = 8;
constexpr int32_t kLineGap = 3;
// A swatch looks like one of the chart's squares.
constexpr int32_t kSwatch = ChartGeometry::kSquare;
constexpr int32_t kSwatchGap = 6;

std::string SphText(double V) {
    return FloatToStrDec(2, true, false, V);
}

std::string RangeText(const TCylinderwirkung& M, int32_t I) {
    // The cylinder limits are written without their sign: -2 and 2 read alike, and the notation
    // line that AddDefinition puts above the ranges tells which is meant.
    return RangeName(I) + (M.GetVerwenden(I) ? " (ein)" : " (aus)") + ": Sph von " +
           SphText(M.GetSphVon(I)) + " (Zyl-Wirk " + std::to_string(M.GetCylWirkVon(I)) +
           " %) bis " + SphText(M.GetSphBis(I)) + " (Zyl-Wirk " +
           std::to_string(M.GetCylWirkBis(I)) + " %), Zyl von " +
           TwoDecimalText(std::fabs(M.GetCylVon(I))) + " bis " +
           TwoDecimalText(std::fabs(M.GetCylBis(I)));
}

} // namespace

std::string TodayText() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

TChartHeader::TChartHeader(const TCylinderwirkung& Model)
    : TChartHeader(Model, nullptr, std::string()) {}

// Lines keep copies of texts and colours, so Comparison need not outlive this call. Null leaves
// out its lines, and an empty Date the last one.
TChartHeader::TChartHeader(const TCylinderwirkung& Model, const TChartComparison* Comparison,
                           const std::string& ReferenceName, const std::string& Date) {
    AddDefinition(Model);
    FLines.push_back({"Testwert: Sph " + TwoDecimalText(Model.GetTestSph()) + " / Zyl " +
                          TwoDecimalText(Model.GetTestCyl()),
                      std::nullopt});
    AddLines(ExplainChart(SummarizeChart(Model), kWindowRangeCount));
    AddLegend(Model);
    if (Comparison != nullptr)
        AddComparison(*Comparison, ReferenceName);
    if (!Date.empty())
        FLines.push_back({"Stand: " + Date, std::nullopt});
    // Must come last: a line added afterwards would be missing from the width and height.
    Measure();
}

// Splits at each line break: "a\n\nb\n" gives "a", an empty line and "b". A break at the very end
// adds no line, and neither does an empty text.
void TChartHeader::AddLines(std::string Text) {
    for (size_t End = Text.find('\n'); !Text.empty(); End = Text.find('\n')) {
        FLines.push_back({Text.substr(0, End), std::nullopt});
        // Without the test for npos, End + 1 would wrap to 0 after the last line, and the loop
        // would add that line for ever.
        Text = End == std::string::npos ? std::string() : Text.substr(End + 1);
    }
}

// What the chart's frame, marks and white mean, each beside a square that
// shows it.
void TChartHeader::AddLegend(const TCylinderwirkung& Model) {
    FLines.push_back({"Roter Rahmen: der Testwert", clWhite, TMark::Test});
    // Explained only where the model has the chart show these marks.
    if (Model.GetUeberschneidungenZeigen())
        FLines.push_back({"Quadrat in der Mitte: mehrere Lieferbereiche decken das Feld ab",
                          TCylinderwirkung::GetRangeColor(1), TMark::Overlap});
    FLines.push_back({std::string(kWhiteName) + ": kein Lieferbereich deckt das Feld ab", clWhite});
}

void TChartHeader::AddDefinition(const TCylinderwirkung& Model) {
    FLines.push_back({std::string("Preisdefinition Zylinder: ") +
                          (Model.GetPlusCylinder() ? "Plus-Cylinder" : "Minus-Cylinder"),
                      std::nullopt});
    // Ranges count from 1. For a reference it is the reference's own switches that decide which
    // ranges beyond the window's are listed.
    for (int32_t I = 1; I <= kRangeCount; ++I)
        if (I <= kWindowRangeCount || Model.GetVerwenden(I))
            FLines.push_back({RangeText(Model, I), TCylinderwirkung::GetRangeColor(I)});
}

// The reference's definition, the moves as the summary tells them, and what
// the chart's marks and its white mean.
void TChartHeader::AddComparison(const TChartComparison& Comparison,
                                 const std::string& ReferenceName) {
    FLines.push_back({"Vorher („" + ReferenceName + "“):", std::nullopt});
    AddDefinition(Comparison.Reference());
    AddLines(ExplainMoves(Comparison.Moves(), ReferenceName));
    FLines.push_back({"Balken oben im Feld: jetzt ein anderer Lieferbereich als vorher",
                      TCylinderwirkung::GetRangeColor(1), TMark::Change});
}

void TChartHeader::Measure() {
    // Measured where the chart's labels are: in logical pixels.
    QImage Scratch(1, 1, QImage::Format_RGB32);
    TCanvas Canvas(Scratch);
    Canvas.Font = ChartLabelFont();
    // Starts at the swatch's height, so that a swatch fits into its line even where the text is
    // lower.
    int32_t TextHeight = kSwatch;
    int32_t Right = 0;
    for (const TLine& Line : FLines) {
        // Measured from where Paint puts the text, so Box.Right already holds the left margin and
        // any swatch; only the right margin is still to be added.
        const TRect Box = Canvas.TextBounds(TextLeft(Line), 0, Line.Text);
        TextHeight = std::max(TextHeight, Box.Bottom - Box.Top);
        Right = std::max(Right, Box.Right);
    }
    FLinePitch = TextHeight + kLineGap;
    FWidth = Right + kMargin;
    // With texts 13 high the pitch is 16, and ten lines make 2 * 8 + 10 * 16 = 176.
    FHeight = 2 * kMargin + int32_t(FLines.size()) * FLinePitch;
}

std::vector<std::string> TChartHeader::GetTexts() const {
    std::vector<std::string> Texts;
    for (const TLine& Line : FLines)
        Texts.push_back(Line.Text);
    return Texts;
}

int32_t TChartHeader::TextLeft(const TLine& Line) {
    // Asks whether there is a swatch, not for its colour: a white one moves the text too.
    return kMargin + (Line.Swatch ? kSwatch + kSwatchGap : 0);
}

void TChartHeader::Paint(TCanvas& Canvas) const {
    const TBrush Brush = Canvas.Brush;
    const TFont Font = Canvas.Font;
    Canvas.Font = ChartLabelFont();
    Canvas.Brush.Color = clWhite;
    int32_t Y = kMargin;
    for (const TLine& Line : FLines) {
        if (Line.Swatch)
            PaintSwatch(Canvas, Line, Y + (FLinePitch - kLineGap - kSwatch) / 2);
        Canvas.TextOut(TextLeft(Line), Y, Line.Text);
        Y += FLinePitch;
    }
    Canvas.Brush = Brush;
    Canvas.Font = Font;
}

// A square as the chart paints it at 100 %, with the mark the line explains.
void TChartHeader::PaintSwatch(TCanvas& Canvas, const TLine& Line, int32_t Top) {
    using namespace ChartGeometry;
    // A rectangle By pixels in from the swatch's left and top edges alike.
    const auto At = [Top](int32_t By, int32_t Size, int32_t Height) {
        return TRect{kMargin + By, Top + By, kMargin + By + Size, Top + By + Height};
    };
    // Each fill covers part of the one before: black with the colour a pixel further in leaves the
    // outline.
    Canvas.FillRects({At(0, kSwatch, kSwatch)}, clBlack);
    Canvas.FillRects({At(1, kSwatch - 2, kSwatch - 2)}, *Line.Swatch);
    if (Line.Mark == TMark::Change)
        Canvas.FillRects({TRect{kMargin + 1, Top + 1 + kChangeMarkGap, kMargin + kSwatch - 1,
                                Top + 1 + kChangeMarkGap + kChangeMarkHeight}},
                         *Line.Swatch == clWhite ? clBlack : clWhite);
    if (Line.Mark == TMark::Test) {
        // Covers the black outline and the first fill, then leaves a red frame 2 pixels wide.
        Canvas.FillRects({At(0, kSwatch, kSwatch)}, clRed);
        Canvas.FillRects({At(2, kSwatch - 4, kSwatch - 4)}, *Line.Swatch);
    }
    if (Line.Mark == TMark::Overlap) {
        Canvas.FillRects({At(kMarkInset, kMarkSize, kMarkSize)}, clWhite);
        Canvas.FillRects({At(kMarkCoreInset, kMarkCoreSize, kMarkCoreSize)}, clBlack);
    }
}
