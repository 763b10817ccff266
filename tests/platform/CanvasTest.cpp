// SPDX-License-Identifier: MIT
#include "Canvas.h"
#include "Pixels.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Compares every device pixel with the colour Expected gives for its
// logical pixel; reports the first few differences.
void ExpectPixels(const QImage& Image, const std::function<TColor(int, int)>& Expected) {
    // Positions are divided by the ratio and truncated, so at ratio 2 the device columns 10 and 11
    // both ask Expected for logical column 5. The callback can therefore be written once for all
    // ratios.
    const double Ratio = Image.devicePixelRatio();
    int Failures = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) {
            const TColor Want = Expected(int(X / Ratio), int(Y / Ratio));
            const TColor Got = PixelAt(Image, X, Y);
            // The counter is raised only for a mismatch and before it is compared, so all
            // differences are counted while just the first five are printed.
            if (Got != Want && ++Failures <= 5)
                ADD_FAILURE() << "pixel (" << X << ", " << Y << "): " << std::hex << Got
                              << " instead of " << Want;
        }
    EXPECT_EQ(Failures, 0);
}

// ------------------------------------------------------------------ TextOut

// Qt's rectangles end on their last pixel, ours after it.
TEST(RectsOf, GivesTheRegionsRectanglesHalfOpenInItsOrder) {
    // QRegion keeps its rectangles sorted by top edge and then by left edge, so the one added last
    // comes out second. QRect(10, 20, 5, 2) has right() 14 and bottom() 21; half-open it ends at
    // 15 and 22.
    const QRegion Region = QRegion(10, 20, 5, 2) + QRegion(0, 30, 3, 4) + QRegion(20, 20, 1, 2);
    const std::vector<TRect> Rects = RectsOf(Region);
    // An ASSERT, because the lines below index the vector and must not run on a shorter one.
    ASSERT_EQ(Rects.size(), 3u);
    EXPECT_EQ(Rects[0], (TRect{10, 20, 15, 22}));
    EXPECT_EQ(Rects[1], (TRect{20, 20, 21, 22}));
    EXPECT_EQ(Rects[2], (TRect{0, 30, 3, 34}));
    EXPECT_TRUE(RectsOf(QRegion()).empty());
}

// A point is 1/72 inch, so the size is multiplied by 96/72 and rounded: 8 pt gives 10.67 and
// becomes 11, 10 pt gives 13.33 and becomes 13. Size 0 has to end at 1, since QFont does not
// accept a pixel size of 0.
TEST(FontToQFont, SizeInPointsBecomesPixelsAt96Dpi) {
    const struct {
        int32_t Points;
        int Pixels;
    } Cases[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {0, 1}};
    for (const auto& C : Cases) {
        TFont F;
        F.Size = C.Points;
        EXPECT_EQ(FontToQFont(F).pixelSize(), C.Pixels) << C.Points << " pt";
    }
}

// QFontInfo reports the face that was matched on this machine, not the one asked for. The box
// sizes depend on that face, so a machine without either of the two fails here with a clear
// message.
TEST(FontToQFont, ArialResolvesToAMetricCompatibleFace) {
    const QString Family = QFontInfo(FontToQFont(TFont{})).family();
    EXPECT_TRUE(Family == "Arial" || Family == "Liberation Sans") << Family.toStdString();
}

// One run of the TextBox tests. Orientation counts tenths of a degree, so 900 is a quarter turn
// counter-clockwise; Ratio is the image's device pixel ratio. Name becomes part of the test's name
// and so must be unique and made of letters, digits and underscores.
struct TextCase {
    const char* Name;
    int32_t Orientation;
    double Ratio;
};

