// SPDX-License-Identifier: MIT
// Fuzz target for the model: any doubles in every range value (NaN,
// infinities, denormals, huge), any percentages and test values. The extents
// stay whole and bounded, classification gives a range colour, the chart's
// summary equals a count of every square, and a small clipped part of the
// chart paints the same pixels as a larger part around it.
#include "Canvas.h"
#include "ChartGeometry.h"
#include "ChartPainter.h"
#include "ChartSummary.h"
#include "FuzzInput.h"
#include "SquareCount.h"
#include "cylinderwirkungTypes.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using ChartGeometry::kMaxChartHeight;
using ChartGeometry::kMaxChartWidth;
// A colour the chart never uses, to see what the painter left alone.
constexpr QRgb kUntouched = qRgb(1, 2, 3);

bool IsWhole(double X) {
    return std::isfinite(X) && std::trunc(X) == X;
}

bool IsRangeColor(TColor C) {
    return C == kNoRangeColor || std::any_of(kRangeColors.begin(), kRangeColors.end(),
                                             [C](const TRangeColor& R) { return R.Color == C; });
}

void FillModel(TFuzzInput& In, TCylinderwirkung& M) {
    for (int32_t I = 1; I <= kRangeCount; ++I) {
        M.SetVerwenden(I, In.Byte() % 2 == 0);
        M.SetSphVon(I, In.Double());
        M.SetSphBis(I, In.Double());
        M.SetCylVon(I, In.Double());
        M.SetCylBis(I, In.Double());
        // Mostly percentages, at times any integer.
        const auto Percent = [&] {
            const uint8_t B = In.Byte();
            return B <= 200 ? int32_t(B) - 50 : In.Raw<int32_t>();
        };
        M.SetCylWirkVon(I, Percent());
        M.SetCylWirkBis(I, Percent());
    }
    M.SetPlusCylinder(In.Byte() % 2 == 0);
    M.SetTestSph(In.Double());
    M.SetTestCyl(In.Double());
}

void CheckExtents(const TCylinderwirkung& M) {
    Require(IsWhole(M.GetMinSph()) && IsWhole(M.GetMaxSph()) && IsWhole(M.GetMaxCyl()));
    Require(M.GetMinSph() <= -1 && M.GetMaxSph() >= 1 && M.GetMaxCyl() >= 2);
    Require(M.GetSphGroupCount() == int32_t(M.GetMaxSph() - M.GetMinSph()) + 1);
    Require(M.GetChartWidth() > 0 && M.GetChartWidth() <= kMaxChartWidth);
    Require(M.GetChartHeight() > 0 && M.GetChartHeight() <= kMaxChartHeight);
}

QImage Paint(TCylinderwirkung& M, const TRect& Exposed) {
    QImage Image(Exposed.Right - Exposed.Left, Exposed.Bottom - Exposed.Top, QImage::Format_RGB32);
    Image.fill(kUntouched);
    TCanvas Canvas(Image);
    Canvas.SetOrigin(Exposed.Left, Exposed.Top);
    PaintChart(M, Canvas, Exposed);
    return Image;
}

// Every pixel of Small inside the chart is painted, the same as in a paint
// of a larger rectangle around it; outside the chart nothing is touched.
void CheckClippedPaint(TFuzzInput& In, TCylinderwirkung& M) {
    const auto Coordinate = [&](int32_t Extent) {
        return int32_t(In.Raw<uint16_t>() % uint32_t(Extent + 64)) - 32;
    };
    const int32_t Left = Coordinate(M.GetChartWidth());
    const int32_t Top = Coordinate(M.GetChartHeight());
    const TRect Small{Left, Top, Left + 1 + In.Byte() % 48, Top + 1 + In.Byte() % 48};
    const int32_t Grow = 1 + In.Byte() % 24;
    const TRect Large{Small.Left - Grow, Small.Top - Grow, Small.Right + Grow, Small.Bottom + Grow};

    const QImage A = Paint(M, Small);
    const QImage B = Paint(M, Large);
    const TRect Chart{0, 0, M.GetChartWidth(), M.GetChartHeight()};
    for (int32_t Y = Small.Top; Y < Small.Bottom; ++Y)
        for (int32_t X = Small.Left; X < Small.Right; ++X) {
            const QRgb Pixel = A.pixel(X - Small.Left, Y - Small.Top);
            const bool Inside = X >= 0 && Y >= 0 && X < Chart.Right && Y < Chart.Bottom;
            Require(Inside ? Pixel != kUntouched : Pixel == kUntouched);
            Require(Pixel == B.pixel(X - Large.Left, Y - Large.Top));
        }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Labels need fonts, and fonts an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the run ends with exit(), after Qt's own statics are
    // gone, and an application object destroyed then crashes.
    [[maybe_unused]] static auto& Application = *new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TFuzzInput In(Data, Size);
    TCylinderwirkung M;
    FillModel(In, M);
    M.CalcExtents();
    CheckExtents(M);

    Require(IsRangeColor(M.GetFarbe(M.GetTestSph(), M.GetTestCyl())));
    const double Sph = In.Double();
    const double Cyl = In.Double();
    Require(IsRangeColor(M.GetFarbe(Sph, Cyl)));

    Require(SummarizeChart(M) == CountEverySquare(M));

    CheckClippedPaint(In, M);
    return 0;
}
