// SPDX-License-Identifier: MIT
// The zoomed chart: its steps, the mapping between the chart's units and the
// screen, and what the painter draws at every zoom.
#include "ChartZoom.h"
#include "Canvas.h"
#include "ChartGeometry.h"
#include "ChartOracle.h"
#include "ChartPainter.h"
#include "Dtools1.h"
#include "Pixels.h"
#include "StartValues.h"
#include "TestCharts.h"
#include "cylinderwirkungTypes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kWhole = TChartZoom::kWhole;

// The table pins both ends: zooming in from the whole stays there, and zooming out from an eighth
// stays at an eighth. 1234 lies between a quarter and a half, so it must move to those neighbours
// instead of counting as a step of its own.
TEST(ZoomSteps, InAndOutGoFromStepToStepAndStopAtTheEnds) {
    struct TCase {
        int32_t From;
        int32_t In;
        int32_t Out;
    };
    // Between two steps (as a fitted zoom may be), in and out go to either.
    const std::vector<TCase> Cases{
        {kWhole, kWhole, kWhole * 3 / 4},         {kWhole * 3 / 4, kWhole, kWhole / 2},
        {kWhole / 2, kWhole * 3 / 4, kWhole / 4}, {kWhole / 4, kWhole / 2, kWhole / 8},
        {kWhole / 8, kWhole / 4, kWhole / 8},     {1234, kWhole / 2, kWhole / 4},
        {kWhole / 8 + 1, kWhole / 4, kWhole / 8}};
    for (const TCase& C : Cases) {
        EXPECT_EQ(ZoomIn(TChartZoom(C.From)).Parts(), C.In) << C.From;
        EXPECT_EQ(ZoomOut(TChartZoom(C.From)).Parts(), C.Out) << C.From;
    }
}

// Inverse gives the last point of the chart at a screen pixel or before it,
// so that hover finds what painting put there.
TEST(ZoomMapping, InverseIsTheLastPointAtOrBeforeAPixel) {
    // The mapping is compared with ZoomedX, which works from a double scale, so the two
    // calculations have to round alike for every X up to 2999. 1234 and 3001 stand for zooms that
    // are no simple fraction of the whole.
    for (const int32_t Parts : {kWhole, kWhole * 3 / 4, kWhole / 2, kWhole / 8, 1234, 3001}) {
        const TChartZoom Zoom(Parts);
        const double Scale = double(Parts) / kWhole;
        for (int64_t X = 0; X < 3000; ++X)
            ASSERT_EQ(Zoom.Point(X, 40), ZoomedX(int32_t(X), Scale)) << Parts << " " << X;
        // Below the whole, several chart points share one pixel, about eight of them at an eighth,
        // so a pixel has no single inverse. The two assertions leave just one answer: the largest
        // point that maps to P or less.
        for (int64_t P = 0; P < 1500; ++P) {
            const int64_t Last = Zoom.Inverse(P, 40);
            ASSERT_LE(Zoom.Point(Last, 40), P) << Parts << " " << P;
            ASSERT_GT(Zoom.Point(Last + 1, 40), P) << Parts << " " << P;
        }
    }
}

TEST(FittedZoom, IsTheLargestAtWhichTheChartFitsWithinTheSteps) {
    struct TCase {
        const char* Name;
        int64_t Width, Height, VisibleWidth, VisibleHeight;
    };
    const std::vector<TCase> Cases{{"Tall", 600, 3000, 340, 560},
                                   {"Wide", 3000, 600, 560, 340},
                                   {"JustFits", 340, 560, 340, 560}};
    for (const TCase& C : Cases) {
        const TChartZoom Fit =
            FittedZoom(C.Width, C.Height, C.VisibleWidth, C.VisibleHeight, 40, 50);
        const auto Fits = [&C](TChartZoom Zoom) {
            return Zoom.Point(C.Width, 40) <= C.VisibleWidth &&
                   Zoom.Point(C.Height, 50) <= C.VisibleHeight;
        };
        EXPECT_TRUE(Fits(Fit)) << C.Name;
        if (!Fit.IsWhole()) {
            EXPECT_FALSE(Fits(TChartZoom(Fit.Parts() + 1))) << C.Name;
        }
    }
    // Never above 100 %, never below the smallest step.
    EXPECT_TRUE(FittedZoom(100, 100, 1000, 1000, 40, 50).IsWhole());
    EXPECT_EQ(FittedZoom(ChartGeometry::kMaxChartWidth, ChartGeometry::kMaxChartHeight, 340, 560,
                         ChartGeometry::kLeftMargin, ChartGeometry::kTopMargin),
              kZoomSteps.back());
}

