// SPDX-License-Identifier: MIT
// What an edit leaves stale on a chart, judged by the pixels of whole paints
// before and after it.
#include "ChartChanges.h"

#include "Canvas.h"
#include "ChartPainter.h"
#include "Pixels.h"
#include "StartValues.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

QImage PaintWhole(const TCylinderwirkung& M, TChartZoom Zoom) {
    TChartPainter Painter(M);
    Painter.SetZoom(Zoom);
    QImage Image = WhiteImage(Painter.GetWidth(), Painter.GetHeight());
    TCanvas Canvas(Image);
    Painter.Paint(Canvas, TRect{0, 0, Painter.GetWidth(), Painter.GetHeight()});
    return Image;
}

bool Inside(const std::vector<TRect>& Rects, int X, int Y) {
    for (const TRect& R : Rects)
        if (R.Contains(X, Y))
            return true;
    return false;
}

bool DiffersIn(const QImage& A, const QImage& B, const TRect& R) {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            if (A.pixel(X, Y) != B.pixel(X, Y))
                return true;
    return false;
}

struct TEdit {
    const char* Name;
    std::function<void(TCylinderwirkung&)> Apply;
    bool Layout; // changes where squares and labels stand
};

const TEdit kEdits[] = {
    {"upper sphere a quarter up", [](TCylinderwirkung& M) { M.SetSphBis(1, 5.25); }, false},
    {"lower sphere a quarter down", [](TCylinderwirkung& M) { M.SetSphVon(3, -3.25); }, false},
    {"lower sphere a dioptre up", [](TCylinderwirkung& M) { M.SetSphVon(3, -2); }, false},
    {"percentage", [](TCylinderwirkung& M) { M.SetCylWirkVon(1, 50); }, false},
    {"upper cylinder", [](TCylinderwirkung& M) { M.SetCylBis(2, 1.5); }, false},
    {"range switched off", [](TCylinderwirkung& M) { M.SetVerwenden(2, false); }, false},
    {"test value moved", [](TCylinderwirkung& M) { M.SetTestCyl(0.25); }, false},
    {"test value between squares", [](TCylinderwirkung& M) { M.SetTestSph(0.1); }, false},
    {"test value to the top row", [](TCylinderwirkung& M) { M.SetTestSph(M.GetRowSph(0)); }, false},
    {"overlap marks shown", [](TCylinderwirkung& M) { M.SetUeberschneidungenZeigen(true); }, false},
    {"nothing", [](TCylinderwirkung&) {}, false},
    {"notation", [](TCylinderwirkung& M) { M.SetPlusCylinder(false); }, true},
    {"sphere extent", [](TCylinderwirkung& M) { M.SetSphBis(1, 7); }, true},
    {"cylinder extent", [](TCylinderwirkung& M) { M.SetCylBis(1, 4); }, true},
};

// 100 %, a step where squares keep their outlines, and the smallest step,
// where they have none and a paint colours them column by column from runs.
const TChartZoom kZooms[] = {TChartZoom(), kZoomSteps[2], kZoomSteps.back()};

class ChartChangesTest : public ::testing::TestWithParam<std::tuple<TEdit, TChartZoom>> {
protected:
    // The chart before and after the edit, whole, and what the edit left stale.
    void SetUp() override {
        const auto& [Edit, Zoom] = GetParam();
        SetStartValues(M);
        // Taller, so that the whole chart has more rows than a paint tests
        // square by square.
        M.SetSphVon(1, -30);
        M.CalcExtents();
        const TRect Whole{0, 0, M.GetChartWidth(), M.GetChartHeight()};
        ASSERT_TRUE(Changes.Track(M, Whole, Zoom).All) << "nothing is on screen before the first";
        Before = PaintWhole(M, Zoom);
        Edit.Apply(M);
        M.CalcExtents();
        Stale = Changes.Track(M, Whole, Zoom);
        ASSERT_EQ(Stale.All, Edit.Layout);
        After = PaintWhole(M, Zoom);
    }

    TCylinderwirkung M;
    TChartSummarizer Runs;
    TChartChanges Changes{Runs};
    QImage Before;
    QImage After;
    TChartChanges::TStale Stale;
};

// Every pixel the edit changes lies in a stale rectangle, and every stale
// rectangle holds one: nothing that changed is left, little that did not is
// repainted.
TEST_P(ChartChangesTest, StaleRectsHoldExactlyTheChangedSquares) {
    if (Stale.All)
        return;
    for (int Y = 0; Y < After.height(); ++Y)
        for (int X = 0; X < After.width(); ++X)
            if (Before.pixel(X, Y) != After.pixel(X, Y)) {
                ASSERT_TRUE(Inside(Stale.Rects, X, Y)) << X << "," << Y << " changed";
            }
    for (const TRect& R : Stale.Rects)
        EXPECT_TRUE(DiffersIn(Before, After, R)) << ::testing::PrintToString(R);
}

