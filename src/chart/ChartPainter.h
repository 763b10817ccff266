// SPDX-License-Identifier: MIT
#pragma once

// Paints a model's chart: a square for every quarter dioptre of sphere and
// cylinder in the colour of the range that covers it, the test prescription
// framed in red, the whole spheres labelled in the left margin and the whole
// cylinders above the squares.

#include "Canvas.h"
#include "ChartGeometry.h"
#include "ChartSummary.h"
#include "ChartZoom.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TChartComparison;
class TCylinderwirkung;
struct TCoverage;

// Zoomed to squares at least this many pixels across, a stale square is a
// rectangle of its own, and a paint's region holds many small ones.
inline constexpr int64_t kOwnRectangleSquare = 3;

// A square of the chart: its sphere, its cylinder signed with the notation,
// and where it lies.
struct TChartSquare {
    double Sph;
    double Cyl;
    TRect Rect;
};

// Where the label margins stand: the sphere labels' strip from Left on, the
// cylinder labels' strip from Top on, each as wide as its margin. A scrolled
// chart keeps them at its visible area's edges, white, over the squares; at
// (0, 0) they are the chart's own margins. Corner is written in the corner
// where they meet: the window's zoom, none on a copy.
struct TLabelStrips {
    int32_t Left = 0;
    int32_t Top = 0;
    std::string Corner;
};

// The part of Area (chart coordinates) where squares show, right of the
// left strip and below the top one: under the strips none does.
TRect BesideStrips(const TRect& Area, const TLabelStrips& Strips);

// How a square looks: its fill, whether it is framed in red as the test
// prescription's, whether it carries the mark of several covering ranges,
// and whether that of a range other than the reference's.
struct TSquareLook {
    TColor Fill;
    bool Test;
    bool Mark;
    bool Changed;

    friend bool operator==(const TSquareLook&, const TSquareLook&) = default;
};

// What the places of the squares and every label depend on: two models of
// the same layout differ on the chart only in the squares' looks.
struct TChartLayout {
    int32_t Width;
    int32_t Height;
    double TopSph;
    bool PlusCylinder;
    TChartZoom Zoom;

    friend bool operator==(const TChartLayout&, const TChartLayout&) = default;
};

class TChartPainter {
public:
    // The model must outlive the painter. A painter kept from one paint to
    // the next draws its labels from images it made the first time.
    explicit TChartPainter(const TCylinderwirkung& Model);

    // Where the painter takes each column's runs of rows from: a summarizer
    // kept for the same model, which each paint brings up to date first, so
    // that a paint searches no runs the summary found already. Without one,
    // each paint finds what it needs itself. Runs must outlive the painter.
    void SetRuns(TChartSummarizer* Runs) { FRuns = Runs; }

    // The reference whose deciding ranges the squares are compared with: a
    // square decided otherwise carries the change mark. The comparison must
    // have compared the painter's model as it is painted, and outlive the
    // painter or the next call; none shows no marks of change.
    void SetReference(const TChartComparison* Comparison) { FComparison = Comparison; }

    // The chart's size at its zoom.
    int32_t GetWidth() const;
    int32_t GetHeight() const;

    // 100 % unless set; everything the painter tells of places and sizes
    // is at its zoom.
    void SetZoom(TChartZoom Zoom);
    TChartZoom GetZoom() const { return FZoom; }
    // The largest zoom, down to the smallest step, at which the whole chart
    // fits Width by Height pixels.
    TChartZoom FittedZoom(int32_t Width, int32_t Height) const;

    // The square covering the point (X, Y) of the chart; none in the gaps,
    // the margins and beyond the last square.
    std::optional<TChartSquare> SquareAt(int32_t X, int32_t Y) const;

    // Every square of the chart in the order they are painted: column by
    // column, each from the top row down.
    template <typename VisitFn> void ForEachSquare(VisitFn Visit) const {
        ForEachSquare(TSquaresBlock{{0, ColumnCount()}, {0, RowCount()}}, Visit);
    }