// Minus cylinder, several ranges, the test square within the chart.
void SetMediumChart(TCylinderwirkung& M) {
    SetRange(M, 1, {-30, 30, 0, 8, 50, 50});
    SetRange(M, 2, {-10, 5, 2, 6, 0, 100});
    SetRange(M, 3, {-25, -12, 1, 3, 100, 0});
    M.SetPlusCylinder(false);
    // Both test values are multiples of 0.25, so the test square coincides with a square that
    // ForEachSquare visits.
    M.SetTestSph(-5);
    M.SetTestCyl(-3.25);
    M.CalcExtents();
}

struct TZoomCase {
    const char* Name;
    int32_t Parts;
};

// GoogleTest finds this overload through the namespace of the type and prints the name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TZoomCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class ZoomedChart : public ::testing::TestWithParam<TZoomCase> {
protected:
    // The model is filled first, because the painter's size depends on it and on the zoom, and the
    // image is made in that size. The fill colour is there so that a pixel the painter leaves out
    // stays recognisable.
    void SetUp() override {
        SetMediumChart(Model);
        Painter.SetZoom(TChartZoom(GetParam().Parts));
        Image = FilledImage(Painter.GetWidth(), Painter.GetHeight(), 1, QColor(1, 2, 3));
        TCanvas Canvas(Image);
        Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
    }

    double Scale() const { return double(GetParam().Parts) / kWhole; }

    // Every square of the chart with its sphere and its cylinder as the
    // minus notation signs it.
    template <typename Fn> void ForEachSquare(Fn Visit) const {
        // A group holds four rows of 0.25. With Top at 30.75 and two groups the rows run from
        // 30.75 down to 29.00, eight in all. Multiples of 0.25 are exact in a double, so the
        // repeated subtraction does not drift.
        const double Top = Model.GetMaxSph() + 0.75;
        for (double Sph = Top; Sph > Top - Model.GetSphGroupCount(); Sph -= 0.25)
            for (double Cyl = 0; Cyl <= Model.GetMaxCylWhole(); Cyl += 0.25)
                Visit(Sph, -Cyl, ZoomedRect(CellRect(Model, Sph, Cyl), Scale()));
    }

    // Painter is built on Model, so Model has to be declared before it. It is filled only later,
    // in SetUp, and the painter must see those later changes.
    TCylinderwirkung Model;
    TChartPainter Painter{Model};
    QImage Image;
};

// Zoomed out, it grows by less than a square for its last labels.
TEST_P(ZoomedChart, HasTheZoomedSize) {
    const int32_t Width = ZoomedX(Model.GetChartWidth(), Scale());
    const int32_t Height = ZoomedY(Model.GetChartHeight(), Scale());
    EXPECT_GE(Painter.GetWidth(), Width);
    EXPECT_GE(Painter.GetHeight(), Height);
    EXPECT_LT(Painter.GetWidth(), Width + ChartGeometry::kSquare);
    EXPECT_LT(Painter.GetHeight(), Height + ChartGeometry::kSquare);
    if (GetParam().Parts == kWhole) {
        EXPECT_EQ(Painter.GetWidth(), Width);
        EXPECT_EQ(Painter.GetHeight(), Height);
    }
}

