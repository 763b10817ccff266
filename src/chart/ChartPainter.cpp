// SPDX-License-Identifier: MIT
#include "ChartPainter.h"

#include "ChartComparison.h"
#include "ChartGeometry.h"
#include "ChartSummary.h"
#include "Dtools1.h"
#include "Faces.h"
#include "cylinderwirkungTypes.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace ChartGeometry;

namespace {

constexpr int32_t kUpwards = 900;

// A square's fill tells its deciding range: every range has a colour of its
// own, and none is white.
constexpr bool EveryRangeHasAColourOfItsOwn() {
    for (size_t I = 0; I < kRangeColors.size(); ++I) {
        if (kRangeColors[I].Color == kNoRangeColor)
            return false;
        for (size_t J = I + 1; J < kRangeColors.size(); ++J)
            if (kRangeColors[I].Color == kRangeColors[J].Color)
                return false;
    }
    return true;
}
static_assert(EveryRangeHasAColourOfItsOwn());
// Above this many rows in view, squares are coloured from their column's runs.
constexpr int64_t kRowsWorthRuns = 64;

// The item after Last (-1 for none), the end of Count items at most: the
// first that starts beyond the pixel Last was found for.
int64_t NextItem(int64_t Last, int64_t Count) {
    return std::clamp<int64_t>(Last + 1, 0, Count);
}

// The black outline, 1 pixel, stays while a square keeps half its size:
// a smaller one is all colour, or it would show hardly any.
int32_t OutlineWidth(TChartZoom Zoom) {
    return Zoom.Length(kSquare) >= kSquare / 2 ? 1 : 0;
}

// The red frame, 2 pixels at 100 %, shrinks with the squares but never
// below a pixel, so that it shows at every zoom.
int32_t FrameWidth(TChartZoom Zoom) {
    constexpr int32_t kWholeWidth = 2;
    const int32_t Rounded =
        (kWholeWidth * Zoom.Parts() + TChartZoom::kWhole / 2) / TChartZoom::kWhole;
    return std::max(1, Rounded);
}

// What a square shows of its fill: all but its outline, or its frame.
TRect InsideOf(const TRect& Square, int32_t Width) {
    return TRect{Square.Left + Width, Square.Top + Width, Square.Right - Width,
                 Square.Bottom - Width};
}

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
std::array<TRect, 4> Around(const TRect& Area, const TRect& Inner) {
    const TRect In = IntersectRect(Area, Inner);
    if (In.IsEmpty())
        return {Area, TRect{}, TRect{}, TRect{}};
    return {TRect{Area.Left, Area.Top, Area.Right, In.Top},
            TRect{Area.Left, In.Bottom, Area.Right, Area.Bottom},
            TRect{Area.Left, In.Top, In.Left, In.Bottom},
            TRect{In.Right, In.Top, Area.Right, In.Bottom}};
}

// Height of the label text, which is also the width of a turned label, in
// logical pixels, where the chart is painted: the font's, measured once.
int64_t MeasuredLabelHeight() {
    static const int64_t Height = [] {
        QImage Scratch(1, 1, QImage::Format_RGB32);
        TCanvas Canvas(Scratch);
        Canvas.Font = ChartLabelFont();
        return int64_t(Canvas.TextBounds(0, 0, "0").Bottom);
    }();
    return Height;
}

// How far below a label's top the middle of its digits' ink lies, which is
// how far across a turned label's digits stand from its left: measured once
// on a digit painted in the label font.
int64_t MeasuredLabelInkMiddle() {
    static const int64_t Middle = [] {
        // A digit is narrower than the label is high.
        const auto Side = int32_t(std::max<int64_t>(1, MeasuredLabelHeight()));
        QImage Digit(Side, Side, QImage::Format_RGB32);
        Digit.fill(Qt::white);
        {
            TCanvas Canvas(Digit);
            Canvas.Font = ChartLabelFont();
            Canvas.TextOut(0, 0, "0");
        }
        int32_t First = -1;
        int32_t Last = -1;
        for (int32_t Y = 0; Y < Digit.height(); ++Y)
            for (int32_t X = 0; X < Digit.width(); ++X)
                if (Digit.pixel(X, Y) != QColor(Qt::white).rgb()) {
                    First = First < 0 ? Y : First;
                    Last = Y;
                    break;
                }
        return First < 0 ? int64_t(Digit.height()) / 2 : int64_t(First + Last + 1) / 2;
    }();
    return Middle;
}

// Every group's gap keeps a pixel of its own across and down, in the
// largest chart: else a grid in the gaps would stand after some groups and
// not after others.
bool EveryGroupGapShows(TChartZoom Zoom) {
    const auto Shows = [Zoom](int64_t Groups, auto LastEnd, int64_t Margin) {
        for (int64_t G = 0; G + 1 < Groups; ++G)
            if (Zoom.Point(LastEnd(G) + kGroupGap + kSquareGap, Margin) <=
                Zoom.Point(LastEnd(G), Margin))
                return false;
        return true;
    };
    const int64_t CylGroups = (kMaxChartWidth - kLeftMargin) / kGroupPitch;
    const int64_t SphGroups = (kMaxChartHeight - kTopMargin) / kGroupPitch;
    return Shows(
               CylGroups, [](int64_t G) { return ColumnX(4 * G) + kSquare; }, kLeftMargin) &&
           Shows(
               SphGroups, [](int64_t G) { return RowY(4 * G + 3) + kSquare; }, kTopMargin);
}

// Below a pixel for each square, each pixel stands for several.
bool IsOverview(TChartZoom Zoom) {
    return int64_t(Zoom.Parts()) * kSquare < TChartZoom::kWhole;
}

// Squares too small for a frame inside them have the test's ringed.
bool RingsTheTest(TChartZoom Zoom) {
    return Zoom.Length(kSquare) < kTestFrameLeast;
}

// A part Size pixels across and down in the middle of a square on screen:
// every square of a size has it in the same place.
TRect Centred(const TRect& Square, int64_t Size) {
    const auto Left = int32_t(Square.Left + (Square.Right - Square.Left - Size) / 2);
    const auto Top = int32_t(Square.Top + (Square.Bottom - Square.Top - Size) / 2);
    return TRect{Left, Top, Left + int32_t(Size), Top + int32_t(Size)};
}

// The range most of a pixel's squares are decided by, the later of two as
// many; white (0) only where all of them are white.
using TDecidingCount = std::array<int64_t, kRangeCount + 1>;
int32_t MostDeciding(const TDecidingCount& Count) {
    int32_t Most = 0;
    for (int32_t I = 1; I <= kRangeCount; ++I)
        if (Count[size_t(I)] > 0 && (Most == 0 || Count[size_t(I)] >= Count[size_t(Most)]))
            Most = I;
    return Most;
}

} // namespace