    TChartLayout Layout() const;
    // The squares reaching into Area that look different with Before's
    // model than with this painter's, which must have the same layout, from
    // the runs of rows each range covers in every column of either model; the
    // changed squares of a column that follow each other are one rectangle.
    // Into Stale, whose memory is reused.
    void ChangedSquares(const TCylinderwirkung& Before, const std::vector<TColumnRuns>& RunsBefore,
                        const std::vector<TColumnRuns>& RunsNow, const TRect& Area,
                        std::vector<TRect>& Stale) const;

    // Paints the part of the chart inside Exposed (canvas coordinates, the
    // chart's top-left corner at (0, 0)) with the same pixels there as a paint
    // of the whole chart with the same strips, and nothing outside it. The
    // canvas's brush and font are as they were afterwards.
    void Paint(TCanvas& Canvas, const TRect& Exposed, const TLabelStrips& Strips = {});
    // The same for each of the rectangles, which must not overlap, in one
    // batch: what a paint of each alone gives.
    void Paint(TCanvas& Canvas, const std::vector<TRect>& Exposed, const TLabelStrips& Strips = {});

    // The square the test prescription frames; none when it lies off the
    // quarter grid or outside the chart. Zoomed far out, the ring around it.
    std::optional<TRect> TestSquare() const;

private:
    // Half-open ranges of columns and rows.
    struct TSpan {
        int64_t First;
        int64_t End;
    };

    int64_t ColumnCount() const;
    int64_t RowCount() const;
    double CylinderOfColumn(int64_t K) const;
    double SphereOfRow(int64_t J) const;
    // Where a column's or a row's squares start and end on screen.
    int64_t ColumnLeft(int64_t K) const;
    int64_t ColumnRight(int64_t K) const;
    int64_t RowTop(int64_t J) const;
    int64_t RowBottom(int64_t J) const;
    TRect SquareRect(int64_t K, int64_t J) const;
    // The columns and rows whose items reach into Area (on screen): items
    // ChartExtent long in the chart's units, or ScreenExtent pixels long.
    TSpan VisibleColumns(const TRect& Area, int64_t ChartExtent, int64_t ScreenExtent) const;
    TSpan VisibleRows(const TRect& Area, int64_t ChartExtent, int64_t ScreenExtent) const;
    // The labels' text height, the width of a turned one.
    int64_t LabelHeight() const;
    // How far below a label's top its digits' middle lies.
    int64_t LabelInkMiddle() const;
    // Every how many groups a label stands, so that labels do not overlap.
    int64_t LabelStride() const;
    // Where the label of row J starts down, and that of column K across.
    int64_t RowLabelY(int64_t J) const;
    int64_t ColumnLabelX(int64_t K) const;

    // The visible squares: every column of the span with every row.
    struct TSquaresBlock {
        TSpan Columns;
        TSpan Rows;
    };
    // A column's cylinder and edges, worked out once for all its squares.
    struct TColumn {
        double Cyl;
        int32_t Left;
        int32_t Right;
    };
    TColumn ColumnOf(int64_t K) const;
    // Here, where every walk can inline it: it runs for each square.
    TChartSquare SquareOf(const TColumn& Column, int64_t J) const {
        using ChartGeometry::kSquare;
        using ChartGeometry::kTopMargin;
        const int64_t Y = ChartGeometry::RowY(J);
        const int64_t Top = FZoom.Point(Y, kTopMargin);
        return {SphereOfRow(J), Column.Cyl,
                TRect{Column.Left, int32_t(Top), Column.Right,
                      int32_t(std::max(Top + 1, FZoom.Point(Y + kSquare, kTopMargin)))}};
    }
    template <typename VisitFn>
    void ForEachSquare(const TSquaresBlock& Block, VisitFn Visit) const {
        for (int64_t K = Block.Columns.First; K < Block.Columns.End; ++K) {
            const TColumn Column = ColumnOf(K);
            for (int64_t J = Block.Rows.First; J < Block.Rows.End; ++J)
                Visit(SquareOf(Column, J));
        }
    }
    TRect SquaresRect(const TSquaresBlock& Block) const;
    // The column and row of the test prescription's square, if it has one.
    struct TCell {
        int64_t K;
        int64_t J;