// The middle of each label's ink lies on a square of the row or column it
// names, a whole dioptre, next after the label before it; the last label is
// whole.
TEST_P(ZoomedChart, EachLabelStandsOnTheRowOrColumnItNames) {
    using ChartGeometry::kLeftMargin;
    using ChartGeometry::kTopMargin;
    const TRect First = ZoomedRect(CellRect(Model, Model.GetMaxSph() + 0.75, 0), Scale());
    for (const bool Across : {false, true}) {
        SCOPED_TRACE(Across ? "cylinder labels" : "sphere labels");
        // The first label may reach into the corner by half a square, clear of
        // the other strip's.
        const int32_t Into = ChartGeometry::kSquare / 2;
        const TRect Strip = Across
                                ? TRect{kLeftMargin - Into, 0, Image.width(), kTopMargin}
                                : TRect{0, kTopMargin - Into, kLeftMargin - Into, Image.height()};
        const std::vector<TInkSpan> Spans = InkSpans(Image, Strip, Across);
        ASSERT_GE(Spans.size(), 3U);
        std::optional<double> Last;
        std::optional<double> Stride;
        for (const TInkSpan& Span : Spans) {
            const int32_t Middle = (Span.First + Span.End - 1) / 2;
            const std::optional<TChartSquare> Square =
                Across ? Painter.SquareAt(Middle, (First.Top + First.Bottom - 1) / 2)
                       : Painter.SquareAt((First.Left + First.Right - 1) / 2, Middle);
            ASSERT_TRUE(Square) << Middle;
            const double Value = Across ? -Square->Cyl : Square->Sph;
            EXPECT_DOUBLE_EQ(Value, std::round(Value)) << Middle;
            if (Last && Stride) {
                EXPECT_DOUBLE_EQ(Value - *Last, *Stride) << Middle;
            }
            if (Last)
                Stride = Value - *Last;
            Last = Value;
        }
        // Half a label is far shorter than any whole one.
        const auto Length = [](const TInkSpan& Span) { return Span.End - Span.First; };
        int32_t Shortest = Length(Spans.front());
        for (size_t I = 0; I + 1 < Spans.size(); ++I)
            Shortest = std::min(Shortest, Length(Spans[I]));
        EXPECT_GE(Length(Spans.back()), Shortest);
        EXPECT_LT(Spans.back().End, Across ? Image.width() : Image.height());
    }
}

// Each square's middle has its colour, and hover names the square at its
// first and its last pixel.
TEST_P(ZoomedChart, SquaresStandWhereTheZoomPutsThemAndHoverFindsThem) {
    int32_t Checked = 0;
    const std::optional<TRect> Frame = Painter.TestSquare();
    ASSERT_TRUE(Frame);
    ForEachSquare([&](double Sph, double Cyl, const TRect& R) {
        const int32_t X = (R.Left + R.Right) / 2;
        const int32_t Y = (R.Top + R.Bottom) / 2;
        if (Frame->Left <= X && X < Frame->Right && Frame->Top <= Y && Y < Frame->Bottom)
            return; // under the red frame or ring
        ASSERT_FALSE(R.IsEmpty());
        ASSERT_EQ(PixelAt(Image, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2),
                  Model.GetFarbe(Sph, Cyl))
            << Sph << " " << Cyl;
        for (const auto& [X, Y] :
             {std::pair{R.Left, R.Top}, std::pair{R.Right - 1, R.Bottom - 1}}) {
            const std::optional<TChartSquare> Square = Painter.SquareAt(X, Y);
            ASSERT_TRUE(Square) << Sph << " " << Cyl;
            EXPECT_EQ(Square->Sph, Sph);
            EXPECT_EQ(Square->Cyl, Cyl);
            EXPECT_EQ(Square->Rect, R);
        }
        ++Checked;
    });
    EXPECT_GT(Checked, 1000);
}