// Every fill of a paint, for all its exposed rectangles at once, batched by
// colour and painted in layers: white around the blocks of squares, each
// block black for the squares' outlines with the gaps between its columns
// and rows white again (or, where squares have none, white with grey lines
// between the groups: then white squares need nothing), the test square's outline in red, the
// squares' insides, the marks, the ring of a test square too small for a frame. The rectangles do
// not overlap, so one layer of all of them after the other paints what each would alone. Zoomed
// out, the insides of squares that touch within a column become one. Squares are cut to the clip of
// their block here, which costs far less than a clip of the canvas for the few squares an edit
// repaints.
class TChartPainter::TSquareFills {
public:
    TSquareFills(int32_t OutlineWidth, int32_t FrameWidth, bool AsShapes)
        : FOutlineWidth(OutlineWidth), FFrameWidth(FrameWidth), FAsShapes(AsShapes) {}

    // Pixels of the overview, in their colour.
    void AddPixels(const TRect& Rect, TColor Fill) { AddInside(Rect, Fill); }

    // The ring around the test square, cut to Area.
    void AddTestRing(const TRect& Ring, const TRect& Area) {
        const TRect Edges[] = {{Ring.Left, Ring.Top, Ring.Right, Ring.Top + 1},
                               {Ring.Left, Ring.Bottom - 1, Ring.Right, Ring.Bottom},
                               {Ring.Left, Ring.Top + 1, Ring.Left + 1, Ring.Bottom - 1},
                               {Ring.Right - 1, Ring.Top + 1, Ring.Right, Ring.Bottom - 1}};
        for (const TRect& Edge : Edges)
            if (const TRect In = IntersectRect(Edge, Area); !In.IsEmpty())
                FRings.push_back(In);
    }

    void AddWhite(const std::array<TRect, 4>& Rects) {
        for (const TRect& R : Rects)
            if (!R.IsEmpty())
                FWhite.push_back(R);
    }

    // A block of squares, Rect, before its squares; they and its gaps are cut to it.
    void AddBlock(const TRect& Rect) {
        FClip = Rect;
        FBlock = &(FOutlineWidth > 0 ? FBlack : FWhite);
        FBlock->push_back(Rect);
    }

    // Between two groups of squares without outlines.
    void AddGridLine(const TRect& Line) {
        if (const TRect In = IntersectRect(Line, FClip); !In.IsEmpty())
            FGrid.push_back(In);
    }

    void AddGap(const TRect& Gap) {
        if (const TRect In = IntersectRect(Gap, FClip); !In.IsEmpty())
            FGaps.push_back(In);
    }

    void Add(const TRect& Square, TColor Fill, bool Test) {
        const int32_t Width = Test ? FFrameWidth : FOutlineWidth;
        std::vector<TRect>* const Block = std::exchange(FBlock, nullptr);
        // On the white block, a white square without an outline needs nothing.
        if (!Test && Width == 0 && Fill == clWhite)
            return;
        const TRect Inside = IntersectRect(InsideOf(Square, Width), FClip);
        // An edit mostly repaints a square's inside alone: then neither the
        // block nor the frame under it shows, and each fill of a rectangle
        // that is not all of the region costs Qt a clip line by line.
        if (Block != nullptr && Inside == FClip)
            Block->pop_back();
        else if (Test)
            FTestOutlines.push_back(IntersectRect(Square, FClip));
        if (!Inside.IsEmpty())
            AddInside(Inside, Fill);
    }

    // Neighbours mostly share their colour: the batch is looked up anew only
    // when it changes.
    void AddInside(const TRect& Inside, TColor Fill) {
        if (FLastRects == nullptr || Fill != FLastFill) {
            FLastRects = &FInsides[Fill];
            FLastFill = Fill;
        }
        std::vector<TRect>& Rects = *FLastRects;
        if (!Rects.empty() && Rects.back().Left == Inside.Left &&
            Rects.back().Right == Inside.Right && Rects.back().Bottom == Inside.Top)
            Rects.back().Bottom = Inside.Bottom;
        else
            Rects.push_back(Inside);
    }

    // On top of the inside, for a square that several ranges cover: the
    // mark and its core where the zoom puts them, unless it leaves them out.
    void AddMark(const TRect& Mark, const TRect& Core) {
        if (const TRect In = IntersectRect(Mark, FClip); !In.IsEmpty())
            FMarks.push_back(In);
        if (const TRect In = IntersectRect(Core, FClip); !In.IsEmpty())
            FMarkCores.push_back(In);
    }

    // On top of the inside of a square decided otherwise than in the
    // reference: a bar across its top, in black or white, whichever stands
    // out from its fill. Where a frame leaves no inside, over the frame.
    void AddChangeMark(const TRect& Square, TColor Fill, bool Test, TChartZoom Zoom) {
        const TRect Framed = InsideOf(Square, Test ? FFrameWidth : FOutlineWidth);
        const TRect& Inside = Framed.IsEmpty() ? Square : Framed;
        const auto Height = int32_t(std::max<int64_t>(1, Zoom.Length(kChangeMarkHeight)));
        const int32_t Gap = Inside.Bottom - Inside.Top >= 4 * Height ? kChangeMarkGap : 0;
        const TRect Bar = IntersectRect(
            TRect{Inside.Left, Inside.Top + Gap, Inside.Right, Inside.Top + Gap + Height}, Inside);
        if (const TRect In = IntersectRect(Bar, FClip); !In.IsEmpty())
            (Fill == clWhite ? FBlackChangeMarks : FWhiteChangeMarks).push_back(In);
    }

