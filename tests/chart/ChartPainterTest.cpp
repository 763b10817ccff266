// SPDX-License-Identifier: MIT
#include "ChartPainter.h"

#include "Canvas.h"
#include "ChartGeometry.h"
#include "ChartOracle.h"
#include "Pixels.h"
#include "StartValues.h"
#include "TestCharts.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using ChartGeometry::kGroupGap;
using ChartGeometry::kLeftMargin;
using ChartGeometry::kPitch;
using ChartGeometry::kTopMargin;

// A colour the chart never uses, to see what the painter left alone.
const QColor kUntouched(1, 2, 3);

// Width and Height count chart units, while Ratio sets how many image pixels go to each of them,
// so the image for ratio 2 has twice the pixels each way.
QImage Blank(int Width, int Height, double Ratio = 1.0) {
    return FilledImage(Width, Height, Ratio, kUntouched);
}

// The image starts out in kUntouched instead of white, so a spot the painter skips differs from
// one it painted white.
QImage PaintWhole(TCylinderwirkung& M, double Ratio = 1.0) {
    QImage Image = Blank(M.GetChartWidth(), M.GetChartHeight(), Ratio);
    TCanvas Canvas(Image);
    PaintChart(M, Canvas);
    return Image;
}

// TRect leaves out its right and bottom edges, so {10, 10, 14, 12} needs 4 * 2 = 8 matching
// pixels. A rectangle of no area needs none and passes, so callers have to make sure that theirs
// holds something.
bool AllOf(const QImage& Image, const TRect& R, TColor Colour) {
    return CountPixels(Image, R, Colour) == (R.Right - R.Left) * (R.Bottom - R.Top);
}

// Pixels still in kUntouched count as non-white too, so the answer speaks of ink only where the
// painter has laid down its white ground.
bool AnyNonWhite(const QImage& Image, const TRect& R) {
    return !AllOf(Image, R, clWhite);
}

// Each square's whole-dioptre and quarter positions, as the chart lays them out.
struct Cell {
    double Sph;
    double Cyl; // signed with the notation
};

// Goes down one column after another, starting with cylinder 0. With a largest cylinder of 3 and
// 13 sphere groups it gives 4 * 3 + 1 = 13 columns of 4 * 13 = 52 squares.
std::vector<Cell> Cells(const TCylinderwirkung& M) {
    std::vector<Cell> Result;
    const int Columns = 4 * int(M.GetMaxCyl()) + 1;
    const int Rows = 4 * M.GetSphGroupCount();
    for (int K = 0; K < Columns; ++K)
        for (int J = 0; J < Rows; ++J) {
            const double V = K * 0.25;
            // A group's whole dioptre is its lowest row. With a largest sphere of 6 the rows begin
            // at 6.75, 6.50, 6.25, 6.00, and row 51 ends at 6.75 - 12.75 = -6. In minus notation
            // column 0 becomes -0.0, which compares equal to 0.
            Result.push_back({M.GetMaxSph() + 0.75 - J * 0.25, M.GetPlusCylinder() ? V : -V});
        }
    return Result;
}

// A label as the canvas draws it on its own, on a white chart-sized image.
QImage ReferenceLabel(const TCylinderwirkung& M, TAnchor At, int32_t Orientation,
                      const std::string& Text, TRect& Box) {
    // The image has the chart's size and the text the chart's anchor, so both pictures can be
    // compared at the same coordinates without any shifting.
    QImage Image = WhiteImage(M.GetChartWidth(), M.GetChartHeight());
    TCanvas Canvas(Image);
    // Set ahead of both the drawing and the measuring, so that the box belongs to the text as it
    // is turned.
    Canvas.Font.Orientation = Orientation;
    Canvas.TextOut(At.X, At.Y, Text);
    // Text may reach past the chart's edge. The box is cut to the chart because SameIn reads each
    // pixel of it from both images.
    Box = IntersectRect(Canvas.TextBounds(At.X, At.Y, Text),
                        TRect{0, 0, M.GetChartWidth(), M.GetChartHeight()});
    return Image;
}

// Coordinates are image pixels. An empty R compares nothing and gives true, so a caller must rule
// that out first.
bool SameIn(const QImage& A, const QImage& B, const TRect& R) {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            if (A.pixelColor(X, Y) != B.pixelColor(X, Y))
                return false;
    return true;
}