// GoogleTest finds this function through the argument's namespace and uses it to print the
// parameter. Without it the struct would be shown as raw bytes.
void PrintTo(const TextCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class TextBox : public ::testing::TestWithParam<TextCase> {
protected:
    // Draws Text at (30, 70) in black on yellow and returns its box.
    TRect Draw(QImage& Image, const std::string& Text) {
        // The canvas lives only for this call, so it is gone before a test reads the image.
        // TextBounds is asked of the same canvas with the font and orientation still set, so the
        // box belongs to the text just drawn.
        TCanvas Canvas(Image);
        Canvas.Font.Color = clBlack;
        Canvas.Font.Orientation = GetParam().Orientation;
        Canvas.Brush.Color = clYellow;
        Canvas.TextOut(30, 70, Text);
        return Canvas.TextBounds(30, 70, Text);
    }
};

TEST_P(TextBox, BoxLiesWhereTheOrientationPutsIt) {
    const TextCase& C = GetParam();
    QImage Image = WhiteImage(100, 100, C.Ratio);
    const TRect Box = Draw(Image, "1.00");
    // Measured with the font at device resolution, where the glyphs are drawn.
    QFont Device = FontToQFont(TFont{});
    // Draw changes only the font's colour and orientation, so a default TFont gives the same
    // metrics. They are taken at the enlarged size and divided back: a device advance of 45 at
    // ratio 2 is 22.5 logical pixels, rounded up to 23. Measuring at logical size and scaling
    // could differ by a pixel.
    Device.setPixelSize(int(Device.pixelSize() * C.Ratio));
    const QFontMetrics M(Device);
    const int W = int(std::ceil(M.horizontalAdvance("1.00") / C.Ratio));
    const int H = int(std::ceil(M.height() / C.Ratio));
    // Rotated counter-clockwise the text runs upward from (30, 70) with its
    // glyphs to the right of x 30.
    const TRect Want =
        C.Orientation == 0 ? TRect{30, 70, 30 + W, 70 + H} : TRect{30, 70 - W, 30 + H, 70};
    EXPECT_EQ(Box, Want);
}

// Black on yellow: every glyph pixel is a blend of the two, so its blue
// stays 0, and the dark ones are ink.
bool IsInk(TColor P) {
    // TColor holds red in its low byte and blue above bit 16. Yellow has red 255 and black red 0,
    // so the limit cuts the blends in the middle. White has red 255 as well and is not taken for
    // ink, which lets callers scan the whole image.
    return (P & 0xFF) < 128;
}

TEST_P(TextBox, BackgroundIsTheBrushAndGlyphsTheFontColour) {
    const TextCase& C = GetParam();
    QImage Image = WhiteImage(100, 100, C.Ratio);
    const TRect Box = Draw(Image, "Hg0");
    int Ink = 0;
    int Background = 0;
    int Stray = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) {
            // The box is in logical pixels and the loop in device pixels, so each position is
            // brought back to logical ones before the comparison.
            const int LX = int(X / C.Ratio);
            const int LY = int(Y / C.Ratio);
            const bool Inside =
                LX >= Box.Left && LX < Box.Right && LY >= Box.Top && LY < Box.Bottom;
            const TColor P = PixelAt(Image, X, Y);
            // Outside the box anything but white is stray. Inside, a blue part means stray too,
            // which also catches white left where the brush should have filled. Light blends at
            // the glyph edges count neither as background nor as ink.
            if (!Inside)
                Stray += P != clWhite;
            else if ((P >> 16) != 0)
                ++Stray;
            else if (P == clYellow)
                ++Background;
            else
                Ink += IsInk(P);
        }
    EXPECT_EQ(Stray, 0) << "pixels outside the box or no blend of yellow and black";
    // The limit grows with the number of device pixels: 20 at ratio 1 and 80 at ratio 2.
    EXPECT_GT(Ink, 20 * C.Ratio * C.Ratio);
    EXPECT_GT(Background, Ink);
}

// The text begins at (30, 70): unrotated the ink of "8...." leans left,
// rotated it leans toward y 70; "....8" leans the other way.
TEST_P(TextBox, TextRunsAwayFromItsReferencePoint) {
    const TextCase& C = GetParam();
    // Both texts consist of the same characters, so only the place of the heavy 8 moves the centre
    // of the ink. Testing both directions keeps a centre that is always on one side from passing.
    for (const bool EightFirst : {true, false}) {
        QImage Image = WhiteImage(100, 100, C.Ratio);
        const TRect Box = Draw(Image, EightFirst ? "8...." : "....8");
        double Sum = 0;
        int Count = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                if (IsInk(PixelAt(Image, X, Y))) {
                    // Only the coordinate along the text's direction is summed, X when horizontal
                    // and Y when rotated, in logical pixels so that it can be compared with the
                    // box.
                    Sum += C.Orientation == 0 ? X / C.Ratio : Y / C.Ratio;
                    ++Count;
                }
        // Stops the test before the division below if nothing was drawn.
        ASSERT_GT(Count, 0);
        const double Centroid = Sum / Count;
        const double Middle =
            C.Orientation == 0 ? (Box.Left + Box.Right) / 2.0 : (Box.Top + Box.Bottom) / 2.0;
        // Rotated text starts at the bottom of its box, where Y is largest, so the comparison
        // turns round. For a box from y 40 to 70 the middle is 55, and a centroid of 60 lies near
        // the start.
        const bool NearStart = C.Orientation == 0 ? Centroid < Middle : Centroid > Middle;
        EXPECT_EQ(NearStart, EightFirst) << "centroid " << Centroid << ", middle " << Middle;
    }
}