    void Paint(TCanvas& Canvas) const {
        Fill(Canvas, FWhite, clWhite);
        Fill(Canvas, FBlack, clBlack);
        Fill(Canvas, FGrid, kGridColor);
        Fill(Canvas, FGaps, clWhite);
        Fill(Canvas, FTestOutlines, clRed);
        for (const auto& [Color, Rects] : FInsides)
            Fill(Canvas, Rects, Color);
        if (!FMarks.empty()) {
            Fill(Canvas, FMarks, clWhite);
            Fill(Canvas, FMarkCores, clBlack);
        }
        if (!FBlackChangeMarks.empty())
            Fill(Canvas, FBlackChangeMarks, clBlack);
        if (!FWhiteChangeMarks.empty())
            Fill(Canvas, FWhiteChangeMarks, clWhite);
        Fill(Canvas, FRings, clRed);
    }

    // Where each stale square is a rectangle of its own, a paint's region
    // holds many of them, and a batch of many is filled as one shape: Qt
    // then clips one fill to the region instead of each.
    void Fill(TCanvas& Canvas, const std::vector<TRect>& Rects, TColor Color) const {
        constexpr size_t kShapeLeast = 16;
        if (FAsShapes && Rects.size() >= kShapeLeast)
            Canvas.FillShape(Rects, Color);
        else
            Canvas.FillRects(Rects, Color);
    }

private:
    int32_t FOutlineWidth;
    int32_t FFrameWidth;
    bool FAsShapes;
    TRect FClip;
    // Where the block's own fill went, until a square is added to it.
    std::vector<TRect>* FBlock = nullptr;
    std::vector<TRect> FWhite;
    std::vector<TRect> FBlack;
    std::vector<TRect> FGrid;
    std::vector<TRect> FGaps;
    std::vector<TRect> FTestOutlines;
    std::map<TColor, std::vector<TRect>> FInsides;
    TColor FLastFill = clWhite;
    std::vector<TRect>* FLastRects = nullptr;
    std::vector<TRect> FMarks;
    std::vector<TRect> FMarkCores;
    std::vector<TRect> FBlackChangeMarks;
    std::vector<TRect> FWhiteChangeMarks;
    std::vector<TRect> FRings;
};

TChartPainter::TChartPainter(const TCylinderwirkung& Model) : FModel(Model) {}

// Found when first painted: a painter made to compare looks or layouts
// never needs it.
bool TChartPainter::ShowsGrid() const {
    if (!FGrid)
        FGrid = EveryGroupGapShows(FZoom);
    return *FGrid;
}

// Zoomed out, the last labels reach beyond the chart's end: it grows for them.
int32_t TChartPainter::GetWidth() const {
    const int64_t Chart = FZoom.Point(FModel.GetChartWidth(), kLeftMargin);
    if (ColumnCount() == 0)
        return int32_t(Chart);
    return int32_t(std::max(Chart, ColumnLabelX(ColumnCount() - 1) + LabelHeight()));
}

int32_t TChartPainter::GetHeight() const {
    const int64_t Chart = FZoom.Point(FModel.GetChartHeight(), kTopMargin);
    if (RowCount() == 0)
        return int32_t(Chart);
    return int32_t(std::max(Chart, RowLabelY(RowCount() - 1) + LabelHeight()));
}

void TChartPainter::SetZoom(TChartZoom Zoom) {
    FZoom = Zoom;
    FGrid.reset();
}

// The chart's size grows with the zoom: the largest parts that fit are
// found by halving.
TChartZoom TChartPainter::FittedZoom(int32_t Width, int32_t Height) const {
    TChartPainter Trial(FModel);
    const auto Fits = [&](int32_t Parts) {
        Trial.SetZoom(TChartZoom(Parts));
        return Trial.GetWidth() <= Width && Trial.GetHeight() <= Height;
    };
    int32_t Low = 1;
    int32_t High = TChartZoom::kWhole;
    if (Fits(High))
        return TChartZoom(High);
    while (High - Low > 1) {
        const int32_t Mid = Low + (High - Low) / 2;
        (Fits(Mid) ? Low : High) = Mid;
    }
    return TChartZoom(Low);
}

int64_t TChartPainter::LabelHeight() const {
    return MeasuredLabelHeight();
}

int64_t TChartPainter::LabelInkMiddle() const {
    return MeasuredLabelInkMiddle();
}

// At 100 % a label starts at its square's edge. Zoomed out, its digits'
// middle is level with the middle of the row or column it names, rounded
// up, so that a row of a pixel or two holds it.
int64_t TChartPainter::RowLabelY(int64_t J) const {
    if (FZoom.IsWhole())
        return RowTop(J);
    return (RowTop(J) + RowBottom(J) + 1) / 2 - LabelInkMiddle();
}

int64_t TChartPainter::ColumnLabelX(int64_t K) const {
    if (FZoom.IsWhole())
        return ColumnLeft(K);
    return (ColumnLeft(K) + ColumnRight(K) + 1) / 2 - LabelInkMiddle();
}

void TChartPainter::Paint(TCanvas& Canvas, const TRect& Exposed, const TLabelStrips& Strips) {
    Paint(Canvas, std::vector<TRect>{Exposed}, Strips);
}