// The red pixels near the test square form a frame at least kTestFrameLeast
// across, red all along its sides, around the square or on its edges; the
// square's colour shows in its middle, and the painter names the frame.
TEST_P(ZoomedChart, FramesTheTestSquareRedAtEveryZoom) {
    using ChartGeometry::kTestFrameLeast;
    const TRect R = ZoomedRect(CellRect(Model, Model.GetTestSph(), Model.GetTestCyl()), Scale());
    TRect Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t Y = R.Top - 8; Y < R.Bottom + 8; ++Y)
        for (int32_t X = R.Left - 8; X < R.Right + 8; ++X)
            if (PixelAt(Image, X, Y) == clRed)
                Box = TRect{std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
                            std::max(Box.Bottom, Y + 1)};
    EXPECT_GE(Box.Right - Box.Left, kTestFrameLeast);
    EXPECT_GE(Box.Bottom - Box.Top, kTestFrameLeast);
    EXPECT_TRUE(Box.Left <= R.Left && R.Right <= Box.Right && Box.Top <= R.Top &&
                R.Bottom <= Box.Bottom);
    EXPECT_TRUE(R.Left - Box.Left <= 2 && Box.Right - R.Right <= 2 && R.Top - Box.Top <= 2 &&
                Box.Bottom - R.Bottom <= 2);
    const int32_t Width = Box.Right - Box.Left;
    const int32_t Height = Box.Bottom - Box.Top;
    EXPECT_EQ(CountPixels(Image, TRect{Box.Left, Box.Top, Box.Right, Box.Top + 1}, clRed), Width);
    EXPECT_EQ(CountPixels(Image, TRect{Box.Left, Box.Bottom - 1, Box.Right, Box.Bottom}, clRed),
              Width);
    EXPECT_EQ(CountPixels(Image, TRect{Box.Left, Box.Top, Box.Left + 1, Box.Bottom}, clRed),
              Height);
    EXPECT_EQ(CountPixels(Image, TRect{Box.Right - 1, Box.Top, Box.Right, Box.Bottom}, clRed),
              Height);
    EXPECT_EQ(PixelAt(Image, (R.Left + R.Right - 1) / 2, (R.Top + R.Bottom - 1) / 2),
              Model.GetFarbe(Model.GetTestSph(), Model.GetTestCyl()));
    EXPECT_EQ(Painter.TestSquare(), Box);
}

// With the overlap marks too, which shrink with their squares.
TEST_P(ZoomedChart, PaintedTileByTileEqualsTheWholeChart) {
    Model.SetUeberschneidungenZeigen(true);
    {
        // SetUp painted without the overlap marks, so the reference image has to be painted again
        // before the comparison.
        TCanvas Canvas(Image);
        Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
    }
    QImage Tiled = FilledImage(Image.width(), Image.height(), 1, QColor(1, 2, 3));
    TCanvas Canvas(Tiled);
    // Tiles of 29 by 41 that start at -7 cut through squares and labels at changing places and
    // also reach beyond the edges of the image. Both images began with the same fill, so a gap
    // between tiles would show as a difference.
    for (int32_t Y = -7; Y < Image.height() + 7; Y += 41)
        for (int32_t X = -7; X < Image.width() + 7; X += 29)
            Painter.Paint(Canvas, TRect{X, Y, X + 29, Y + 41});
    EXPECT_TRUE(Tiled == Image);
}

// The lengths of the runs of inked lines across a strip: one per label
// unless labels overlap, when two merge into one longer than any label.
std::vector<int32_t> InkRuns(const QImage& Image, const TRect& Strip, bool Across) {
    std::vector<int32_t> Runs;
    for (const TInkSpan& Span : InkSpans(Image, Strip, Across))
        Runs.push_back(Span.End - Span.First);
    return Runs;
}

TEST_P(ZoomedChart, KeepsItsLabelsWhoseSizeStaysAndLeavesOutThoseThatWouldOverlap) {
    TCylinderwirkung Whole;
    SetMediumChart(Whole);
    QImage WholeImage = WhiteImage(Whole.GetChartWidth(), Whole.GetChartHeight());
    {
        TCanvas Canvas(WholeImage);
        PaintChart(Whole, Canvas);
    }
    const auto Longest = [](const std::vector<int32_t>& Runs) {
        return Runs.empty() ? 0 : *std::max_element(Runs.begin(), Runs.end());
    };
    for (const bool Across : {false, true}) {
        SCOPED_TRACE(Across ? "cylinder labels" : "sphere labels");
        // The cylinder labels stand in the top 50 pixels to the right of column 40, the sphere
        // labels in the left 40 pixels below row 50. The corner shared by both belongs to neither
        // strip.
        const auto Strip = [Across](const QImage& I) {
            return Across ? TRect{40, 0, I.width(), 50} : TRect{0, 50, 40, I.height()};
        };
        const std::vector<int32_t> AtWhole = InkRuns(WholeImage, Strip(WholeImage), Across);
        const std::vector<int32_t> Zoomed = InkRuns(Image, Strip(Image), Across);
        // Labels keep their size at every zoom, so a run longer than the longest at the whole
        // means that two have merged. The lower bound of three keeps a painter that drops nearly
        // all labels from passing.
        EXPECT_LE(Longest(Zoomed), Longest(AtWhole));
        EXPECT_GE(Zoomed.size(), 3U);
        if (GetParam().Parts == kWhole) {
            EXPECT_EQ(Zoomed, AtWhole);
        }
    }
}