// The boxes of every label the chart carries.
std::vector<TRect> LabelBoxes(const TCylinderwirkung& M) {
    // Serves for measuring text alone; nothing is drawn on it, so one pixel is enough.
    QImage Scratch(1, 1, QImage::Format_RGB32);
    TCanvas Canvas(Scratch);
    std::vector<TRect> Boxes;
    for (int C = 0; C < M.GetSphGroupCount(); ++C) {
        const TAnchor At = SphLabelAnchor(M, M.GetMaxSph() - C);
        // A sample longer than the labels of the start chart, the longest sphere there being
        // \"-6.00\", so the box takes in each of them whatever its sign.
        Boxes.push_back(Canvas.TextBounds(At.X, At.Y, "-000.00"));
    }
    // The sphere boxes above need the font unturned, so the turn has to come between the two
    // loops.
    Canvas.Font.Orientation = 900;
    // Labels stand at whole cylinders, hence one box per dioptre: a largest cylinder of 3 gives
    // the four boxes 0 to 3.
    for (int P = 0; P <= int(M.GetMaxCyl()); ++P) {
        const TAnchor At = CylLabelAnchor(M, P);
        Boxes.push_back(Canvas.TextBounds(At.X, At.Y, "-00.00"));
    }
    return Boxes;
}

// ------------------------------------------------------------ start values

class StartChart : public ::testing::Test {
protected:
    void SetUp() override { SetStartValues(M); }
    TCylinderwirkung M;
};

// Right of the last column and below the last row, the chart is white to
// its edges.
TEST_F(StartChart, CoversItsWholeSizeAndLeavesTheBordersWhite) {
    const int32_t Width = M.GetChartWidth();
    const int32_t Height = M.GetChartHeight();
    // The lowest sphere is the bottom row and the largest cylinder the rightmost column, so this
    // square's right and bottom edges are where the white borders begin.
    const TRect Last = CellRect(M, M.GetMinSph(), M.GetMaxCyl());
    // Without a border on each side the white checks below would look at rectangles of no area and
    // pass for nothing.
    ASSERT_LT(Last.Right, Width);
    ASSERT_LT(Last.Bottom, Height);
    const QImage Image = PaintWhole(M);
    EXPECT_TRUE(AllOf(Image, {Last.Right, 0, Width, Height}, clWhite)) << "right of the squares";
    EXPECT_TRUE(AllOf(Image, {0, Last.Bottom, Width, Height}, clWhite)) << "below the squares";
    // Shows that CellRect points at a square really painted there. If it pointed too far right or
    // down, the white checks would still pass.
    EXPECT_TRUE(AllOf(Image, {Last.Left, Last.Top, Last.Left + 1, Last.Bottom}, clBlack))
        << "the last square's outline";
    // The painter must fill the ground itself: one pixel left in the starting colour means that
    // part of the chart was never covered.
    EXPECT_EQ(CountPixels(Image, QColorToColor(kUntouched)), 0);
}

TEST_F(StartChart, ExampleSquaresHaveTheirRangeColours) {
    const QImage Image = PaintWhole(M);
    // 2/0 and 0/0 lie on borders between ranges: 2 begins the first range and ends the second, yet
    // shows maroon and not the green of 4/1. 0 begins the second and ends the third, and shows the
    // purple of -2/2.
    const struct {
        double Sph;
        double Cyl;
        TColor Colour;
    } Cases[] = {{4, 1, clGreen},   {0, 0, clPurple},  {6.75, 0, clWhite}, {2, 0, clMaroon},
                 {-2, 2, clPurple}, {-1, 2, clMaroon}, {3, 2.25, clWhite}, {-6, 3, clWhite}};
    for (const auto& C : Cases) {
        const TRect R = CellRect(M, C.Sph, C.Cyl);
        // Two pixels are left off on each side because 0/0 is also the test value, whose red frame
        // is that thick.
        EXPECT_TRUE(AllOf(Image, {R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2}, C.Colour))
            << C.Sph << "/" << C.Cyl;
    }
}