void TChartPainter::Paint(TCanvas& Canvas, const std::vector<TRect>& Exposed,
                          const TLabelStrips& Strips) {
    const TRect Chart{0, 0, GetWidth(), GetHeight()};
    // Straight onto the target within each area: a window's backing store
    // buffers already, and a vector target keeps its squares and text.
    const TCanvasStyle Style(Canvas);
    Canvas.SetTextImages(&FLabelImages);
    Canvas.Font = ChartLabelFont();
    Canvas.Brush.Color = clWhite;
    TSquareFills Fills(OutlineWidth(FZoom), FrameWidth(FZoom),
                       FZoom.Length(kSquare) >= kOwnRectangleSquare);
    const std::optional<TCell> Test = TestCell();
    if (FRuns != nullptr)
        FRuns->Summarize(FModel);
    std::vector<TRect> Areas;
    for (const TRect& Rect : Exposed) {
        const TRect Area = IntersectRect(Rect, Chart);
        if (Area.IsEmpty())
            continue;
        Areas.push_back(Area);
        // Squares never overlap, nor do labels and squares. The squares
        // cover their block, so white goes only around it: a pixel written
        // once less. Under the strips there are no squares.
        const TRect Beside = BesideStrips(Area, Strips);
        const TSquaresBlock Squares{VisibleColumns(Beside, kSquare, 0),
                                    VisibleRows(Beside, kSquare, 0)};
        // Without outlines the gaps are the grid's, whichever squares
        // border them.
        const TSquaresBlock Block =
            OutlineWidth(FZoom) > 0 ? Squares : TSquaresBlock{{0, ColumnCount()}, {0, RowCount()}};
        const TRect SquaresArea =
            Beside.IsEmpty() ? TRect{} : IntersectRect(SquaresRect(Block), Beside);
        Fills.AddWhite(Around(Area, SquaresArea));
        if (IsOverview(FZoom) && !SquaresArea.IsEmpty())
            AddOverview(Fills, SquaresArea);
        else if (!SquaresArea.IsEmpty())
            AddSquares(Fills, Squares, SquaresArea, Test);
        // Over the squares and the white around them alike.
        if (Test && RingsTheTest(FZoom))
            Fills.AddTestRing(TestRing(*Test), Beside);
    }
    Fills.Paint(Canvas);
    for (const TRect& Area : Areas) {
        PaintSphereLabels(Canvas, Area, Strips);
        PaintCylinderLabels(Canvas, Area, Strips);
        PaintCorner(Canvas, Area, Strips);
    }
}

std::optional<TRect> TChartPainter::TestSquare() const {
    const std::optional<TCell> Cell = TestCell();
    if (!Cell)
        return std::nullopt;
    return RingsTheTest(FZoom) ? TestRing(*Cell) : SquareRect(Cell->K, Cell->J);
}

// Centred on the square, a pixel outside it at the least.
TRect TChartPainter::TestRing(const TCell& Cell) const {
    const TRect Square = SquareRect(Cell.K, Cell.J);
    const auto Grown = [](int32_t First, int32_t End) {
        const int32_t Size = std::max(kTestFrameLeast, End - First + 2);
        const int32_t Start = First - (Size - (End - First)) / 2;
        return std::pair{Start, Start + Size};
    };
    const auto [Left, Right] = Grown(Square.Left, Square.Right);
    const auto [Top, Bottom] = Grown(Square.Top, Square.Bottom);
    return TRect{Left, Top, Right, Bottom};
}

TRect TChartPainter::MarkOf(const TRect& Square) const {
    return Centred(Square, FZoom.Length(kMarkSize));
}

TRect TChartPainter::MarkCoreOf(const TRect& Square) const {
    return Centred(Square, FZoom.Length(kMarkCoreSize));
}

std::optional<TChartPainter::TCell> TChartPainter::TestCell() const {
    const double Cyl = FModel.GetPlusCylinder() ? FModel.GetTestCyl() : -FModel.GetTestCyl();
    const double Sph = FModel.GetMaxSph() + 0.75 - FModel.GetTestSph();
    // Only the nearest column and row can hold it; NaN and far values have none.
    if (!(Cyl > -1 && Cyl < double(ColumnCount()) && Sph > -1 && Sph < double(RowCount())))
        return std::nullopt;
    const int64_t K = std::llround(Cyl * 4);
    const int64_t J = std::llround(Sph * 4);
    if (K < 0 || J < 0 || K >= ColumnCount() || J >= RowCount() ||
        !IsTestSquare(SquareOf(ColumnOf(K), J)))
        return std::nullopt;
    return TCell{K, J};
}

bool TChartPainter::IsTestSquare(const TChartSquare& Square) const {
    return FloatIsZero(Square.Sph - FModel.GetTestSph()) &&
           FloatIsZero(Square.Cyl - FModel.GetTestCyl());
}

std::optional<TChartSquare> TChartPainter::SquareAt(int32_t X, int32_t Y) const {
    if (IsOverview(FZoom))
        return OverviewSquareAt(X, Y);
    // The square under the last point of the chart that stands at (X, Y).
    const int64_t K = ColumnAt(FZoom.Inverse(X, kLeftMargin));
    const int64_t J = RowAt(FZoom.Inverse(Y, kTopMargin));
    if (K < 0 || J < 0 || K >= ColumnCount() || J >= RowCount())
        return std::nullopt;
    return SquareOf(ColumnOf(K), J);
}