// The chart of one of the test charts, painted whole at a zoom.
QImage PaintedAt(const TCylinderwirkung& Model, TChartZoom Zoom) {
    TChartPainter Painter(Model);
    Painter.SetZoom(Zoom);
    QImage Image = WhiteImage(Painter.GetWidth(), Painter.GetHeight());
    TCanvas Canvas(Image);
    Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
    return Image;
}

const TTestChart& TestChart(const char* Name) {
    for (const TTestChart& Chart : TestCharts())
        if (std::string(Chart.Name) == Name)
            return Chart;
    throw std::invalid_argument(Name);
}

TCylinderwirkung ModelOf(const TTestChart& Chart) {
    TCylinderwirkung Model;
    Chart.Set(Model);
    Model.CalcExtents();
    return Model;
}

// With no range on, every square white: at every step an outline or a
// grid line stands between each group of squares and the next, across and
// down, from a square's last pixel to the first of the square after it.
TEST(ZoomedWhiteSquares, KeepAnOutlineOrAGridAtEveryStep) {
    const TCylinderwirkung Model = ModelOf(TestChart("AllRangesOff"));
    for (const TChartZoom Zoom : kZoomSteps) {
        SCOPED_TRACE(Zoom.Parts());
        const QImage Image = PaintedAt(Model, Zoom);
        const double Scale = double(Zoom.Parts()) / kWhole;
        const auto Marked = [&Image](int32_t X, int32_t Y) {
            return PixelAt(Image, X, Y) != clWhite;
        };
        const auto MarkedAcross = [&](int32_t From, int32_t To, int32_t Y) {
            for (int32_t X = From; X <= To; ++X)
                if (Marked(X, Y))
                    return true;
            return false;
        };
        const auto MarkedDown = [&](int32_t X, int32_t From, int32_t To) {
            for (int32_t Y = From; Y <= To; ++Y)
                if (Marked(X, Y))
                    return true;
            return false;
        };
        const double Top = Model.GetMaxSph() + 0.75;
        for (int32_t Cyl = 0; Cyl < int32_t(Model.GetMaxCylWhole()); ++Cyl) {
            const TRect R = ZoomedRect(CellRect(Model, Top - 1, Cyl), Scale);
            const TRect Next = ZoomedRect(CellRect(Model, Top - 1, Cyl + 0.25), Scale);
            const int32_t Y = (R.Top + R.Bottom - 1) / 2;
            EXPECT_TRUE(MarkedAcross(R.Right - 1, Next.Left, Y)) << "after Zyl " << Cyl;
        }
        // The last row of each group but the lowest.
        for (double Sph = Top - 0.75; Sph > Top + 0.75 - Model.GetSphGroupCount(); Sph -= 1) {
            const TRect R = ZoomedRect(CellRect(Model, Sph, 1), Scale);
            const TRect Next = ZoomedRect(CellRect(Model, Sph - 0.25, 1), Scale);
            const int32_t X = (R.Left + R.Right - 1) / 2;
            EXPECT_TRUE(MarkedDown(X, R.Bottom - 1, Next.Top)) << "below Sph " << Sph;
        }
    }
}