        friend bool operator==(const TCell&, const TCell&) = default;
    };
    std::optional<TCell> TestCell() const;
    // Visits (K, J, square's rectangle, look) in ForEachSquare's order; Test
    // is TestCell(), found once for a whole paint. Runs come from FRuns,
    // brought up to date by the paint, where it is set.
    template <typename VisitFn>
    void ForEachLook(const TSquaresBlock& Block, const std::optional<TCell>& Test,
                     VisitFn Visit) const;
    // The look of the square in column K, row J, which Coverage covers.
    TSquareLook LookOf(int64_t K, int64_t J, const TCoverage& Coverage, bool Test,
                       bool Marks) const;
    // The same without the mark of change, which needs no place.
    TSquareLook UncomparedLook(const TCoverage& Coverage, bool Test, bool Marks) const;
    class TSquareFills;
    void AddSquares(TSquareFills& Fills, const TSquaresBlock& Block, const TRect& Rect,
                    const std::optional<TCell>& Test) const;
    void AddGaps(TSquareFills& Fills, const TSquaresBlock& Block, const TRect& Rect) const;
    void AddGridLines(TSquareFills& Fills, const TSquaresBlock& Block, const TRect& Rect) const;
    // Zoomed out beyond a pixel for each square: Rect (on screen) pixel by
    // pixel, each showing the squares it stands for.
    void AddOverview(TSquareFills& Fills, const TRect& Rect) const;
    // The columns or rows a pixel of the overview stands for: those that
    // start in it, or where none does, the one over it.
    TSpan PixelColumns(int64_t X) const;
    TSpan PixelRows(int64_t Y) const;
    std::optional<TChartSquare> OverviewSquareAt(int32_t X, int32_t Y) const;
    // The red ring around the test square too small for a frame inside.
    TRect TestRing(const TCell& Cell) const;
    // Where a square's overlap mark and its core stand; empty where the
    // zoom leaves no room.
    TRect MarkOf(const TRect& Square) const;
    TRect MarkCoreOf(const TRect& Square) const;
    bool IsTestSquare(const TChartSquare& Square) const;
    void PaintSphereLabels(TCanvas& Canvas, const TRect& Area, const TLabelStrips& Strips) const;
    void PaintCylinderLabels(TCanvas& Canvas, const TRect& Area, const TLabelStrips& Strips) const;
    static void PaintCorner(TCanvas& Canvas, const TRect& Area, const TLabelStrips& Strips);

    const TCylinderwirkung& FModel;
    TChartZoom FZoom;
    TTextImages FLabelImages;
    TChartSummarizer* FRuns = nullptr;
    const TChartComparison* FComparison = nullptr;
    // Where squares have no outlines, whether the zoom leaves every group's
    // gap a pixel for the grid.
    bool ShowsGrid() const;
    mutable std::optional<bool> FGrid;
    // A row of a block of squares: its sphere and where it lies on screen.
    struct TRow {
        double Sph;
        int32_t Top;
        int32_t Bottom;
    };
    // The rows of the block a paint walks, found once for all its columns.
    mutable std::vector<TRow> FRowsInView;
};

// Where squares are too small for outlines, the grid between their groups.
inline constexpr TColor kGridColor = clSilver;

// The font of the chart's labels, and of whatever is printed beside it.
TFont ChartLabelFont();

// The model's chart with its top-left corner at (0, 0), by a painter of its
// own: the whole chart, or only the part inside Exposed (canvas
// coordinates) with the same pixels there as a paint of the whole chart.
void PaintChart(const TCylinderwirkung& Model, TCanvas& Canvas);
void PaintChart(const TCylinderwirkung& Model, TCanvas& Canvas, const TRect& Exposed);