// As the window does: the stale rectangles painted in one batch over the
// picture before, many of them a square's inside only.
TEST_P(ChartChangesTest, StaleRectsPaintedOverTheOldChartGiveTheNewOne) {
    if (Stale.All)
        return;
    TChartPainter Painter(M);
    Painter.SetZoom(std::get<1>(GetParam()));
    QImage Repainted = Before;
    {
        TCanvas Canvas(Repainted);
        Painter.Paint(Canvas, Stale.Rects);
    }
    EXPECT_TRUE(Repainted == After);
}

INSTANTIATE_TEST_SUITE_P(Edits, ChartChangesTest,
                         ::testing::Combine(::testing::ValuesIn(kEdits),
                                            ::testing::ValuesIn(kZooms)),
                         [](const ::testing::TestParamInfo<std::tuple<TEdit, TChartZoom>>& Info) {
                             std::string Name = std::get<0>(Info.param).Name;
                             for (char& C : Name)
                                 if (C == ' ')
                                     C = '_';
                             return Name + "_at_" + std::to_string(std::get<1>(Info.param).Parts());
                         });

// A limit moved by several rows leaves a run of squares stale in every
// column, runs that stand side by side: one rectangle around them.
TEST(ChartChanges, RunsSideBySideAreOneRectangle) {
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetSphVon(1, -30);
    M.CalcExtents();
    const TRect Whole{0, 0, M.GetChartWidth(), M.GetChartHeight()};
    TChartSummarizer Runs;
    TChartChanges Changes(Runs);
    Changes.Track(M, Whole);
    M.SetSphVon(3, -2);
    M.CalcExtents();
    const TChartChanges::TStale Stale = Changes.Track(M, Whole);
    ASSERT_FALSE(Stale.All);
    EXPECT_EQ(Stale.Rects.size(), 1u);
}

// Zoomed out, a key's band of stale squares, one in each column and each a
// pixel or two, is a few rectangles around neighbours, not one per column.
TEST(ChartChanges, ZoomedOutABandOfSquaresIsAFewRectangles) {
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetSphVon(1, -30);
    M.CalcExtents();
    const TChartZoom Zoom = kZoomSteps.back();
    TChartPainter Painter(M);
    Painter.SetZoom(Zoom);
    const TRect Whole{0, 0, Painter.GetWidth(), Painter.GetHeight()};
    TChartSummarizer Runs;
    TChartChanges Changes(Runs);
    Changes.Track(M, Whole, Zoom);
    M.SetSphBis(1, M.GetSphBis(1) + 0.25);
    const TChartChanges::TStale Stale = Changes.Track(M, Whole, Zoom);
    ASSERT_FALSE(Stale.All);
    EXPECT_LE(4 * Stale.Rects.size(), size_t(M.GetColumnCount())) << Stale.Rects.size();
}

// A new zoom moves every square.
TEST(ChartChanges, ANewZoomMakesEverythingStale) {
    TCylinderwirkung M;
    SetStartValues(M);
    const TRect Whole{0, 0, M.GetChartWidth(), M.GetChartHeight()};
    TChartSummarizer Runs;
    TChartChanges Changes(Runs);
    Changes.Track(M, Whole);
    EXPECT_FALSE(Changes.Track(M, Whole).All);
    EXPECT_TRUE(Changes.Track(M, Whole, kZoomSteps[1]).All);
    EXPECT_FALSE(Changes.Track(M, Whole, kZoomSteps[1]).All);
}

// Only squares reaching into the visible part count; a part not compared
// before is compared against the model as it was.
TEST(ChartChanges, LooksOnlyAtTheVisiblePart) {
    TCylinderwirkung M;
    SetStartValues(M);
    TChartSummarizer Runs;
    TChartChanges Changes(Runs);
    const TRect Top{0, 0, M.GetChartWidth(), 100};
    const TRect Bottom{0, 400, M.GetChartWidth(), M.GetChartHeight()};
    Changes.Track(M, Top);
    const TCylinderwirkung Before = M;
    M.SetSphVon(3, -3.25); // squares far below the top
    M.CalcExtents();
    EXPECT_TRUE(Changes.Track(M, Top).Rects.empty());
    M = Before;
    const TChartChanges::TStale Stale = Changes.Track(M, Bottom);
    ASSERT_FALSE(Stale.All);
    ASSERT_FALSE(Stale.Rects.empty());
    for (const TRect& R : Stale.Rects)
        EXPECT_TRUE(RectsIntersect(R, Bottom)) << ::testing::PrintToString(R);
}

} // namespace