// Between the steps, where some group gaps would lose their pixel, the grid
// stands after every group of white squares, and after every group of
// coloured ones or after none: never in an irregular pattern. From just
// above the overview, where a square has a pixel at the least.
TEST(ZoomedWhiteSquares, HaveTheGridAfterEveryGroupOrNone) {
    const int32_t Least = (kWhole + ChartGeometry::kSquare - 1) / ChartGeometry::kSquare;
    for (const bool Coloured : {true, false})
        for (const int32_t Parts : {kWhole / 4, kWhole / 8, Least + 11, Least + 59, 450, 700}) {
            SCOPED_TRACE(testing::Message() << Parts << (Coloured ? " coloured" : " white"));
            TCylinderwirkung Model;
            SetRange(Model, 1, {-100, 100, 0, 20, 100, 100});
            Model.SetVerwenden(1, Coloured);
            Model.CalcExtents();
            TChartPainter Painter(Model);
            Painter.SetZoom(TChartZoom(Parts));
            QImage Image = WhiteImage(Painter.GetWidth(), Painter.GetHeight());
            {
                TCanvas Canvas(Image);
                Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
            }
            // Across one row of squares; down one column of them; far from the
            // test square's ring; within the squares range 1 covers: cylinders
            // 0 to 19.75 (20 groups), spheres 75.75 down to -75 (151 groups).
            const double Scale = double(Parts) / kWhole;
            const TRect Row = ZoomedRect(CellRect(Model, -50.5, 10.5), Scale);
            const TRect First = ZoomedRect(CellRect(Model, 75.75, 0), Scale);
            const TRect Last = ZoomedRect(CellRect(Model, -75, 19.75), Scale);
            const TRect Across{First.Left, Row.Top, Last.Right, Row.Top + 1};
            const TRect Down{Row.Left, First.Top, Row.Left + 1, Last.Bottom};
            const int32_t CylGaps = 20 - 1;
            const int32_t SphGaps = 151 - 1;
            for (const auto& [Line, Gaps] :
                 {std::pair{Across, CylGaps}, std::pair{Down, SphGaps}}) {
                const int32_t Grid = CountPixels(Image, Line, kGridColor);
                EXPECT_TRUE((Coloured && Grid == 0) || Grid >= Gaps) << Grid << " of " << Gaps;
            }
        }
}