// Every square but the test one: a 1-pixel black outline around the colour
// of its range, and white in the gaps to its right and below.
TEST_F(StartChart, EverySquareIsOutlinedAndFilledWithItsColour) {
    const QImage Image = PaintWhole(M);
    const std::vector<Cell> All = Cells(M);
    // 13 columns from 0 to 3 in quarters, by 13 groups of 4 rows. With fewer squares the loop
    // would check less than the whole chart and still pass.
    ASSERT_EQ(All.size(), 13u * 52u);
    for (const Cell& C : All) {
        const TRect R = CellRect(M, C.Sph, C.Cyl);
        // This square holds the start chart's test value and has a red frame in place of the black
        // outline; the TestCell cases cover it.
        if (C.Sph == 0 && C.Cyl == 0)
            continue;
        SCOPED_TRACE(std::to_string(C.Sph) + "/" + std::to_string(C.Cyl));
        EXPECT_TRUE(AllOf(Image, {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1},
                          M.GetFarbe(C.Sph, C.Cyl)));
        EXPECT_TRUE(AllOf(Image, {R.Left, R.Top, R.Right, R.Top + 1}, clBlack));
        EXPECT_TRUE(AllOf(Image, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, clBlack));
        EXPECT_TRUE(AllOf(Image, {R.Left, R.Top, R.Left + 1, R.Bottom}, clBlack));
        EXPECT_TRUE(AllOf(Image, {R.Right - 1, R.Top, R.Right, R.Bottom}, clBlack));
        // The strip runs one pixel below the square, and the next one goes one pixel to its right,
        // so the corner between four squares is checked as well. In the last column and row they
        // lie in the white border.
        EXPECT_TRUE(AllOf(Image, {R.Right, R.Top, R.Right + 1, R.Bottom + 1}, clWhite));
        EXPECT_TRUE(AllOf(Image, {R.Left, R.Bottom, R.Right + 1, R.Bottom + 1}, clWhite));
    }
}

TEST_F(StartChart, MarginsCarryLabelsOnlyWhereTheyBelong) {
    const QImage Image = PaintWhole(M);
    const std::vector<TRect> Boxes = LabelBoxes(M);
    // The boxes are larger than the ink in them, so this tells whether a pixel may belong to a
    // label, not that it does.
    const auto InAnyBox = [&](int X, int Y) {
        for (const TRect& B : Boxes)
            if (B.Contains(X, Y))
                return true;
        return false;
    };
    // Counts ink in the left or top margin that lies in no label's box. The search through the
    // boxes comes last in the condition, so it runs just for margin pixels that are not white.
    int Stray = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if ((X < kLeftMargin || Y < kTopMargin) && PixelAt(Image, X, Y) != clWhite &&
                !InAnyBox(X, Y))
                ++Stray;
    EXPECT_EQ(Stray, 0);

    // Sphere labels next to each group's last row.
    for (int C = 0; C < 13; ++C) {
        // 6 - C is the whole dioptre of group C and so its lowest row: group 0 is looked up at 6,
        // group 12 at -6.
        const TRect Row = CellRect(M, 6 - C, 0);
        EXPECT_TRUE(AnyNonWhite(Image, {0, Row.Top, kLeftMargin, Row.Bottom})) << "group " << C;
    }
    // Cylinder labels only above whole-cylinder columns.
    for (double V = 0; V <= 3; V += 0.25) {
        const TRect Column = CellRect(M, 0, V);
        // Quarters are exact in binary, so V meets 1, 2 and 3 exactly and the comparison needs no
        // tolerance. The check below works both ways: the column of 0.25 must have an empty margin
        // above it, that of 1 must not.
        const bool Whole = V == std::floor(V);
        EXPECT_EQ(AnyNonWhite(Image, {Column.Left, 0, Column.Right, kTopMargin}), Whole) << V;
    }
}

// --------------------------------------------------------------- test cell

