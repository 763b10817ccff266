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
#include "cylinderwirkungTypes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kWhole = TChartZoom::kWhole;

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
    for (const int32_t Parts : {kWhole, kWhole * 3 / 4, kWhole / 2, kWhole / 8, 1234, 3001}) {
        const TChartZoom Zoom(Parts);
        const double Scale = double(Parts) / kWhole;
        for (int64_t X = 0; X < 3000; ++X)
            ASSERT_EQ(Zoom.Point(X, 40), ZoomedX(int32_t(X), Scale)) << Parts << " " << X;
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
    EXPECT_EQ(FittedZoom(1272, 12538, 340, 560, 40, 50), kZoomSteps.back());
}

// Minus cylinder, several ranges, the test square within the chart.
void SetMediumChart(TCylinderwirkung& M) {
    SetRange(M, 1, {-30, 30, 0, 8, 50, 50});
    SetRange(M, 2, {-10, 5, 2, 6, 0, 100});
    SetRange(M, 3, {-25, -12, 1, 3, 100, 0});
    M.SetPlusCylinder(false);
    M.SetTestSph(-5);
    M.SetTestCyl(-3.25);
    M.CalcExtents();
}

struct TZoomCase {
    const char* Name;
    int32_t Parts;
};

void PrintTo(const TZoomCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class ZoomedChart : public ::testing::TestWithParam<TZoomCase> {
protected:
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
        const double Top = Model.GetMaxSph() + 0.75;
        for (double Sph = Top; Sph > Top - Model.GetSphGroupCount(); Sph -= 0.25)
            for (double Cyl = 0; Cyl <= Model.GetMaxCylWhole(); Cyl += 0.25)
                Visit(Sph, -Cyl, ZoomedRect(CellRect(Model, Sph, Cyl), Scale()));
    }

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
    ForEachSquare([&](double Sph, double Cyl, const TRect& R) {
        if (FloatIsZero(Sph - Model.GetTestSph()) && FloatIsZero(Cyl - Model.GetTestCyl()))
            return;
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

// At least one red pixel on each side of the square, none outside it.
TEST_P(ZoomedChart, FramesTheTestSquareRedOnEverySide) {
    const TRect R = ZoomedRect(CellRect(Model, Model.GetTestSph(), Model.GetTestCyl()), Scale());
    EXPECT_EQ(Painter.TestSquare(), R);
    EXPECT_GT(CountPixels(Image, TRect{R.Left, R.Top, R.Left + 1, R.Bottom}, clRed), 0);
    EXPECT_GT(CountPixels(Image, TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, clRed), 0);
    EXPECT_GT(CountPixels(Image, TRect{R.Left, R.Top, R.Right, R.Top + 1}, clRed), 0);
    EXPECT_GT(CountPixels(Image, TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, clRed), 0);
    const TRect Around{R.Left - 3, R.Top - 3, R.Right + 3, R.Bottom + 3};
    EXPECT_EQ(CountPixels(Image, Around, clRed), CountPixels(Image, R, clRed));
}

// With the overlap marks too, which shrink with their squares.
TEST_P(ZoomedChart, PaintedTileByTileEqualsTheWholeChart) {
    Model.SetUeberschneidungenZeigen(true);
    {
        TCanvas Canvas(Image);
        Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
    }
    QImage Tiled = FilledImage(Image.width(), Image.height(), 1, QColor(1, 2, 3));
    TCanvas Canvas(Tiled);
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
        const auto Strip = [Across](const QImage& I) {
            return Across ? TRect{40, 0, I.width(), 50} : TRect{0, 50, 40, I.height()};
        };
        const std::vector<int32_t> AtWhole = InkRuns(WholeImage, Strip(WholeImage), Across);
        const std::vector<int32_t> Zoomed = InkRuns(Image, Strip(Image), Across);
        EXPECT_LE(Longest(Zoomed), Longest(AtWhole));
        EXPECT_GE(Zoomed.size(), 3U);
        if (GetParam().Parts == kWhole) {
            EXPECT_EQ(Zoomed, AtWhole);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ZoomedChart,
    ::testing::Values(TZoomCase{"Whole", kWhole}, TZoomCase{"ThreeQuarters", kWhole * 3 / 4},
                      TZoomCase{"Half", kWhole / 2}, TZoomCase{"Quarter", kWhole / 4},
                      TZoomCase{"Eighth", kWhole / 8}, TZoomCase{"Fitted", 1234}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