TChartPainter::TColumn TChartPainter::ColumnOf(int64_t K) const {
    return {CylinderOfColumn(K), int32_t(ColumnLeft(K)), int32_t(ColumnRight(K))};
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

int64_t TChartPainter::ColumnLeft(int64_t K) const {
    return FZoom.Point(ColumnX(K), kLeftMargin);
}

// A pixel at the least, which the overview's squares share.
int64_t TChartPainter::ColumnRight(int64_t K) const {
    return std::max(ColumnLeft(K) + 1, FZoom.Point(ColumnX(K) + kSquare, kLeftMargin));
}

int64_t TChartPainter::RowTop(int64_t J) const {
    return FZoom.Point(RowY(J), kTopMargin);
}

int64_t TChartPainter::RowBottom(int64_t J) const {
    return std::max(RowTop(J) + 1, FZoom.Point(RowY(J) + kSquare, kTopMargin));
}

TRect TChartPainter::SquareRect(int64_t K, int64_t J) const {
    return TRect{int32_t(ColumnLeft(K)), int32_t(RowTop(J)), int32_t(ColumnRight(K)),
                 int32_t(RowBottom(J))};
}

// An item reaches past a screen pixel P when its end in the chart lies past
// the last point of the chart at P, or its start past the last point at
// P - ScreenExtent.
TChartPainter::TSpan TChartPainter::VisibleColumns(const TRect& Area, int64_t ChartExtent,
                                                   int64_t ScreenExtent) const {
    const int64_t Left = FZoom.Inverse(Area.Left - ScreenExtent, kLeftMargin) - ChartExtent;
    return {NextItem(LastColumnFrom(Left), ColumnCount()),
            NextItem(LastColumnFrom(FZoom.Inverse(int64_t(Area.Right) - 1, kLeftMargin)),
                     ColumnCount())};
}

TChartPainter::TSpan TChartPainter::VisibleRows(const TRect& Area, int64_t ChartExtent,
                                                int64_t ScreenExtent) const {
    const int64_t Top = FZoom.Inverse(Area.Top - ScreenExtent, kTopMargin) - ChartExtent;
    return {NextItem(LastRowFrom(Top), RowCount()),
            NextItem(LastRowFrom(FZoom.Inverse(int64_t(Area.Bottom) - 1, kTopMargin)), RowCount())};
}

// Labels Stride groups apart stand at least a pixel apart where the zoom
// puts groups closest, a pixel nearer than its length; every group has its
// label at 100 %.
int64_t TChartPainter::LabelStride() const {
    const int64_t Height = LabelHeight();
    int64_t Stride = 1;
    while (FZoom.Length(Stride * kGroupPitch) < Height + 2)
        ++Stride;
    return Stride;
}

// The pixels the block of squares covers, squares and gaps; empty when no
// square is visible.
TRect TChartPainter::SquaresRect(const TSquaresBlock& Block) const {
    const auto& [Columns, Rows] = Block;
    if (Columns.First >= Columns.End || Rows.First >= Rows.End)
        return {};
    return TRect{int32_t(ColumnLeft(Columns.First)), int32_t(RowTop(Rows.First)),
                 int32_t(ColumnRight(Columns.End - 1)), int32_t(RowBottom(Rows.End - 1))};
}

TChartLayout TChartPainter::Layout() const {
    return {GetWidth(), GetHeight(), SphereOfRow(0), FModel.GetPlusCylinder(), FZoom};
}

// Every square of the block with its look, column by column, each from the
// top row down: the colour of the range that decides it, the frame where the
// test prescription falls on it, the mark where several ranges cover it,
// marks are shown and the zoom leaves room for one. A column's runs cost a few dozen range tests:
// worth it once it has more squares in view, as a zoomed out or a whole chart has, and
// always when the summary found them already.
template <typename VisitFn>
void TChartPainter::ForEachLook(const TSquaresBlock& Block, const std::optional<TCell>& Test,
                                VisitFn Visit) const {
    const TChartSummarizer* const Runs = FRuns;
    // Named, not bound: the lambda below uses them.
    const TSpan& Columns = Block.Columns;
    const TSpan& Rows = Block.Rows;
    // Each row's sphere and place once, not once for every column; kept from
    // one block to the next, as a key's paint has dozens of small ones.
    std::vector<TRow>& RowsInView = FRowsInView;
    RowsInView.clear();
    for (int64_t J = Rows.First; J < Rows.End; ++J)
        RowsInView.push_back({SphereOfRow(J), int32_t(RowTop(J)), int32_t(RowBottom(J))});
    const bool Marks = FModel.GetUeberschneidungenZeigen();
    const bool ManyRows = Rows.End - Rows.First > kRowsWorthRuns;
    TColumnRuns Near = Runs != nullptr ? TColumnRuns{} : MiddleRuns(FModel);
    for (int64_t K = Columns.First; K < Columns.End; ++K) {
        const double Cyl = CylinderOfColumn(K);
        const auto Left = int32_t(ColumnLeft(K));
        const auto Right = int32_t(ColumnRight(K));
        const int64_t TestRow = Test && Test->K == K ? Test->J : -1;
        const auto VisitRow = [&](int64_t J, const TCoverage& Coverage) {
            const TRow& Row = RowsInView[size_t(J - Rows.First)];
            Visit(K, J, TRect{Left, Row.Top, Right, Row.Bottom},
                  LookOf(K, J, Coverage, J == TestRow, Marks));
        };
        if (!ManyRows && Runs == nullptr) {
            for (int64_t J = Rows.First; J < Rows.End; ++J)
                VisitRow(J, FModel.GetCoverage(RowsInView[size_t(J - Rows.First)].Sph, Cyl));
            continue;
        }
        const TColumnRuns Covered =
            Runs != nullptr ? Runs->ColumnRuns(K) : CoveredRuns(FModel, Cyl, Near);
        if (!ManyRows) {
            for (int64_t J = Rows.First; J < Rows.End; ++J)
                VisitRow(J, CoverageOfRow(Covered, J));
            continue;
        }
        // Between two ends of runs every row is covered by the same ranges.
        std::vector<int64_t> Cuts{Rows.First, Rows.End};
        for (size_t R = 0; R < Covered.size(); ++R) {
            if (Covered[R].End <= Covered[R].First)
                continue;
            Near[R] = Covered[R];
            for (const int64_t Cut : {Covered[R].First, Covered[R].End})
                Cuts.push_back(std::clamp(Cut, Rows.First, Rows.End));
        }
        std::ranges::sort(Cuts);
        for (size_t C = 0; C + 1 < Cuts.size(); ++C) {
            if (Cuts[C] == Cuts[C + 1])
                continue;
            const TCoverage Coverage = CoverageOfRow(Covered, Cuts[C]);
            for (int64_t J = Cuts[C]; J < Cuts[C + 1]; ++J)
                VisitRow(J, Coverage);
        }
    }
}

TSquareLook TChartPainter::LookOf(int64_t K, int64_t J, const TCoverage& Coverage, bool Test,
                                  bool Marks) const {
    TSquareLook Look = UncomparedLook(Coverage, Test, Marks);
    Look.Changed = FComparison != nullptr && FComparison->DecidingBefore(K, J) != Coverage.Deciding;
    return Look;
}

TSquareLook TChartPainter::UncomparedLook(const TCoverage& Coverage, bool Test, bool Marks) const {
    // Zoomed far out, the marks shrink to nothing, all alike.
    const bool Mark =
        Marks && Coverage.Covering > 1 && !IsOverview(FZoom) && FZoom.Length(kMarkSize) > 0;
    return {TCylinderwirkung::GetRangeColor(Coverage.Deciding), Test, Mark, false};
}

// Column by column: a row whose membership of every range's run is the same
// in both models is covered alike, so only the rows between the old and the
// new ends of a run that moved, and the old and new test squares, can look
// different; those are compared one by one. Where the marks were switched
// on or off, every row can.
void TChartPainter::ChangedSquares(const TCylinderwirkung& Before,
                                   const std::vector<TColumnRuns>& RunsBefore,
                                   const std::vector<TColumnRuns>& RunsNow, const TRect& Area,
                                   std::vector<TRect>& Stale) const {
    Stale.clear();
    const TSpan Columns = VisibleColumns(Area, kSquare, 0);
    const TSpan Rows = VisibleRows(Area, kSquare, 0);
    if (Rows.First >= Rows.End)
        return;
    TChartPainter Shown(Before);
    Shown.SetZoom(FZoom);
    const std::optional<TCell> TestNow = TestCell();
    const std::optional<TCell> TestBefore = Shown.TestCell();
    const bool MarksNow = FModel.GetUeberschneidungenZeigen();
    const bool MarksBefore = Before.GetUeberschneidungenZeigen();
    const bool Ringed = RingsTheTest(FZoom);
    std::vector<TSpan> Suspects;
    for (int64_t K = Columns.First; K < Columns.End; ++K) {
        const TColumnRuns& Now = RunsNow[size_t(K)];
        const TColumnRuns& Was = RunsBefore[size_t(K)];
        const int64_t TestRowNow = TestNow && TestNow->K == K ? TestNow->J : -1;
        const int64_t TestRowBefore = TestBefore && TestBefore->K == K ? TestBefore->J : -1;
        Suspects.clear();
        const auto Suspect = [&](int64_t A, int64_t B) {
            const int64_t First = std::max(std::min(A, B), Rows.First);
            const int64_t End = std::min(std::max(A, B), Rows.End);
            if (First < End)
                Suspects.push_back({First, End});
        };
        if (MarksNow != MarksBefore)
            Suspect(Rows.First, Rows.End);
        // Holds the rows that one run of the two holds and the other not,
        // whether either is empty or they lie apart.
        for (size_t R = 0; R < Now.size(); ++R)
            if (Now[R].First != Was[R].First || Now[R].End != Was[R].End) {
                Suspect(Now[R].First, Was[R].First);
                Suspect(Now[R].End, Was[R].End);
            }
        for (const int64_t TestRow : {TestRowNow, TestRowBefore})
            if (TestRow >= 0)
                Suspect(TestRow, TestRow + 1);
        // Most columns of a scrolled chart keep all their runs.
        if (Suspects.empty())
            continue;
        std::ranges::sort(Suspects, {}, &TSpan::First);
        const auto Left = int32_t(ColumnLeft(K));
        const auto Right = int32_t(ColumnRight(K));
        std::optional<int64_t> LastStale;
        int32_t RunTop = 0;        // of the stale squares that follow each other
        int64_t Next = Rows.First; // rows before it are compared already
        for (const TSpan& Span : Suspects)
            for (int64_t J = std::max(Span.First, Next); J < Span.End; ++J) {
                Next = J + 1;
                // A ring leaves the square's own pixels as they are. Against
                // the same reference, the mark of change differs only where
                // the deciding range does, and with it the fill: the looks
                // are compared without it.
                const TSquareLook Look =
                    UncomparedLook(CoverageOfRow(Now, J), J == TestRowNow && !Ringed, MarksNow);
                const TSquareLook Looked = UncomparedLook(
                    CoverageOfRow(Was, J), J == TestRowBefore && !Ringed, MarksBefore);
                if (Look == Looked)
                    continue;
                const TRect Square{Left, int32_t(RowTop(J)), Right, int32_t(RowBottom(J))};
                if (LastStale && J == *LastStale + 1) {
                    Stale.back() = TRect{Left, RunTop, Right, Square.Bottom};
                } else {
                    // Of a new fill alone only the inside changes, which
                    // is all that needs painting then.
                    const TRect Part =
                        Look.Test == Looked.Test && Look.Mark == Looked.Mark
                            ? InsideOf(Square, Look.Test ? FrameWidth(FZoom) : OutlineWidth(FZoom))
                            : Square;
                    if (Part.IsEmpty())
                        continue;
                    RunTop = Square.Top;
                    Stale.push_back(Part);
                }
                LastStale = J;
            }
    }
    // A ring reaches beyond its square, over the neighbours.
    if (Ringed && TestNow != TestBefore)
        for (const std::optional<TCell>& Cell : {TestNow, TestBefore})
            if (Cell)
                Stale.push_back(TestRing(*Cell));
}

// Rect is the part of the block's SquaresRect to paint, and nothing beyond
// it is.
void TChartPainter::AddSquares(TSquareFills& Fills, const TSquaresBlock& Block, const TRect& Rect,
                               const std::optional<TCell>& Test) const {
    Fills.AddBlock(Rect);
    if (OutlineWidth(FZoom) > 0)
        AddGaps(Fills, Block, Rect);
    else
        AddGridLines(Fills, Block, Rect);
    const bool Ringed = RingsTheTest(FZoom);
    ForEachLook(
        Block, Test,
        [this, &Fills, Ringed](int64_t, int64_t, const TRect& Square, const TSquareLook& Look) {
            Fills.Add(Square, Look.Fill, Look.Test && !Ringed);
            if (Look.Mark)
                Fills.AddMark(MarkOf(Square), MarkCoreOf(Square));
            if (Look.Changed)
                Fills.AddChangeMark(Square, Look.Fill, Look.Test, FZoom);
        });
}

// Every square is outlined in black: the block is black and the gaps between
// its columns and rows white again, a few dozen rectangles and far fewer
// pixels than a black square under each inside. Zoomed out, many gaps shrink
// to nothing.
void TChartPainter::AddGaps(TSquareFills& Fills, const TSquaresBlock& Block,
                            const TRect& Rect) const {
    const auto& [Columns, Rows] = Block;
    for (int64_t K = Columns.First; K + 1 < Columns.End; ++K)
        Fills.AddGap(
            TRect{int32_t(ColumnRight(K)), Rect.Top, int32_t(ColumnLeft(K + 1)), Rect.Bottom});
    for (int64_t J = Rows.First; J + 1 < Rows.End; ++J)
        Fills.AddGap(TRect{Rect.Left, int32_t(RowBottom(J)), Rect.Right, int32_t(RowTop(J + 1))});
}

// The gaps after each group's last column and row, grey, one more each way
// than the block's squares, which a gap at its edge may border. Where some
// gaps have no pixel of their own, the line takes the first
// pixel of the square after every gap instead, under the squares' fills: a
// white square shows it, a coloured one covers it, and it stands alike
// after every group.
void TChartPainter::AddGridLines(TSquareFills& Fills, const TSquaresBlock& Block,
                                 const TRect& Rect) const {
    const auto& [Columns, Rows] = Block;
    const bool InGaps = ShowsGrid();
    const auto Line = [InGaps](int64_t LastEnd, int64_t NextStart) {
        return InGaps ? std::pair{int32_t(LastEnd), int32_t(NextStart)}
                      : std::pair{int32_t(NextStart), int32_t(NextStart + 1)};
    };
    for (int64_t K = std::max<int64_t>(0, Columns.First - 1); K < Columns.End; ++K)
        if (K % 4 == 0 && K + 1 < ColumnCount()) {
            const auto [Left, Right] = Line(ColumnRight(K), ColumnLeft(K + 1));
            Fills.AddGridLine(TRect{Left, Rect.Top, Right, Rect.Bottom});
        }
    for (int64_t J = std::max<int64_t>(0, Rows.First - 1); J < Rows.End; ++J)
        if (J % 4 == 3 && J + 1 < RowCount()) {
            const auto [Top, Bottom] = Line(RowBottom(J), RowTop(J + 1));
            Fills.AddGridLine(TRect{Rect.Left, Top, Rect.Right, Bottom});
        }
}

// Far out, a pixel holds the start of one square or two each way, and a few
// hold none, between two groups, and show the square over them.
TChartPainter::TSpan TChartPainter::PixelColumns(int64_t X) const {
    const int64_t Count = ColumnCount();
    if (Count == 0 || X >= ColumnRight(Count - 1))
        return {0, 0};
    const int64_t Last = std::min(LastColumnFrom(FZoom.Inverse(X, kLeftMargin)), Count - 1);
    const int64_t Before = std::min(LastColumnFrom(FZoom.Inverse(X - 1, kLeftMargin)), Count - 1);
    if (Last < 0)
        return {0, 0};
    return Before < Last ? TSpan{Before + 1, Last + 1} : TSpan{Last, Last + 1};
}

TChartPainter::TSpan TChartPainter::PixelRows(int64_t Y) const {
    const int64_t Count = RowCount();
    if (Count == 0 || Y >= RowBottom(Count - 1))
        return {0, 0};
    const int64_t Last = std::min(LastRowFrom(FZoom.Inverse(Y, kTopMargin)), Count - 1);
    const int64_t Before = std::min(LastRowFrom(FZoom.Inverse(Y - 1, kTopMargin)), Count - 1);
    if (Last < 0)
        return {0, 0};
    return Before < Last ? TSpan{Before + 1, Last + 1} : TSpan{Last, Last + 1};
}

// Pixel column by pixel column: each of its columns' runs once, then every
// pixel's squares counted by the range that decides them. The pixels of a
// column that show the same join into one fill.
void TChartPainter::AddOverview(TSquareFills& Fills, const TRect& Rect) const {
    std::vector<TSpan> Rows;
    for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y)
        Rows.push_back(PixelRows(Y));
    std::vector<TDecidingCount> Counts(Rows.size());
    TColumnRuns Near = FRuns != nullptr ? TColumnRuns{} : MiddleRuns(FModel);
    for (int32_t X = Rect.Left; X < Rect.Right; ++X) {
        std::ranges::fill(Counts, TDecidingCount{});
        const TSpan Columns = PixelColumns(X);
        for (int64_t K = Columns.First; K < Columns.End; ++K) {
            const TColumnRuns Covered = FRuns != nullptr
                                            ? FRuns->ColumnRuns(K)
                                            : CoveredRuns(FModel, CylinderOfColumn(K), Near);
            if (FRuns == nullptr)
                for (size_t R = 0; R < Covered.size(); ++R)
                    if (Covered[R].End > Covered[R].First)
                        Near[R] = Covered[R];
            for (size_t Y = 0; Y < Rows.size(); ++Y)
                for (int64_t J = Rows[Y].First; J < Rows[Y].End; ++J)
                    ++Counts[Y][size_t(CoverageOfRow(Covered, J).Deciding)];
        }
        for (size_t Y = 0; Y < Rows.size(); ++Y) {
            const int32_t Top = Rect.Top + int32_t(Y);
            Fills.AddPixels(TRect{X, Top, X + 1, Top + 1},
                            TCylinderwirkung::GetRangeColor(MostDeciding(Counts[Y])));
        }
    }
}

