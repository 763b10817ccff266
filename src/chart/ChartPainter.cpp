// SPDX-License-Identifier: MIT
#include "ChartPainter.h"

#include "ChartGeometry.h"
#include "Dtools1.h"
#include "cylinderwirkungTypes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace ChartGeometry;

namespace {

constexpr int32_t kUpwards = 900;

// The item after Last (-1 for none), the end of Count items at most: the
// first that starts beyond the pixel Last was found for.
int64_t NextItem(int64_t Last, int64_t Count) {
    return std::clamp<int64_t>(Last + 1, 0, Count);
}

// The squares' insides, batched by colour, and the test square's outline in
// red, 2 pixels wide. The black outlines of all squares are painted before.
class TSquareFills {
public:
    void Add(const TRect& Square, TColor Fill, bool Test) {
        const int32_t Width = Test ? kTestPenWidth : 1;
        if (Test)
            FTestOutlines.push_back(Square);
        FInsides[Fill].push_back(TRect{Square.Left + Width, Square.Top + Width,
                                       Square.Right - Width, Square.Bottom - Width});
    }

    // On top of the inside, for a square that several ranges cover.
    void AddMark(const TRect& Square) {
        FMarks.push_back(Inset(Square, kMarkInset, kMarkSize));
        FMarkCores.push_back(Inset(Square, kMarkCoreInset, kMarkCoreSize));
    }

    void Paint(TCanvas& Canvas) const {
        Canvas.FillRects(FTestOutlines, clRed);
        for (const auto& [Color, Rects] : FInsides)
            Canvas.FillRects(Rects, Color);
        if (!FMarks.empty()) {
            Canvas.FillRects(FMarks, clWhite);
            Canvas.FillRects(FMarkCores, clBlack);
        }
    }

private:
    static constexpr int32_t kTestPenWidth = 2;

    static TRect Inset(const TRect& Square, int32_t By, int32_t Size) {
        return TRect{Square.Left + By, Square.Top + By, Square.Left + By + Size,
                     Square.Top + By + Size};
    }

    std::vector<TRect> FTestOutlines;
    std::map<TColor, std::vector<TRect>> FInsides;
    std::vector<TRect> FMarks;
    std::vector<TRect> FMarkCores;
};

// Leaves brush and font of a canvas as they were found, and takes the
// painter's text images off it again.
class TCanvasStyle {
public:
    explicit TCanvasStyle(TCanvas& Canvas)
        : FCanvas(Canvas), FBrush(Canvas.Brush), FFont(Canvas.Font) {}
    ~TCanvasStyle() {
        FCanvas.Brush = FBrush;
        FCanvas.Font = FFont;
        FCanvas.SetTextImages(nullptr);
    }
    TCanvasStyle(const TCanvasStyle&) = delete;
    TCanvasStyle& operator=(const TCanvasStyle&) = delete;

private:
    TCanvas& FCanvas;
    TBrush FBrush;
    TFont FFont;
};

class TCanvasClip {
public:
    TCanvasClip(TCanvas& Canvas, const TRect& R) : FCanvas(Canvas) { FCanvas.PushClip(R); }
    ~TCanvasClip() { FCanvas.PopClip(); }
    TCanvasClip(const TCanvasClip&) = delete;
    TCanvasClip& operator=(const TCanvasClip&) = delete;

private:
    TCanvas& FCanvas;
};

// Area without Inner: up to four bands, above, below, left and right of it.
std::vector<TRect> Around(const TRect& Area, const TRect& Inner) {
    const TRect In = IntersectRect(Area, Inner);
    if (In.IsEmpty())
        return {Area};
    return {TRect{Area.Left, Area.Top, Area.Right, In.Top},
            TRect{Area.Left, In.Bottom, Area.Right, Area.Bottom},
            TRect{Area.Left, In.Top, In.Left, In.Bottom},
            TRect{In.Right, In.Top, Area.Right, In.Bottom}};
}

// Height of the label text, which is also the width of a turned label.
int64_t LabelHeight(TCanvas& Canvas) {
    return Canvas.TextBounds(0, 0, "0").Bottom;
}

} // namespace

TChartPainter::TChartPainter(const TCylinderwirkung& Model) : FModel(Model) {}

int32_t TChartPainter::GetWidth() const {
    return FModel.GetChartWidth();
}

int32_t TChartPainter::GetHeight() const {
    return FModel.GetChartHeight();
}