// Where several ranges cover a square, its mark looks the same in every
// square of a size and a fill: the zoom thins all of them alike or none.
TEST(ZoomedOverlapMarks, LookAlikeInEverySquareOfASize) {
    TCylinderwirkung Model = ModelOf(TestChart("Overlapping"));
    Model.SetUeberschneidungenZeigen(true);
    for (const TChartZoom Zoom : kZoomSteps) {
        SCOPED_TRACE(Zoom.Parts());
        const QImage Image = PaintedAt(Model, Zoom);
        TChartPainter Painter(Model);
        Painter.SetZoom(Zoom);
        const std::optional<TRect> Test = Painter.TestSquare();
        // The pixels of each marked square, by its size and fill.
        std::map<std::tuple<int32_t, int32_t, TColor>, QImage> Looks;
        int64_t Compared = 0;
        Painter.ForEachSquare([&](const TChartSquare& Square) {
            const TRect& R = Square.Rect;
            if (Model.GetCoverage(Square.Sph, Square.Cyl).Covering < 2 ||
                (Test && RectsIntersect(*Test, R)))
                return;
            const QImage Look = Image.copy(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
            const auto Key = std::tuple{R.Right - R.Left, R.Bottom - R.Top,
                                        Model.GetFarbe(Square.Sph, Square.Cyl)};
            const auto [Seen, New] = Looks.emplace(Key, Look);
            if (!New) {
                ++Compared;
                EXPECT_TRUE(Seen->second == Look) << Square.Sph << " " << Square.Cyl;
            }
        });
        EXPECT_GT(Compared, 0);
    }
}

// Below a pixel for each square: every pixel of the squares' area whose
// squares start in it shows the range most of them are decided by, white
// only where all are white; hover names one of them in that colour. An
// oracle of its own: each square's place by the layout, its colour by the
// model, for every chart the tests know and a zoom where several squares
// share a pixel either way.
TEST(Overview, EachPixelShowsTheRangeMostOfItsSquaresShare) {
    constexpr int32_t kParts = 150;
    const double Scale = double(kParts) / kWhole;
    int64_t MixedPixels = 0;
    for (const TTestChart& Chart : TestCharts()) {
        SCOPED_TRACE(Chart.Name);
        TCylinderwirkung Model;
        Chart.Set(Model);
        Model.CalcExtents();
        TChartPainter Painter(Model);
        Painter.SetZoom(TChartZoom(kParts));
        QImage Image = FilledImage(Painter.GetWidth(), Painter.GetHeight(), 1, QColor(1, 2, 3));
        {
            TCanvas Canvas(Image);
            Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
        }
        // Each pixel's squares by the deciding range, with one of each.
        struct TPixel {
            std::map<int32_t, int64_t> Count;
            std::map<int32_t, std::pair<double, double>> One;
        };
        std::map<std::pair<int32_t, int32_t>, TPixel> Pixels;
        const double Top = Model.GetMaxSph() + 0.75;
        for (double Sph = Top; Sph > Top - Model.GetSphGroupCount(); Sph -= 0.25)
            for (double Cyl = 0; Cyl <= Model.GetMaxCylWhole(); Cyl += 0.25) {
                const double Signed = Model.GetPlusCylinder() ? Cyl : -Cyl;
                const TRect R = ZoomedRect(CellRect(Model, Sph, Cyl), Scale);
                TPixel& Pixel = Pixels[{R.Left, R.Top}];
                const int32_t Deciding = Model.GetCoverage(Sph, Signed).Deciding;
                ++Pixel.Count[Deciding];
                Pixel.One.emplace(Deciding, std::pair{Sph, Signed});
            }
        const std::optional<TRect> Ring = Painter.TestSquare();
        int64_t Mixed = 0;
        for (const auto& [At, Pixel] : Pixels) {
            const auto [X, Y] = At;
            if (Ring && Ring->Left <= X && X < Ring->Right && Ring->Top <= Y && Y < Ring->Bottom)
                continue;
            int32_t Most = 0;
            for (const auto& [Range, N] : Pixel.Count)
                if (Range > 0 && (Most == 0 || N >= Pixel.Count.at(Most)))
                    Most = Range;
            Mixed += Pixel.Count.size() > 1;
            ASSERT_EQ(PixelAt(Image, X, Y), TCylinderwirkung::GetRangeColor(Most)) << X << "," << Y;
            const std::optional<TChartSquare> Named = Painter.SquareAt(X, Y);
            ASSERT_TRUE(Named) << X << "," << Y;
            EXPECT_EQ(Model.GetCoverage(Named->Sph, Named->Cyl).Deciding, Most) << X << "," << Y;
            const TRect R = ZoomedRect(CellRect(Model, Named->Sph, std::fabs(Named->Cyl)), Scale);
            EXPECT_EQ(std::pair(R.Left, R.Top), At);
        }
        MixedPixels += Mixed;
    }
    EXPECT_GT(MixedPixels, 0) << "no pixel holds squares of several ranges";
}

// The largest chart at the least zoom there is, within the goal for a
// paint of the whole overview.
TEST(Overview, OfTheLargestChartPaintsWhole) {
    TCylinderwirkung Model;
    SetRange(Model, 1, {-100, 100, 0, 20, 100, 100});
    Model.CalcExtents();
    ASSERT_EQ(Model.GetChartHeight(), ChartGeometry::kMaxChartHeight);
    TChartPainter Painter(Model);
    Painter.SetZoom(Painter.FittedZoom(340, 560));
    EXPECT_LE(Painter.GetWidth(), 340);
    EXPECT_LE(Painter.GetHeight(), 560);
    QImage Image = FilledImage(Painter.GetWidth(), Painter.GetHeight(), 1, QColor(1, 2, 3));
    TCanvas Canvas(Image);
    Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
    EXPECT_EQ(CountPixels(Image, TRect{0, 0, Image.width(), Image.height()}, TColor(0x030201)), 0);
    EXPECT_GT(CountPixels(Image, clGreen), Image.width() * Image.height() / 4);
}

// 1234 adds a zoom between the steps, as fitting may give. The names become the last part of the
// test names, as in Steps/ZoomedChart.HasTheZoomedSize/Half.
INSTANTIATE_TEST_SUITE_P(
    Steps, ZoomedChart,
    ::testing::Values(TZoomCase{"Whole", kWhole}, TZoomCase{"ThreeQuarters", kWhole * 3 / 4},
                      TZoomCase{"Half", kWhole / 2}, TZoomCase{"Quarter", kWhole / 4},
                      TZoomCase{"Eighth", kWhole / 8}, TZoomCase{"Fitted", 1234}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