// A square of those the pixel stands for that the pixel shows the colour of.
std::optional<TChartSquare> TChartPainter::OverviewSquareAt(int32_t X, int32_t Y) const {
    const TSpan Columns = PixelColumns(X);
    const TSpan Rows = PixelRows(Y);
    if (Columns.First >= Columns.End || Rows.First >= Rows.End)
        return std::nullopt;
    TDecidingCount Count{};
    const auto DecidingOf = [this](int64_t K, int64_t J) {
        return FModel.GetCoverage(SphereOfRow(J), CylinderOfColumn(K)).Deciding;
    };
    for (int64_t K = Columns.First; K < Columns.End; ++K)
        for (int64_t J = Rows.First; J < Rows.End; ++J)
            ++Count[size_t(DecidingOf(K, J))];
    const int32_t Shown = MostDeciding(Count);
    for (int64_t K = Columns.First; K < Columns.End; ++K)
        for (int64_t J = Rows.First; J < Rows.End; ++J)
            if (DecidingOf(K, J) == Shown)
                return TChartSquare{SphereOfRow(J), CylinderOfColumn(K), TRect{X, Y, X + 1, Y + 1}};
    return std::nullopt;
}

// Beside the last row of each group (of every LabelStride-th zoomed out),
// centred on it, the whole sphere, in the left strip below the corner.
void TChartPainter::PaintSphereLabels(TCanvas& Canvas, const TRect& Area,
                                      const TLabelStrips& Strips) const {
    // Reaching into the corner as far as the first row's label needs.
    const int64_t Into = std::max<int64_t>(0, kTopMargin - RowLabelY(3));
    const TRect Strip =
        IntersectRect(Area, TRect{Strips.Left, Strips.Top + kTopMargin - int32_t(Into),
                                  Strips.Left + kLeftMargin, Area.Bottom});
    if (Strip.IsEmpty())
        return;
    const TCanvasClip Clip(Canvas, Strip);
    const int32_t X = Strips.Left + kSphLabelX;
    // A label reaches up to its digits' middle above its row's top.
    const TSpan Rows = VisibleRows(
        TRect{Strip.Left, Strip.Top, Strip.Right, int32_t(Strip.Bottom + LabelInkMiddle())}, 0,
        LabelHeight());
    const int64_t Stride = LabelStride();
    for (int64_t J = Rows.First + (3 - Rows.First % 4); J < Rows.End; J += 4) {
        const double Sph = SphereOfRow(J);
        if (int64_t(std::floor(Sph)) % Stride != 0)
            continue;
        const auto Y = int32_t(RowLabelY(J));
        const std::string Text = TwoDecimalText(Sph);
        if (RectsIntersect(Canvas.TextBounds(X, Y, Text), Strip))
            Canvas.TextOut(X, Y, Text);
    }
}

