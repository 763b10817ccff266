// SPDX-License-Identifier: MIT
#include "ChartHeader.h"

#include "Canvas.h"
#include "ChartGeometry.h"
#include "ChartSummary.h"
#include "Colors.h"
#include "Pixels.h"
#include "RangeExplanation.h"
#include "StartValues.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace {

using TTexts = std::vector<std::string>;

// The header's lines without those of the window's ranges beyond the first
// three, once each is seen in its place, naming its range as off: the start
// values leave such ranges off.
TTexts WithoutFurtherRanges(TTexts Texts) {
    constexpr int32_t kWritten = 3;
    for (int32_t I = kWindowRangeCount; I > kWritten; --I) {
        const auto At = size_t(I);
        if (At >= Texts.size()) {
            ADD_FAILURE() << "no line for " << RangeName(I);
            continue;
        }
        EXPECT_TRUE(Texts[At].starts_with(RangeName(I) + " (aus): ")) << Texts[At];
        Texts.erase(Texts.begin() + std::ptrdiff_t(At));
    }
    return Texts;
}

// Then the summary, the legend and, where given, the date.
TEST(ChartHeader, NamesTheNotationEveryRangeTheTestValueTheSummaryAndTheLegend) {
    TCylinderwirkung M;
    SetStartValues(M);
    TTexts Expected{"Preisdefinition Zylinder: Plus-Cylinder",
                    "Lieferbereich 1 (ein): Sph von +2.00 (Zyl-Wirk 100 %) bis +5.00 (Zyl-Wirk "
                    "100 %), Zyl von 0.00 bis 2.00",
                    "Lieferbereich 2 (ein): Sph von 0.00 (Zyl-Wirk 100 %) bis +2.00 (Zyl-Wirk "
                    "100 %), Zyl von 0.00 bis 2.00",
                    "Lieferbereich 3 (ein): Sph von -3.00 (Zyl-Wirk 0 %) bis -0.00 (Zyl-Wirk "
                    "100 %), Zyl von 0.00 bis 2.00",
                    "Testwert: Sph 0.00 / Zyl 0.00"};
    // The summary as the window writes it, a line for each of its lines.
    const QStringList Summary =
        QString::fromStdString(ExplainChart(SummarizeChart(M), kWindowRangeCount))
            .split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(Summary.isEmpty());
    for (const QString& Line : Summary)
        Expected.push_back(Line.toStdString());
    Expected.push_back("Roter Rahmen: der Testwert");
    Expected.push_back("Weiß: kein Lieferbereich deckt das Feld ab");
    EXPECT_EQ(WithoutFurtherRanges(TChartHeader(M).GetTexts()), Expected);
    M.SetUeberschneidungenZeigen(true);
    Expected.insert(Expected.end() - 1,
                    "Quadrat in der Mitte: mehrere Lieferbereiche decken das Feld ab");
    Expected.push_back("Stand: 05.01.2027");
    EXPECT_EQ(WithoutFurtherRanges(TChartHeader(M, nullptr, {}, "05.01.2027").GetTexts()),
              Expected);
}

// Cylinders are named as their fields show them, without the notation's
// sign; a range switched off keeps its values; one beyond the window's
// ranges is listed only while it colours squares.
TEST(ChartHeader, MinusCylinderARangeOffAndARangeBeyondTheWindows) {
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetPlusCylinder(false);
    M.SetVerwenden(2, false);
    M.SetTestSph(2);
    M.SetTestCyl(-1.25);
    // The notation's line, range I's at index I, the test value's after them.
    TTexts Texts = TChartHeader(M).GetTexts();
    ASSERT_GT(Texts.size(), size_t(kWindowRangeCount + 1));
    EXPECT_EQ(Texts.front(), "Preisdefinition Zylinder: Minus-Cylinder");
    EXPECT_EQ(Texts[2], "Lieferbereich 2 (aus): Sph von 0.00 (Zyl-Wirk 100 %) bis +2.00 (Zyl-Wirk "
                        "100 %), Zyl von 0.00 bis 2.00");
    EXPECT_EQ(Texts[size_t(kWindowRangeCount + 1)], "Testwert: Sph 2.00 / Zyl -1.25");

    M.SetRange(kRangeCount, {1, 3, 0.5, 1, 50, 0, true});
    Texts = TChartHeader(M).GetTexts();
    ASSERT_GT(Texts.size(), size_t(kWindowRangeCount + 2));
    EXPECT_EQ(Texts[size_t(kWindowRangeCount + 1)],
              RangeName(kRangeCount) + " (ein): Sph von +1.00 (Zyl-Wirk 50 %) bis +3.00 (Zyl-Wirk "
                                       "0 %), Zyl von 0.50 bis 1.00");
}

// Each range's swatch in its colour, the text in black, and nothing beyond
// the size the header gives.
TEST(ChartHeader, PaintsSwatchesAndTextWithinItsSize) {
    TCylinderwirkung M;
    SetStartValues(M);
    M.SetVerwenden(3, false);
    const TChartHeader Header(M);
    const auto Untouched = TColor(0x030201);
    QImage Image =
        FilledImage(Header.GetWidth() + 50, Header.GetHeight() + 50, 1.0, ColorToQColor(Untouched));
    {
        TCanvas Canvas(Image);
        Header.Paint(Canvas);
    }
    // A swatch is a chart square's size; its colour lies inside its outline.
    constexpr int32_t Swatch = (ChartGeometry::kSquare - 2) * (ChartGeometry::kSquare - 2);
    for (int32_t I = 1; I <= kWindowRangeCount; ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(CountPixels(Image, TCylinderwirkung::GetRangeColor(I)), Swatch);
    }
    // Ink: what is neither the untouched background nor the text boxes' white.
    const auto Ink = [&Image, Untouched](const TRect& R) {
        int32_t N = 0;
        for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
            for (int32_t X = R.Left; X < R.Right; ++X)
                N += PixelAt(Image, X, Y) != Untouched && PixelAt(Image, X, Y) != clWhite;
        return N;
    };
    const TRect Inside{0, 0, Header.GetWidth(), Header.GetHeight()};
    EXPECT_EQ(Ink({0, 0, Image.width(), Image.height()}), Ink(Inside)) << "painted beyond it";
    EXPECT_GT(Ink(Inside), kWindowRangeCount * Swatch + 1000) << "the swatches and the texts";
    // The longest line reaches near the right edge.
    EXPECT_NE(Ink({Inside.Right - 20, 0, Inside.Right, Inside.Bottom}), 0);
}

} // namespace