struct TestCellCase {
    const char* Name;
    bool Plus;
    double TestSph;
    double TestCyl;
    // When false, no red may appear anywhere in the chart, and the two fields below do not affect
    // the result.
    bool Framed;
    double FrameSph;
    double FrameCyl;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in messages;
// otherwise it would print the struct's bytes.
void PrintTo(const TestCellCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class TestCell : public ::testing::TestWithParam<TestCellCase> {};

TEST_P(TestCell, IsFramedRedTwoPixelsThickInsideItsSquare) {
    const TestCellCase& C = GetParam();
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetPlusCylinder(C.Plus);
    M.SetTestSph(C.TestSph);
    M.SetTestCyl(C.TestCyl);
    const QImage Image = PaintWhole(M);
    constexpr int Frame = 2;
    const TRect R = CellRect(M, C.FrameSph, C.FrameCyl);
    const int Side = R.Right - R.Left;
    const int Inside = Side - 2 * Frame;
    // Counted over the whole chart, so a second frame elsewhere fails as well. For a side of 12,
    // say, the frame would be 12 * 12 - 8 * 8 = 80 pixels.
    EXPECT_EQ(CountPixels(Image, clRed), C.Framed ? Side * Side - Inside * Inside : 0);
    if (!C.Framed)
        return;
    // The four strips overlap in the corners and together make up the frame. As the total above is
    // exact, no red is left over for any other place.
    EXPECT_TRUE(AllOf(Image, {R.Left, R.Top, R.Right, R.Top + Frame}, clRed));
    EXPECT_TRUE(AllOf(Image, {R.Left, R.Bottom - Frame, R.Right, R.Bottom}, clRed));
    EXPECT_TRUE(AllOf(Image, {R.Left, R.Top, R.Left + Frame, R.Bottom}, clRed));
    EXPECT_TRUE(AllOf(Image, {R.Right - Frame, R.Top, R.Right, R.Bottom}, clRed));
    EXPECT_TRUE(AllOf(Image, {R.Left + Frame, R.Top + Frame, R.Right - Frame, R.Bottom - Frame},
                      M.GetFarbe(C.FrameSph, C.FrameCyl)));
}

// A frame needs a square whose values equal the test value. -0.0 equals 0, so the zero column is
// found in minus notation too. 0.3 falls between the columns 0.25 and 0.50, 10 lies above the top
// row, and +2 meets no column that runs from 0 to -3.
INSTANTIATE_TEST_SUITE_P(
    Table, TestCell,
    ::testing::Values(TestCellCase{"PlusZero", true, 0, 0, true, 0, 0},
                      TestCellCase{"MinusZeroMeetsNegativeZeroColumn", false, 0, 0, true, 0, 0},
                      TestCellCase{"PlusOneCylinder", true, 0, 1, true, 0, 1},
                      TestCellCase{"MinusMovesTheFrame", false, 2, -2, true, 2, -2},
                      TestCellCase{"PlusCylinderInMinusChart", false, 2, 2, false, 0, 0},
                      TestCellCase{"OffTheQuarterGrid", true, 0, 0.3, false, 0, 0},
                      TestCellCase{"OutsideTheExtents", true, 10, 0, false, 0, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ------------------------------------------------------------------ labels

struct LabelCase {
    const char* Name;
    bool Plus;
    bool Cylinder; // rotated at (X, 45), else at (1, Y)
    double At;     // cylinder magnitude or whole sphere
    const char* Text;
};

void PrintTo(const LabelCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class Label : public ::testing::TestWithParam<LabelCase> {};

// The text is not read back: the label must match, pixel for pixel, the expected text drawn alone
// at the same anchor. The cylinder's anchor takes the magnitude, so the minus sign appears in Text
// and not in At.
TEST_P(Label, ReadsItsValueAtItsPlace) {
    const LabelCase& C = GetParam();
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetPlusCylinder(C.Plus);
    const QImage Chart = PaintWhole(M);
    TRect Box;
    const QImage Want = C.Cylinder ? ReferenceLabel(M, CylLabelAnchor(M, C.At), 900, C.Text, Box)
                                   : ReferenceLabel(M, SphLabelAnchor(M, C.At), 0, C.Text, Box);
    // This and the next check keep the comparison from passing on nothing: an empty box or two
    // blank ones would match.
    ASSERT_FALSE(Box.IsEmpty());
    EXPECT_TRUE(AnyNonWhite(Want, Box));
    EXPECT_TRUE(SameIn(Chart, Want, Box)) << "box " << ::testing::PrintToString(Box);
}

// In minus notation even the zero column carries the sign, as \"-0.00\". Sphere labels show no
// plus sign, and the last case expects \"-6.00\" in a minus chart, since the notation leaves them
// alone.
INSTANTIATE_TEST_SUITE_P(Table, Label,
                         ::testing::Values(LabelCase{"PlusCylinder0", true, true, 0, "0.00"},
                                           LabelCase{"PlusCylinder1", true, true, 1, "1.00"},
                                           LabelCase{"PlusCylinder3", true, true, 3, "3.00"},
                                           LabelCase{"MinusCylinder0", false, true, 0, "-0.00"},
                                           LabelCase{"MinusCylinder1", false, true, 1, "-1.00"},
                                           LabelCase{"MinusCylinder3", false, true, 3, "-3.00"},
                                           LabelCase{"SphereTop", true, false, 6, "6.00"},
                                           LabelCase{"SphereZero", true, false, 0, "0.00"},
                                           LabelCase{"SphereBottom", false, false, -6, "-6.00"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Labels, NotationChangesTheCylinderLabels) {
    TCylinderwirkung M;
    SetStartValues(M);
    const QImage Plus = PaintWhole(M);
    M.SetPlusCylinder(false);
    const QImage Minus = PaintWhole(M);
    for (double V = 0; V <= 3; V += 1) {
        const TRect Column = CellRect(M, 0, V);
        // The strip stays in the top margin, so a difference comes from the label and not from the
        // squares below it.
        EXPECT_FALSE(SameIn(Plus, Minus, {Column.Left, 0, Column.Left + kPitch, kTopMargin})) << V;
    }
    EXPECT_TRUE(SameIn(Plus, Minus, {0, kTopMargin, kLeftMargin, M.GetChartHeight()}))
        << "sphere labels stay";
}

// A dark desktop: white window text on a dark window.
class DarkPalette : public ::testing::Test {
protected:
    // The palette belongs to the whole application and would carry over into later tests. TearDown
    // puts it back, even when the test body stops at a failed assertion.
    void SetUp() override {
        QPalette Dark = Saved;
        Dark.setColor(QPalette::WindowText, Qt::white);
        Dark.setColor(QPalette::Window, QColor(30, 30, 30));
        QGuiApplication::setPalette(Dark);
    }
    void TearDown() override { QGuiApplication::setPalette(Saved); }
    // Initialised when the fixture is constructed, before SetUp runs, so it holds the palette from
    // before the change.
    const QPalette Saved = QGuiApplication::palette();
};

TEST_F(DarkPalette, LabelsStayBlackOnTheWhiteChart) {
    TCylinderwirkung M;
    SetStartValues(M);
    const QImage Dark = PaintWhole(M);
    for (const TRect& Box : LabelBoxes(M)) {
        // Starts at white's grey value. White text on the white ground would leave it at 255,
        // while black ink brings it close to 0 even if smoothing turns the glyphs' edges grey.
        int Darkest = 255;
        for (int Y = Box.Top; Y < Box.Bottom; ++Y)
            for (int X = Box.Left; X < Box.Right; ++X)
                Darkest = std::min(Darkest, qGray(Dark.pixel(X, Y)));
        EXPECT_LT(Darkest, 64) << ::testing::PrintToString(Box);
    }
    // Put back here because the comparison below paints a second time and needs the default
    // palette; TearDown then just sets the same one again.
    QGuiApplication::setPalette(Saved);
    EXPECT_EQ(Dark, PaintWhole(M)) << "the same pixels as under the default palette";
}

// ------------------------------------------------------------ other sizes

// Column 0 and two groups of four: three groups across.
TEST(Chart, TwoCylindersGiveNineColumnsInThreeGroups) {
    TCylinderwirkung M;
    SetRange(M, 1, {-1, 1, 0, 1, 100, 100});
    // Column count and chart width are read after this call, so it has to follow the change of
    // range.
    M.CalcExtents();
    ASSERT_EQ(M.GetMaxCyl(), 2);
    ASSERT_EQ(M.GetChartWidth(), WidthOfGroups(3));
    const QImage Image = PaintWhole(M);
    const TRect Last = CellRect(M, 0, 2);
    // From column 0 to column 2.00 there are eight steps of a quarter. Two of them also cross a
    // group gap: the one after 0 and the one after 1.00.
    EXPECT_EQ(Last.Left, CellRect(M, 0, 0).Left + 8 * kPitch + 2 * kGroupGap);
    EXPECT_TRUE(AllOf(Image, {Last.Left, Last.Top, Last.Left + 1, Last.Bottom}, clBlack));
    EXPECT_TRUE(
        AllOf(Image, {Last.Right, kTopMargin, M.GetChartWidth(), M.GetChartHeight()}, clWhite));
}

// ----------------------------------------------------- exposed rectangles

// Charts to paint in pieces: the start values, and a large one in minus
// notation whose labels carry minus signs and two-digit spheres.
void SetLargeMinusChart(TCylinderwirkung& M) {
    SetRange(M, 1, {-30, 30, 0, 8, 50, 50});
    SetRange(M, 2, {-10, 5, 2, 6, 0, 100});
    SetRange(M, 3, {-25, -12, 1, 3, 100, 0});
    M.SetPlusCylinder(false);
    // The test value is signed like the notation and lies on the quarter grid, so the red frame is
    // part of the picture that is cut into tiles.
    M.SetTestSph(-5);
    M.SetTestCyl(-3);
    M.CalcExtents();
}

struct PiecesCase {
    const char* Name;
    // Fills a fresh chart. It must also leave the extents up to date, as the chart's width and
    // height are read right after it.
    std::function<void(TCylinderwirkung&)> Setup;
    int32_t TileWidth;
    int32_t TileHeight;
    double Ratio;
};

void PrintTo(const PiecesCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class Pieces : public ::testing::TestWithParam<PiecesCase> {};

// The tiles start left of and above the chart and run past it, so some lie
// partly or wholly outside; many cut squares and labels.
TEST_P(Pieces, PaintedTileByTileEqualTheWholeChart) {
    const PiecesCase& C = GetParam();
    TCylinderwirkung M;
    C.Setup(M);
    const QImage Whole = PaintWhole(M, C.Ratio);
    // Starts in kUntouched like the whole picture's image, so a gap left between two tiles shows
    // up as a difference.
    QImage Tiled = Blank(M.GetChartWidth(), M.GetChartHeight(), C.Ratio);
    {
        TCanvas Canvas(Tiled);
        // The tiles touch without overlapping, so each chart pixel falls to exactly one call: for
        // a width of 37 the first spans -7 to 30, the next 30 to 67. A pixel painted wrongly is
        // therefore not mended by a neighbour.
        for (int32_t Y = -7; Y < M.GetChartHeight() + 7; Y += C.TileHeight)
            for (int32_t X = -7; X < M.GetChartWidth() + 7; X += C.TileWidth)
                PaintChart(M, Canvas, TRect{X, Y, X + C.TileWidth, Y + C.TileHeight});
    }
    EXPECT_TRUE(Whole == Tiled);
}

// Tiles 5 wide or 7 high are smaller than a label, which then has to come together from several
// calls. At ratio 2 the tile sizes still count chart units, so each covers twice as many image
// pixels each way.
INSTANTIATE_TEST_SUITE_P(
    Table, Pieces,
    ::testing::Values(PiecesCase{"Start37x53", SetStartValues, 37, 53, 1},
                      PiecesCase{"Start131x7", SetStartValues, 131, 7, 1},
                      PiecesCase{"Start5x300", SetStartValues, 5, 300, 1},
                      PiecesCase{"Start23x29Ratio2", SetStartValues, 23, 29, 2},
                      PiecesCase{"Large37x53", SetLargeMinusChart, 37, 53, 1},
                      PiecesCase{"Large97x211", SetLargeMinusChart, 97, 211, 1},
                      PiecesCase{"Large211x61Ratio2", SetLargeMinusChart, 211, 61, 2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Exposed, NothingOutsideItIsTouched) {
    TCylinderwirkung M;
    SetStartValues(M);
    const QImage Whole = PaintWhole(M);
    const TRect Cases[] = {
        {50, 60, 90, 100}, {0, 0, 39, 49}, {-20, 700, 30, 900}, {250, 10, 400, 30}};
    for (const TRect& E : Cases) {
        QImage Image = Blank(M.GetChartWidth(), M.GetChartHeight());
        {
            TCanvas Canvas(Image);
            PaintChart(M, Canvas, E);
        }
        // The part of E beyond the chart has no pixels to compare; {-20, 700, 30, 900}, for one,
        // counts from X = 0.
        const TRect Inside = IntersectRect(E, {0, 0, M.GetChartWidth(), M.GetChartHeight()});
        int Wrong = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X) {
                // One count covers both faults: a pixel inside that differs from the whole
                // picture, and a pixel outside that has lost its starting colour.
                const bool In = Inside.Contains(X, Y);
                Wrong += Image.pixelColor(X, Y) != (In ? Whole.pixelColor(X, Y) : kUntouched);
            }
        EXPECT_EQ(Wrong, 0) << ::testing::PrintToString(E);
    }
}

TEST(Exposed, OutsideTheChartOrEmptyPaintsNothing) {
    TCylinderwirkung M;
    SetStartValues(M);
    const int32_t Width = M.GetChartWidth();
    const int32_t Height = M.GetChartHeight();
    // The first two begin exactly at the chart's right and bottom edges, and the third ends at its
    // top left corner. As right and bottom are exclusive, none shares a pixel with the chart. The
    // last lies within it but has no width.
    const TRect Cases[] = {{Width, 0, Width + 136, 100},
                           {0, Height, 100, Height + 122},
                           {-50, -50, 0, 0},
                           {10, 10, 10, 50}};
    for (const TRect& E : Cases) {
        // Larger than the chart by the size of the first two rectangles, so that anything painted
        // out there would land on the image and be seen.
        QImage Image = Blank(Width + 136, Height + 122);
        {
            TCanvas Canvas(Image);
            PaintChart(M, Canvas, E);
        }
        EXPECT_TRUE(Image == Blank(Width + 136, Height + 122)) << ::testing::PrintToString(E);
    }
}

// ---------------------------------------------------------- pixel ratio 2

TEST(PixelRatio, TwoGivesTheSameSquaresAtDoubleResolution) {
    TCylinderwirkung M;
    SetStartValues(M);
    const QImage One = PaintWhole(M);
    const QImage Two = PaintWhole(M, 2);
    ASSERT_EQ(Two.width(), 2 * M.GetChartWidth());
    ASSERT_EQ(Two.height(), 2 * M.GetChartHeight());
    // Text is drawn sharper at twice the pixels; everything else doubles.
    const std::vector<TRect> Boxes = LabelBoxes(M);
    int Wrong = 0;
    int SharperText = 0;
    for (int Y = 0; Y < One.height(); ++Y)
        for (int X = 0; X < One.width(); ++X) {
            bool InLabel = false;
            for (const TRect& B : Boxes)
                InLabel |= B.Contains(X, Y);
            // Outside the labels, the four pixels standing for one must equal the pixel at ratio
            // 1. Inside them the block is compared with its own first pixel, which just asks
            // whether it is of one colour.
            const QColor P = InLabel ? Two.pixelColor(2 * X, 2 * Y) : One.pixelColor(X, Y);
            int Differ = 0;
            // D runs through the block of four: 0 is (0, 0), 1 is (1, 0), 2 is (0, 1) and 3 is (1,
            // 1).
            for (int D = 0; D < 4; ++D)
                Differ += Two.pixelColor(2 * X + D % 2, 2 * Y + D / 2) != P;
            (InLabel ? SharperText : Wrong) += Differ;
        }
    EXPECT_EQ(Wrong, 0);
    // A label merely scaled up would consist of blocks of one colour and give 0 here.
    EXPECT_GT(SharperText, 0) << "labels drawn at 1x and only scaled up";
}

TEST(PainterTarget, GivesTheSamePictureAsAnImageCanvas) {
    TCylinderwirkung M;
    SetLargeMinusChart(M);
    for (const double Ratio : {1.0, 2.0}) {
        const QImage Direct = PaintWhole(M, Ratio);
        QImage Through = Blank(M.GetChartWidth(), M.GetChartHeight(), Ratio);
        {
            // The painter must outlive the canvas drawing through it and has to end before the
            // image is compared. Being declared first in this inner block, it is destroyed last,
            // at the block's end.
            QPainter P(&Through);
            TCanvas Canvas(P);
            PaintChart(M, Canvas);
        }
        EXPECT_TRUE(Direct == Through) << "ratio " << Ratio;
    }
}

} // namespace

// ------------------------------------------------------------ overlap marks

// The chart with marks is the chart without them, but for a white square
// with a black core in every square several enabled ranges cover.
TEST(OverlapMarks, MarkEverySquareSeveralRangesCoverAndNothingElse) {
    using namespace ChartGeometry;
    for (const TTestChart& Chart : TestCharts()) {
        if (Chart.Large)
            continue;
        TCylinderwirkung M;
        Chart.Set(M);
        M.CalcExtents();
        // Painted while the marks are still off, then completed by hand below, so the expected
        // picture does not depend on the code that draws the marks.
        QImage Expected = PaintWhole(M);
        int Marked = 0;
        for (const Cell& C : Cells(M)) {
            if (M.GetCoverage(C.Sph, C.Cyl).Covering < 2)
                continue;
            ++Marked;
            const TRect R = CellRect(M, C.Sph, C.Cyl);
            QPainter P(&Expected);
            // The white square goes first; in the other order it would cover the core.
            P.fillRect(R.Left + kMarkInset, R.Top + kMarkInset, kMarkSize, kMarkSize, Qt::white);
            P.fillRect(R.Left + kMarkCoreInset, R.Top + kMarkCoreInset, kMarkCoreSize,
                       kMarkCoreSize, Qt::black);
        }
        // Checks the chart table's own flag against the squares counted, so that a chart listed as
        // overlapping cannot pass with nothing marked.
        EXPECT_EQ(Marked > 0, Chart.Overlapping) << Chart.Name;
        M.SetUeberschneidungenZeigen(true);
        EXPECT_TRUE(PaintWhole(M) == Expected) << Chart.Name;
        M.SetUeberschneidungenZeigen(false);
        // With the marks off again, a chart that has marked squares must no longer match, which
        // shows that the switch works both ways.
        EXPECT_FALSE(Marked > 0 && PaintWhole(M) == Expected) << Chart.Name;
    }
}

// A mark sits in the middle of its square: as far from its left edge as from
// its right, and from its top as from its bottom, whatever the square's size.
// The square is where the program's geometry puts it.
TEST(OverlapMarks, SitInTheMiddleOfTheirSquare) {
    using namespace ChartGeometry;
    for (const TTestChart& Chart : TestCharts()) {
        if (!Chart.Overlapping || Chart.Large)
            continue;
        TCylinderwirkung M;
        Chart.Set(M);
        M.CalcExtents();
        M.SetUeberschneidungenZeigen(true);
        const QImage Image = PaintWhole(M);
        for (int64_t K = 0; K < M.GetColumnCount(); ++K)
            for (int64_t J = 0; J < M.GetRowCount(); ++J) {
                const double Sph = M.GetRowSph(J);
                const double Cyl = M.GetColumnCyl(K);
                // The test value's square is left out because its red frame reaches past the
                // 1-pixel outline and would be taken for part of the mark.
                if (M.GetCoverage(Sph, Cyl).Covering < 2 ||
                    (Sph == M.GetTestSph() && Cyl == M.GetTestCyl()))
                    continue;
                // What in the square's inside, within its outline, is not
                // the square's fill.
                const auto Left = int32_t(ColumnX(K));
                const auto Top = int32_t(RowY(J));
                const TRect R{Left, Top, Left + kSquare, Top + kSquare};
                const TColor Fill = M.GetFarbe(Sph, Cyl);
                // Begins inside out, with the left edge at the square's right and so on, so the
                // first differing pixel sets all four edges: one at (5, 7) gives {5, 7, 6, 8}. If
                // none differs, the rectangle stays empty.
                TRect Mark{R.Right, R.Bottom, R.Left, R.Top};
                for (int32_t Y = R.Top + 1; Y < R.Bottom - 1; ++Y)
                    for (int32_t X = R.Left + 1; X < R.Right - 1; ++X)
                        if (PixelAt(Image, X, Y) != Fill)
                            Mark = {std::min(Mark.Left, X), std::min(Mark.Top, Y),
                                    std::max(Mark.Right, X + 1), std::max(Mark.Bottom, Y + 1)};
                SCOPED_TRACE(std::string(Chart.Name) + " " + std::to_string(Sph) + "/" +
                             std::to_string(Cyl));
                ASSERT_FALSE(Mark.IsEmpty());
                // If the whole inside differed from the fill, it would be centred too and pass the
                // two checks below.
                EXPECT_LT(Mark.Right - Mark.Left, kSquare - 2) << "no more than the mark";
                EXPECT_EQ(Mark.Left - R.Left, R.Right - Mark.Right);
                EXPECT_EQ(Mark.Top - R.Top, R.Bottom - Mark.Bottom);
                return; // every square shows the same
            }
    }
    // Reached when the loops end without finding a marked square, so the test cannot pass without
    // having measured one.
    FAIL() << "no chart has a marked square";
}

// Marked squares of every colour that can decide one: the mark holds a pixel
// far lighter or darker in grey than the square's colour, and all of the
// inside but the mark keeps its colour. Range 1 and white never decide a square that
// another range covers as well.
TEST(OverlapMarks, StandOutInGreyOnEveryRangeColour) {
    TCylinderwirkung M;
    SetRange(M, 1, {-4, 4, 0, 2, 0, 0});
    // Gives each further range a single sphere of its own within range 1: range 2 takes -2, range
    // 5 takes 1. Range 1 ends at 4, so this holds up to I = 8; a higher range would stand alone
    // and get no mark.
    for (int32_t I = 2; I <= kRangeCount; ++I)
        SetRange(M, I, {double(I) - 4, double(I) - 4, 0, 2, 0, 0});
    M.CalcExtents();
    M.SetUeberschneidungenZeigen(true);
    const QImage Image = PaintWhole(M);
    for (int32_t I = 2; I <= kRangeCount; ++I) {
        const TColor Fill = TCylinderwirkung::GetRangeColor(I);
        const TRect R = CellRect(M, double(I) - 4, 1);
        const int FillGrey = qGray(ColorToQColor(Fill).rgb());
        int Contrast = 0;
        for (int Y = R.Top + 1; Y < R.Bottom - 1; ++Y)
            for (int X = R.Left + 1; X < R.Right - 1; ++X)
                Contrast = std::max(Contrast, std::abs(qGray(Image.pixel(X, Y)) - FillGrey));
        // White and black together reach this for any fill: a grey of 100 is 155 away from white,
        // and even 127 and 128 are 128 away from white and black respectively. A mark of one
        // colour alone could fall short.
        EXPECT_GE(Contrast, 128) << "range " << I;
        const TRect Inside{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        const int32_t Mark = ChartGeometry::kMarkSize * ChartGeometry::kMarkSize;
        // An exact count, so the mark can be neither larger nor smaller than its size; it relies
        // on no range's colour being the white or black of the mark.
        EXPECT_EQ(CountPixels(Image, Inside, Fill),
                  (Inside.Right - Inside.Left) * (Inside.Bottom - Inside.Top) - Mark)
            << "range " << I;
    }
}