// Turned upwards above the first column of each group (of every
// LabelStride-th zoomed out), centred on it, the whole cylinder, in the top
// strip right of the corner.
void TChartPainter::PaintCylinderLabels(TCanvas& Canvas, const TRect& Area,
                                        const TLabelStrips& Strips) const {
    // Reaching into the corner as far as the first column's label needs.
    const int64_t Into = std::max<int64_t>(0, kLeftMargin - ColumnLabelX(0));
    const TRect Strip = IntersectRect(Area, TRect{Strips.Left + kLeftMargin - int32_t(Into),
                                                  Strips.Top, Area.Right, Strips.Top + kTopMargin});
    if (RowCount() == 0 || Strip.IsEmpty())
        return;
    const TCanvasClip Clip(Canvas, Strip);
    const int32_t Y = Strips.Top + kCylLabelY;
    // A label reaches left to its digits' middle before its column's left edge.
    const TSpan Columns = VisibleColumns(
        TRect{Strip.Left, Strip.Top, int32_t(Strip.Right + LabelInkMiddle()), Strip.Bottom}, 0,
        LabelHeight());
    const int64_t Stride = LabelStride();
    Canvas.Font.Orientation = kUpwards;
    for (int64_t K = (Columns.First + 3) / 4 * 4; K < Columns.End; K += 4) {
        if ((K / 4) % Stride != 0)
            continue;
        const auto X = int32_t(ColumnLabelX(K));
        const std::string Text = TwoDecimalText(CylinderOfColumn(K));
        if (RectsIntersect(Canvas.TextBounds(X, Y, Text), Strip))
            Canvas.TextOut(X, Y, Text);
    }
    Canvas.Font.Orientation = 0;
}

// At the corner's top left, as the sphere labels stand at the strip's left.
void TChartPainter::PaintCorner(TCanvas& Canvas, const TRect& Area, const TLabelStrips& Strips) {
    const TRect Corner = IntersectRect(
        Area, TRect{Strips.Left, Strips.Top, Strips.Left + kLeftMargin, Strips.Top + kTopMargin});
    if (Strips.Corner.empty() || Corner.IsEmpty())
        return;
    const TCanvasClip Clip(Canvas, Corner);
    Canvas.TextOut(Strips.Left + kSphLabelX, Strips.Top + kSphLabelX, Strips.Corner);
}

TRect BesideStrips(const TRect& Area, const TLabelStrips& Strips) {
    return IntersectRect(
        Area, TRect{Strips.Left + kLeftMargin, Strips.Top + kTopMargin, Area.Right, Area.Bottom});
}

// The chart is white on every desktop, so its labels are black on every one;
// their face is Arial's stand-in, named directly.
TFont ChartLabelFont() {
    TFont Font;
    Font.Name = kStandInFace;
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