void TChartPainter::Paint(TCanvas& Canvas, const TRect& Exposed, const TLabelStrips& Strips) {
    const TRect Chart{0, 0, GetWidth(), GetHeight()};
    const TRect Area = IntersectRect(Exposed, Chart);
    if (Area.IsEmpty())
        return;

    // Straight onto the target within Area: a window's backing store buffers
    // already, and a vector target keeps its squares and text.
    const TCanvasStyle Style(Canvas);
    const TCanvasClip Clip(Canvas, Area);
    Canvas.SetTextImages(&FLabelImages);
    Canvas.Font = ChartLabelFont();
    Canvas.Brush.Color = clWhite;

    // Squares never overlap, nor do labels and squares. The squares cover
    // their block, so white goes only around it: a pixel written once less.
    // Under the strips there are no squares.
    const TRect Beside = IntersectRect(
        Area, TRect{Strips.Left + kLeftMargin, Strips.Top + kTopMargin, Area.Right, Area.Bottom});
    const TSquaresBlock Squares{VisibleColumns(Beside, kSquare), VisibleRows(Beside, kSquare)};
    const TRect SquaresArea =
        Beside.IsEmpty() ? TRect{} : IntersectRect(SquaresRect(Squares), Beside);
    Canvas.FillRects(Around(Area, SquaresArea), clWhite);
    if (!SquaresArea.IsEmpty()) {
        const TCanvasClip SquaresClip(Canvas, SquaresArea);
        PaintSquares(Canvas, Squares, SquaresRect(Squares));
    }
    PaintSphereLabels(Canvas, Area, Strips);
    PaintCylinderLabels(Canvas, Area, Strips);
}

std::optional<TRect> TChartPainter::TestSquare() const {
    const double Cyl = FModel.GetPlusCylinder() ? FModel.GetTestCyl() : -FModel.GetTestCyl();
    const double Sph = FModel.GetMaxSph() + 0.75 - FModel.GetTestSph();
    // Only the nearest column and row can hold it; NaN and far values have none.
    if (!(Cyl > -1 && Cyl < double(ColumnCount()) && Sph > -1 && Sph < double(RowCount())))
        return std::nullopt;
    const int64_t K = std::llround(Cyl * 4);
    const int64_t J = std::llround(Sph * 4);
    if (K < 0 || J < 0 || K >= ColumnCount() || J >= RowCount())
        return std::nullopt;
    const TChartSquare Square = SquareOf(ColumnOf(K), J);
    if (!IsTestSquare(Square))
        return std::nullopt;
    return Square.Rect;
}

bool TChartPainter::IsTestSquare(const TChartSquare& Square) const {
    return FloatIsZero(Square.Sph - FModel.GetTestSph()) &&
           FloatIsZero(Square.Cyl - FModel.GetTestCyl());
}

std::optional<TChartSquare> TChartPainter::SquareAt(int32_t X, int32_t Y) const {
    const int64_t K = ColumnAt(X);
    const int64_t J = RowAt(Y);
    if (K < 0 || J < 0 || K >= ColumnCount() || J >= RowCount())
        return std::nullopt;
    return SquareOf(ColumnOf(K), J);
}

TChartPainter::TColumn TChartPainter::ColumnOf(int64_t K) const {
    return {CylinderOfColumn(K), int32_t(ColumnX(K))};
}

int64_t TChartPainter::ColumnCount() const {
    return FModel.GetColumnCount();
}

int64_t TChartPainter::RowCount() const {
    return FModel.GetRowCount();
}

double TChartPainter::CylinderOfColumn(int64_t K) const {
    return FModel.GetColumnCyl(K);
}

double TChartPainter::SphereOfRow(int64_t J) const {
    return FModel.GetRowSph(J);
}

TChartPainter::TSpan TChartPainter::VisibleColumns(const TRect& Area, int64_t Extent) const {
    return {NextItem(LastColumnFrom(Area.Left - Extent), ColumnCount()),
            NextItem(LastColumnFrom(int64_t(Area.Right) - 1), ColumnCount())};
}

TChartPainter::TSpan TChartPainter::VisibleRows(const TRect& Area, int64_t Extent) const {
    return {NextItem(LastRowFrom(Area.Top - Extent), RowCount()),
            NextItem(LastRowFrom(int64_t(Area.Bottom) - 1), RowCount())};
}

// The pixels the block of squares covers, squares and gaps; empty when no
// square is visible.
TRect TChartPainter::SquaresRect(const TSquaresBlock& Block) const {
    const auto& [Columns, Rows] = Block;
    if (Columns.First >= Columns.End || Rows.First >= Rows.End)
        return {};
    return TRect{int32_t(ColumnX(Columns.First)), int32_t(RowY(Rows.First)),
                 int32_t(ColumnX(Columns.End - 1) + kSquare),
                 int32_t(RowY(Rows.End - 1) + kSquare)};
}

TChartLayout TChartPainter::Layout() const {
    return {GetWidth(), GetHeight(), SphereOfRow(0), FModel.GetPlusCylinder()};
}

// The colour from the classification, with the mark where several ranges
// cover the square and marks are shown; the frame where the test
// prescription falls on the square's own values.
TSquareLook TChartPainter::LookOf(const TChartSquare& Square, bool Marks) const {
    const bool Test = IsTestSquare(Square);
    if (!Marks)
        return {FModel.GetFarbe(Square.Sph, Square.Cyl), Test, false};
    const TCoverage Coverage = FModel.GetCoverage(Square.Sph, Square.Cyl);
    return {TCylinderwirkung::GetRangeColor(Coverage.Deciding), Test, Coverage.Covering > 1};
}