// The last argument names each run after its case instead of by number, so a failure shows the
// orientation and ratio directly.
INSTANTIATE_TEST_SUITE_P(Orientations, TextBox,
                         ::testing::Values(TextCase{"Horizontal", 0, 1},
                                           TextCase{"Rotated900", 900, 1},
                                           TextCase{"Rotated900PixelRatio2", 900, 2}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ----------------------------------------------------------- system colours

class SystemColours : public ::testing::Test {
protected:
    // The palette belongs to the whole application, so the old one is kept for TearDown. The three
    // colours differ from each other, and the base colour has no blue, which the glyph check in
    // the test relies on.
    void SetUp() override {
        Saved = QGuiApplication::palette();
        QPalette P = Saved;
        P.setColor(QPalette::WindowText, QColor(0, 0, 200));
        P.setColor(QPalette::Button, QColor(40, 50, 160));
        P.setColor(QPalette::Base, QColor(200, 200, 0));
        QGuiApplication::setPalette(P);
    }
    // Runs after a failed test as well, so the changed colours do not reach the tests that follow.
    void TearDown() override { QGuiApplication::setPalette(Saved); }
    QPalette Saved;
};

TEST_F(SystemColours, ResolveThroughTheApplicationPalette) {
    QImage Image = WhiteImage(60, 40);
    TRect Box;
    {
        TCanvas Canvas(Image);
        // The second fill leaves a border one pixel wide of the first, so pixel (0, 0) shows the
        // window-text colour and (5, 5) the button colour.
        Canvas.FillRects({{0, 0, 10, 10}}, clWindowText);
        Canvas.FillRects({{1, 1, 9, 9}}, clBtnFace);
        Canvas.Brush.Color = clWindow;
        Canvas.TextOut(20, 5, "00"); // the font keeps its default colour
        Box = Canvas.TextBounds(20, 5, "00");
    }
    EXPECT_EQ(Image.pixelColor(0, 0), QColor(0, 0, 200));
    EXPECT_EQ(Image.pixelColor(5, 5), QColor(40, 50, 160));
    // The corner of the text's box is free of glyphs and shows the plain brush.
    EXPECT_EQ(Image.pixelColor(Box.Left, Box.Top), QColor(200, 200, 0));
    // Glyph pixels blend from the window colour toward the window-text blue.
    bool GlyphInWindowText = false;
    // Smoothed glyph edges are blends, so no exact colour is asked for. The background has blue 0
    // and the text blue 200; a value above 120 can only come from a pixel mostly covered by the
    // text colour.
    for (int Y = Box.Top; Y < Box.Bottom; ++Y)
        for (int X = Box.Left; X < Box.Right; ++X)
            GlyphInWindowText |= Image.pixelColor(X, Y).blue() > 120;
    EXPECT_TRUE(GlyphInWindowText);
}

// ------------------------------------------------------------ painter canvas

void DrawSample(TCanvas& Canvas) {
    // The two nested fills leave a blue frame two pixels wide around the green. The texts cover
    // both orientations, and the canvas is left with its font at 900.
    Canvas.FillRects({{3, 4, 40, 30}}, clBlue);
    Canvas.FillRects({{5, 6, 38, 28}}, clLime);
    Canvas.Font.Color = clBlack;
    Canvas.TextOut(5, 40, "-12.50");
    Canvas.Font.Orientation = 900;
    Canvas.TextOut(60, 70, "3.00");
}

TEST(PainterCanvas, DrawsTheSamePixelsAsAnImageCanvas) {
    for (const double Ratio : {1.0, 2.0}) {
        QImage Direct = WhiteImage(90, 80, Ratio);
        {
            TCanvas Canvas(Direct);
            DrawSample(Canvas);
        }
        QImage Through = WhiteImage(90, 80, Ratio);
        {
            // The canvas is declared after the painter and so is destroyed first, and the painter
            // ends before the images are compared. The canvas is given no image here and has to
            // learn the ratio from the painter's device.
            QPainter P(&Through);
            TCanvas Canvas(P);
            EXPECT_EQ(Canvas.GetDevicePixelRatio(), Ratio);
            DrawSample(Canvas);
        }
        EXPECT_EQ(Direct, Through) << "ratio " << Ratio;
    }
}

TEST(PainterCanvas, LeavesThePainterAsItFoundIt) {
    QImage Image = WhiteImage(50, 50);
    QPainter P(&Image);
    // None of these values is a painter's default, so a canvas that merely reset the painter would
    // be noticed as well as one that left its own settings behind.
    P.setPen(QColor(1, 2, 3));
    P.setBrush(QColor(4, 5, 6));
    P.translate(3, 4);
    const QFont Font = P.font();
    {
        // The inner block destroys the canvas while the painter is still active, so the checks
        // below see what the canvas leaves behind.
        TCanvas Canvas(P);
        DrawSample(Canvas);
    }
    EXPECT_EQ(P.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(P.brush().color(), QColor(4, 5, 6));
    EXPECT_EQ(P.transform(), QTransform::fromTranslate(3, 4));
    EXPECT_EQ(P.font(), Font);
}

// ---------------------------------------------------- batches and text images

// A batch filled rectangle by rectangle or as one shape.
using TFill = void (TCanvas::*)(const std::vector<TRect>&, TColor);
// Both members have the same signature, so the tests can run them in one loop and hold them to the
// same pixels.
constexpr std::pair<const char*, TFill> kFills[] = {{"rectangles", &TCanvas::FillRects},
                                                    {"shape", &TCanvas::FillShape}};

TEST(FillRects, FillsExactlyTheRectanglesAtAnyRatioAndOrigin) {
    for (const auto& [Name, Fill] : kFills)
        for (const double Ratio : {1.0, 2.0}) {
            SCOPED_TRACE(Name);
            QImage Image = WhiteImage(40, 30, Ratio);
            {
                TCanvas Canvas(Image);
                // The origin is subtracted from the coordinates: {6, 4, 10, 9} lands on columns 1
                // to 4 and rows 1 to 5, {20, 3, 21, 30} on column 15 and rows 0 to 26. The third
                // rectangle has no width and must leave no pixel.
                Canvas.SetOrigin(5, 3);
                (Canvas.*Fill)({{6, 4, 10, 9}, {20, 3, 21, 30}, {30, 20, 30, 25}}, clGreen);
            }
            ExpectPixels(Image, [](int X, int Y) {
                const bool In = (X >= 1 && X < 5 && Y >= 1 && Y < 6) || (X == 15 && Y < 27);
                return In ? clGreen : clWhite;
            });
        }
}

// A painter as a window's paint gets it: a clip region of several
// rectangles, often moved; the fills straddle the region's edges and its
// gaps, or lie wholly inside a rectangle that is not the largest.
struct PainterSetup {
    const char* Name;
    QRegion Clip; // the paint's region, device pixels; empty for none
    // Moves the painter before any scaling, so it counts device pixels.
    QPoint Shift;
    bool Scaled;
    // Adds a clip set on the painter itself, which narrows the paint's region further.
    bool OwnClip;
    // The images compared share this format, so colours reduced to 16 bits are reduced in both.
    QImage::Format Format;
};

// Without a fill the painter draws the rectangles itself and gives the reference; with one the
// same rectangles go through a canvas on an equally prepared painter.
void PaintFills(QImage& Image, const PainterSetup& Setup, std::optional<TFill> ThroughCanvas) {
    // The system clip is the base that the painter's own clips are intersected with, and it is not
    // moved or scaled by the painter's transform. An empty region means no clip, which is also how
    // it is lifted at the end.
    Image.paintEngine()->setSystemClip(Setup.Clip);
    {
        QPainter P(&Image);
        P.translate(Setup.Shift);
        if (Setup.Scaled)
            P.scale(2, 2);
        // Set after the translation, so the rectangle moves along: with a shift of 1 it covers
        // device columns 1 to 30.
        if (Setup.OwnClip)
            P.setClipRect(QRect(0, 0, 30, 50));
        // The last rectangle begins outside the image. With the "several" region, {9, 12, 27, 20}
        // shows only in rows 14 to 17, while {2, 2, 8, 8} lies wholly within one part.
        const std::vector<TRect> Rects{{2, 2, 8, 8},   {12, 3, 18, 9}, {9, 12, 27, 20},
                                       {30, 4, 34, 8}, {0, 0, 50, 1},  {40, 22, 44, 30},
                                       {6, 40, 9, 43}, {-4, -4, 2, 2}};
        // The optional is dereferenced first and the member pointer it holds is then called on the
        // canvas. The navy batch comes second and covers the inside of the first red square, so
        // the order of the batches shows in the pixels.
        if (ThroughCanvas) {
            TCanvas Canvas(P);
            (Canvas.**ThroughCanvas)(Rects, clRed);
            (Canvas.**ThroughCanvas)({{3, 3, 7, 7}, {20, 24, 24, 28}}, clNavy);
        } else {
            // With a pen drawRect would also stroke an outline and reach past the rectangle.
            // Without one it fills exactly the given width and height.
            P.setPen(Qt::NoPen);
            for (const auto& [Fills, Color] :
                 {std::pair{Rects, clRed}, {{{3, 3, 7, 7}, {20, 24, 24, 28}}, clNavy}}) {
                P.setBrush(ColorToQColor(Color));
                for (const TRect& R : Fills)
                    P.drawRect(QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top));
            }
        }
    }
    Image.paintEngine()->setSystemClip(QRegion());
}

// A key's region zoomed out: a rectangle for each of many squares apart.
QRegion ManySquares() {
    // Six rows of eight squares make 48 rectangles. Gaps of three columns and four rows keep
    // QRegion from joining them, and every second row starts one pixel further right.
    QRegion Region;
    for (int Y = 0; Y < 48; Y += 9)
        for (int X = (Y / 9) % 2; X < 52; X += 7)
            Region += QRect(X, Y, 4, 5);
    return Region;
}

TEST(FillRects, ThroughAPainterGiveWhatThePainterWouldWithinItsClip) {
    const QRegion Parts = QRegion(0, 0, 10, 10) + QRegion(11, 2, 9, 9) + QRegion(8, 14, 40, 4) +
                          QRegion(40, 20, 10, 10) + QRegion(5, 41, 3, 3);
    // Makes sure the region really has many parts, so that the "many" cases below do not quietly
    // become like the "several" ones.
    ASSERT_GE(ManySquares().rectCount(), 40);
    for (const PainterSetup& Setup :
         {PainterSetup{
              "one rectangle", QRegion(1, 1, 45, 40), {}, false, false, QImage::Format_RGB32},
          PainterSetup{"several", Parts, {}, false, false, QImage::Format_RGB32},
          PainterSetup{"many", ManySquares(), {}, false, false, QImage::Format_RGB32},
          PainterSetup{"many, moved", ManySquares(), {1, 2}, false, false, QImage::Format_RGB32},
          PainterSetup{"many, scaled", ManySquares(), {}, true, false, QImage::Format_RGB32},
          PainterSetup{"many, own clip", ManySquares(), {1, 0}, false, true, QImage::Format_RGB32},
          PainterSetup{"several, moved", Parts, {3, 2}, false, false, QImage::Format_RGB32},
          PainterSetup{"several, scaled", Parts, {}, true, false, QImage::Format_RGB32},
          PainterSetup{"several, own clip", Parts, {1, 0}, false, true, QImage::Format_RGB32},
          PainterSetup{"none", QRegion(), {2, 1}, false, false, QImage::Format_RGB32},
          PainterSetup{
              "premultiplied", Parts, {}, false, false, QImage::Format_ARGB32_Premultiplied},
          PainterSetup{"16 bits", Parts, {}, false, false, QImage::Format_RGB16}}) {
        QImage Painted(52, 48, Setup.Format);
        // A new QImage holds undefined pixels; both images need the same ground, or the parts
        // outside the clip would differ by chance.
        Painted.fill(Qt::white);
        PaintFills(Painted, Setup, std::nullopt);
        for (const auto& [Name, Fill] : kFills) {
            QImage Filled(52, 48, Setup.Format);
            Filled.fill(Qt::white);
            PaintFills(Filled, Setup, Fill);
            EXPECT_EQ(Filled, Painted) << Setup.Name << ", " << Name;
        }
    }
}

TEST(PushClip, LimitsDrawingUntilPopClip) {
    QImage Image = WhiteImage(20, 20);
    {
        TCanvas Canvas(Image);
        // Of the red fill only columns and rows 2 to 5 may remain. The blue one lies wholly
        // outside that clip, so it appears only if PopClip has really lifted it.
        Canvas.PushClip({2, 2, 6, 6});
        Canvas.FillRects({{0, 0, 20, 10}}, clRed);
        Canvas.PopClip();
        Canvas.FillRects({{0, 15, 20, 20}}, clBlue);
    }
    ExpectPixels(Image, [](int X, int Y) {
        if (Y >= 15)
            return clBlue;
        return X >= 2 && X < 6 && Y >= 2 && Y < 6 ? clRed : clWhite;
    });
}

// Texts at several places, one of them twice, so that the second comes from
// the images; "-121.00" and "11.00" have glyphs that reach out of their box
// at some ratios.
void DrawTexts(TCanvas& Canvas, int32_t Orientation) {
    Canvas.Font.Color = clBlack;
    Canvas.Font.Orientation = Orientation;
    Canvas.Brush.Color = clLime;
    // The first element names the tuple type for the braced ones after it. The second "11.00" has
    // the same font, colours and orientation as the first and differs only in its place.
    for (const auto& [X, Y, Text] :
         {std::tuple{4, 60, "11.00"}, {40, 85, "-121.00"}, {75, 60, "11.00"}, {90, 88, "0.25"}}) {
        Canvas.TextOut(X, Y, Text);
    }
}

TEST(TextImages, GiveTheSamePixelsAsTextsDrawnAnew) {
    for (const double Ratio : {1.0, 2.0})
        for (const int32_t Orientation : {0, 900}) {
            QImage Anew = WhiteImage(130, 95, Ratio);
            {
                TCanvas Canvas(Anew);
                DrawTexts(Canvas, Orientation);
            }
            // Declared before the canvas that is given its address, so it outlives that canvas. A
            // new one for each ratio and orientation keeps images of one run out of the next.
            TTextImages Images;
            QImage Kept = WhiteImage(130, 95, Ratio);
            {
                TCanvas Canvas(Kept);
                Canvas.SetTextImages(&Images);
                DrawTexts(Canvas, Orientation);
                // The box must not depend on whether images are kept. The lambda asks a second
                // canvas without them; it sets only the orientation, since colours do not change
                // the box, and draws nothing on the reference.
                EXPECT_EQ(Canvas.TextBounds(4, 60, "11.00"), [&] {
                    TCanvas Plain(Anew);
                    Plain.Font.Orientation = Orientation;
                    return Plain.TextBounds(4, 60, "11.00");
                }());
            }
            EXPECT_TRUE(Anew == Kept) << "ratio " << Ratio << ", orientation " << Orientation;
        }
}

// Only the texts kept are found again, and a text dropped is made anew.
TEST(TextImages, KeepOnlyTheTextsAViewStillShows) {
    TTextImages Images;
    QImage Image = WhiteImage(200, 60);
    TCanvas Canvas(Image);
    Canvas.SetTextImages(&Images);
    // The three texts are drawn over each other, as this test looks only at which images are held
    // and not at pixels.
    for (const char* Text : {"Lieferbereich 1", "Lieferbereich 2", "Weiß"})
        Canvas.TextOut(2, 2, Text);
    const auto Kept = [&Canvas, &Images](const char* Text) {
        // The look-up needs the text together with the font and brush values it was drawn with.
        // They are read from the canvas, so the key follows its defaults.
        return Images.Find({Text, Canvas.Font.Name, Canvas.Font.Size, Canvas.Font.Color, 0,
                            Canvas.Brush.Color, 1.0}) != nullptr;
    };
    ASSERT_TRUE(Kept("Lieferbereich 1") && Kept("Lieferbereich 2") && Kept("Weiß"));
    Images.KeepOnly({"Lieferbereich 2"});
    EXPECT_FALSE(Kept("Lieferbereich 1"));
    EXPECT_TRUE(Kept("Lieferbereich 2"));
    EXPECT_FALSE(Kept("Weiß"));
    Canvas.TextOut(2, 2, "Weiß");
    EXPECT_TRUE(Kept("Weiß"));
}

} // namespace