void TChartPainter::SquaresIn(const TRect& Area, std::vector<TLookedSquare>& Squares) const {
    const TSquaresBlock Block{VisibleColumns(Area, kSquare), VisibleRows(Area, kSquare)};
    Squares.clear();
    Squares.reserve(size_t(std::max<int64_t>(0, Block.Columns.End - Block.Columns.First) *
                           std::max<int64_t>(0, Block.Rows.End - Block.Rows.First)));
    const bool Marks = FModel.GetUeberschneidungenZeigen();
    ForEachSquare(Block, [this, Marks, &Squares](const TChartSquare& Square) {
        Squares.push_back({Square.Rect, LookOf(Square, Marks)});
    });
}

// In one batch per colour; the test prescription's square framed in red.
// Rect is the block's SquaresRect.
void TChartPainter::PaintSquares(TCanvas& Canvas, const TSquaresBlock& Block,
                                 const TRect& Rect) const {
    PaintOutlines(Canvas, Block, Rect);
    const bool Marks = FModel.GetUeberschneidungenZeigen();
    TSquareFills Squares;
    ForEachSquare(Block, [this, Marks, &Squares](const TChartSquare& Square) {
        const TSquareLook Look = LookOf(Square, Marks);
        Squares.Add(Square.Rect, Look.Fill, Look.Test);
        if (Look.Mark)
            Squares.AddMark(Square.Rect);
    });
    Squares.Paint(Canvas);
}

// Every square is outlined in black: the block is filled black and the gaps
// between its columns and rows white again, a few dozen rectangles and far
// fewer pixels than a black square under each inside.
void TChartPainter::PaintOutlines(TCanvas& Canvas, const TSquaresBlock& Block,
                                  const TRect& Rect) const {
    const auto& [Columns, Rows] = Block;
    Canvas.FillRects({Rect}, clBlack);
    std::vector<TRect> Gaps;
    for (int64_t K = Columns.First; K + 1 < Columns.End; ++K)
        Gaps.push_back(
            TRect{int32_t(ColumnX(K) + kSquare), Rect.Top, int32_t(ColumnX(K + 1)), Rect.Bottom});
    for (int64_t J = Rows.First; J + 1 < Rows.End; ++J)
        Gaps.push_back(
            TRect{Rect.Left, int32_t(RowY(J) + kSquare), Rect.Right, int32_t(RowY(J + 1))});
    Canvas.FillRects(Gaps, clWhite);
}

// Beside the last row of each group, the whole sphere, in the left strip
// below the corner.
void TChartPainter::PaintSphereLabels(TCanvas& Canvas, const TRect& Area,
                                      const TLabelStrips& Strips) const {
    const TRect Strip = IntersectRect(
        Area, TRect{Strips.Left, Strips.Top + kTopMargin, Strips.Left + kLeftMargin, Area.Bottom});
    if (Strip.IsEmpty())
        return;
    const TCanvasClip Clip(Canvas, Strip);
    const int32_t X = Strips.Left + kSphLabelX;
    const TSpan Rows = VisibleRows(Strip, LabelHeight(Canvas));
    for (int64_t J = Rows.First + (3 - Rows.First % 4); J < Rows.End; J += 4) {
        const auto Y = int32_t(RowY(J));
        const std::string Text = TwoDecimalText(SphereOfRow(J));
        if (RectsIntersect(Canvas.TextBounds(X, Y, Text), Strip))
            Canvas.TextOut(X, Y, Text);
    }
}

// Turned upwards above the first column of each group, the whole cylinder,
// in the top strip right of the corner.
void TChartPainter::PaintCylinderLabels(TCanvas& Canvas, const TRect& Area,
                                        const TLabelStrips& Strips) const {
    const TRect Strip = IntersectRect(
        Area, TRect{Strips.Left + kLeftMargin, Strips.Top, Area.Right, Strips.Top + kTopMargin});
    if (RowCount() == 0 || Strip.IsEmpty())
        return;
    const TCanvasClip Clip(Canvas, Strip);
    const int32_t Y = Strips.Top + kCylLabelY;
    const TSpan Columns = VisibleColumns(Strip, LabelHeight(Canvas));
    Canvas.Font.Orientation = kUpwards;
    for (int64_t K = (Columns.First + 3) / 4 * 4; K < Columns.End; K += 4) {
        const auto X = int32_t(ColumnX(K));
        const std::string Text = TwoDecimalText(CylinderOfColumn(K));
        if (RectsIntersect(Canvas.TextBounds(X, Y, Text), Strip))
            Canvas.TextOut(X, Y, Text);
    }
    Canvas.Font.Orientation = 0;
}

// The chart is white on every desktop, so its labels are black on every one.
TFont ChartLabelFont() {
    TFont Font;
    Font.Name = "Arial";
    Font.Size = 8;
    Font.Color = clBlack;
    return Font;
}

void PaintChart(const TCylinderwirkung& Model, TCanvas& Canvas) {
    PaintChart(Model, Canvas, TRect{0, 0, Model.GetChartWidth(), Model.GetChartHeight()});
}

void PaintChart(const TCylinderwirkung& Model, TCanvas& Canvas, const TRect& Exposed) {
    TChartPainter(Model).Paint(Canvas, Exposed);
}
