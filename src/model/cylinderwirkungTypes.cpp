#include "cylinderwirkungTypes.h"

#include "Canvas.h"
#include "Dtools1.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::array<TColor, 5> kRangeColors{clGreen, clMaroon, clPurple, clTeal, clRed};

// The extents the window's field limits can reach (sphere -100..100, cylinder
// up to 20); anything beyond would only grow the chart past any use.
constexpr double kLowestMinSph = -121;
constexpr double kHighestMaxSph = 101;
constexpr double kHighestMaxCyl = 21;

constexpr long double kCylTolerance = 0.001L;

// Chart geometry in pixels.
constexpr int32_t kSquare = 12;
constexpr int32_t kLeftMargin = 40;
constexpr int32_t kTopMargin = 50;
constexpr int32_t kGroupWidth = 56;
constexpr int32_t kSphLabelX = 1;
constexpr int32_t kCylLabelY = 45;
// Far beyond any chart CalcExtents leaves; keeps every coordinate in int32.
constexpr int32_t kMaxChartSide = 1 << 30;
// Column and row starts never stray more than 3 pixels from this pitch.
constexpr int64_t kMeanPitch = 14;

int32_t SaturateToInt32(double V) {
    if (std::isnan(V))
        return 0;
    if (V <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (V >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(V);
}

int32_t SaturateToInt32(int64_t V) {
    return int32_t(std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

size_t RangeIndex(int32_t I) {
    if (I < 1 || I > 5)
        throw std::out_of_range("delivery range index " + std::to_string(I) + " is not 1..5");
    return size_t(I - 1);
}

// Left edge of column K = 4 P + Q, the cylinder P + Q / 4: each square is 13
// pixels on, and each whole cylinder ends its group of 4 extra pixels.
int64_t ColumnX(int64_t K) {
    return kLeftMargin + 13 * K + 4 * ((K + 3) / 4);
}

// Top edge of row J = 4 C + R, the sphere (FMaxSph + 0.75) - (C + R / 4).
int64_t RowY(int64_t J) {
    return kTopMargin + 13 * J + 4 * (J / 4);
}

// The first of Count items starting at Start(I) and Extent long whose end
// lies beyond Pos; Count when there is none. Start grows by about kMeanPitch,
// so the estimate is off by a step or two at most.
template <typename StartFn>
int64_t FirstEndingAfter(StartFn Start, int64_t Count, int64_t Extent, int64_t Pos) {
    int64_t I = std::clamp<int64_t>((Pos - Extent - Start(0)) / kMeanPitch, 0, Count);
    while (I > 0 && Start(I - 1) + Extent > Pos)
        --I;
    while (I < Count && Start(I) + Extent <= Pos)
        ++I;
    return I;
}

// The squares of one paint, batched: outlines of the test square in red and
// 2 pixels wide, all others black and 1 pixel, insides by colour.
class TSquares {
public:
    void Add(const TRect& Square, TColor Fill, bool Test) {
        const int32_t Width = Test ? kTestPenWidth : 1;
        (Test ? FTestOutlines : FOutlines).push_back(Square);
        FInsides[Fill].push_back(TRect{Square.Left + Width, Square.Top + Width,
                                       Square.Right - Width, Square.Bottom - Width});
    }

    void Paint(TCanvas& Canvas) const {
        Canvas.FillRects(FOutlines, clBlack);
        Canvas.FillRects(FTestOutlines, clRed);
        for (const auto& [Color, Rects] : FInsides)
            Canvas.FillRects(Rects, Color);
    }

private:
    static constexpr int32_t kTestPenWidth = 2;
    std::vector<TRect> FOutlines;
    std::vector<TRect> FTestOutlines;
    std::map<TColor, std::vector<TRect>> FInsides;
};

struct TLabel {
    int32_t X;
    int32_t Y;
    int32_t Orientation;
    std::string Text;
};

// Leaves pen, brush, font and text images of a canvas as they were found.
class TCanvasStyle {
public:
    explicit TCanvasStyle(TCanvas& Canvas)
        : FCanvas(Canvas), FPen(Canvas.Pen), FBrush(Canvas.Brush), FFont(Canvas.Font) {}
    ~TCanvasStyle() {
        FCanvas.Pen = FPen;
        FCanvas.Brush = FBrush;
        FCanvas.Font = FFont;
        FCanvas.SetTextImages(nullptr);
    }
    TCanvasStyle(const TCanvasStyle&) = delete;
    TCanvasStyle& operator=(const TCanvasStyle&) = delete;

private:
    TCanvas& FCanvas;
    TPen FPen;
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

} // namespace

TCylinderwirkung::TCylinderwirkung() : FTextImages(std::make_unique<TTextImages>()) {
    SetPlusCylinder(true);
}

TCylinderwirkung::~TCylinderwirkung() = default;
TCylinderwirkung::TCylinderwirkung(TCylinderwirkung&&) noexcept = default;
TCylinderwirkung& TCylinderwirkung::operator=(TCylinderwirkung&&) noexcept = default;

void TCylinderwirkung::SetSphVon(int32_t I, double V) {
    FSphVon[RangeIndex(I)] = V;
}

void TCylinderwirkung::SetSphBis(int32_t I, double V) {
    FSphBis[RangeIndex(I)] = V;
}

void TCylinderwirkung::SetCylVon(int32_t I, double V) {
    FCylVon[RangeIndex(I)] = FPlusCylinder ? std::fabs(V) : -std::fabs(V);
}

void TCylinderwirkung::SetCylBis(int32_t I, double V) {
    FCylBis[RangeIndex(I)] = FPlusCylinder ? std::fabs(V) : -std::fabs(V);
}

void TCylinderwirkung::SetCylWirkVon(int32_t I, int32_t P) {
    FCylWirkVon[RangeIndex(I)] = P;
}

void TCylinderwirkung::SetCylWirkBis(int32_t I, int32_t P) {
    FCylWirkBis[RangeIndex(I)] = P;
}

void TCylinderwirkung::SetVerwenden(int32_t I, bool B) {
    FVerwenden[RangeIndex(I)] = B;
}

void TCylinderwirkung::SetPlusCylinder(bool B) {
    FPlusCylinder = B;
    for (int32_t I = 1; I <= kRanges; ++I) {
        SetCylVon(I, FCylVon[size_t(I - 1)]);
        SetCylBis(I, FCylBis[size_t(I - 1)]);
    }
}

void TCylinderwirkung::SetTestSph(double V) {
    FTestSph = V;
}

void TCylinderwirkung::SetTestCyl(double V) {
    FTestCyl = V;
}

void TCylinderwirkung::SetMinSph(double V) {
    FMinSph = V;
    FMinSphInt = SaturateToInt32(std::trunc(V));
}

void TCylinderwirkung::SetMaxSph(double V) {
    FMaxSph = V;
    FMaxSphInt = SaturateToInt32(std::trunc(V));
}

void TCylinderwirkung::SetMaxCyl(double V) {
    FMaxCyl = V;
}

double TCylinderwirkung::GetSphVon(int32_t I) const {
    return FSphVon[RangeIndex(I)];
}

double TCylinderwirkung::GetSphBis(int32_t I) const {
    return FSphBis[RangeIndex(I)];
}

double TCylinderwirkung::GetCylVon(int32_t I) const {
    return FCylVon[RangeIndex(I)];
}

double TCylinderwirkung::GetCylBis(int32_t I) const {
    return FCylBis[RangeIndex(I)];
}

int32_t TCylinderwirkung::GetCylWirkVon(int32_t I) const {
    return FCylWirkVon[RangeIndex(I)];
}

int32_t TCylinderwirkung::GetCylWirkBis(int32_t I) const {
    return FCylWirkBis[RangeIndex(I)];
}

bool TCylinderwirkung::GetVerwenden(int32_t I) const {
    return FVerwenden[RangeIndex(I)];
}

void TCylinderwirkung::CalcExtents() {
    SetMinSph(0);
    SetMaxSph(0);
    SetMaxCyl(0);
    for (size_t I = 0; I < kRanges; ++I) {
        if (FSphBis[I] > FMaxSph)
            SetMaxSph(FSphBis[I]);
        if (FSphVon[I] - std::fabs(FCylBis[I]) < FMinSph)
            SetMinSph(FSphVon[I] - std::fabs(FCylBis[I]));
        if (std::fabs(FCylVon[I]) > FMaxCyl)
            SetMaxCyl(std::fabs(FCylVon[I]));
        if (std::fabs(FCylBis[I]) > FMaxCyl)
            SetMaxCyl(std::fabs(FCylBis[I]));
    }
    // Truncation stays in floating point: the limits may be far beyond int.
    SetMinSph(std::trunc(FMinSph) - 1);
    SetMaxSph(std::trunc(FMaxSph) + 1);
    SetMaxCyl(std::trunc(FMaxCyl) + 1);
    if (FMaxCyl < 2)
        SetMaxCyl(2);

    if (FMinSph < kLowestMinSph)
        SetMinSph(kLowestMinSph);
    if (FMaxSph > kHighestMaxSph)
        SetMaxSph(kHighestMaxSph);
    if (FMaxCyl > kHighestMaxCyl)
        SetMaxCyl(kHighestMaxCyl);
}

TColor TCylinderwirkung::GetFarbe(double Sph, double Cyl) const {
    if (Cyl < 0) {
        Sph = double(static_cast<long double>(Sph) + Cyl);
        Cyl = -Cyl;
    }
    const long double S = Sph;
    const long double C = Cyl;
    TColor Result = clWhite;
    for (size_t I = 0; I < kRanges; ++I) {
        if (!FVerwenden[I])
            continue;
        if (S + C * (static_cast<long double>(FCylWirkVon[I]) / 100.0L) < FSphVon[I])
            continue;
        if (S + C * (static_cast<long double>(FCylWirkBis[I]) / 100.0L) > FSphBis[I])
            continue;
        if (C + kCylTolerance < std::fabs(FCylVon[I]))
            continue;
        if (C - kCylTolerance > std::fabs(FCylBis[I]))
            continue;
        Result = kRangeColors[I];
    }
    return Result;
}

int32_t TCylinderwirkung::GetSphGroupCount() const {
    return SaturateToInt32(int64_t(FMaxSphInt) - FMinSphInt + 1);
}

int32_t TCylinderwirkung::GetChartWidth() const {
    return SaturateToInt32(int64_t(SaturateToInt32(std::nearbyint(FMaxCyl + 1))) * kGroupWidth +
                           kLeftMargin);
}

int32_t TCylinderwirkung::GetChartHeight() const {
    return SaturateToInt32(int64_t(GetSphGroupCount()) * kGroupWidth + kTopMargin);
}

void TCylinderwirkung::PaintChart(TCanvas& Canvas) {
    PaintChart(Canvas, TRect{0, 0, GetChartWidth(), GetChartHeight()});
}

void TCylinderwirkung::PaintChart(TCanvas& Canvas, const TRect& Exposed) {
    const TRect Chart{0, 0, std::min(GetChartWidth(), kMaxChartSide),
                      std::min(GetChartHeight(), kMaxChartSide)};
    const TRect Area = IntersectRect(Exposed, Chart);
    if (Area.IsEmpty())
        return;

    // Straight onto the target within Area: a window's backing store buffers
    // already, and a vector target keeps its squares and text.
    const TCanvasStyle Style(Canvas);
    const TCanvasClip Clip(Canvas, Area);
    Canvas.SetTextImages(FTextImages.get());
    Canvas.Font.Name = "Arial";
    Canvas.Font.Size = 8;
    // The chart is white on every desktop, so its labels are black on every one.
    Canvas.Font.Color = clBlack;
    Canvas.Font.Orientation = 0;
    Canvas.Brush.Color = clWhite;
    Canvas.FillRects({Area}, clWhite);

    // Columns 0 to N in quarter steps; rows 4 per sphere group.
    const int64_t N = SaturateToInt32(std::nearbyint(FMaxCyl));
    const int64_t Columns = N >= 0 ? 4 * N + 1 : 0;
    const int64_t Rows = std::max<int64_t>(0, 4 * int64_t(GetSphGroupCount()));

    // A column or row reaches as far as its squares or its labels, whose
    // rotated ones are one text height wide.
    const int64_t Reach = std::max<int64_t>(kSquare, Canvas.TextBounds(0, 0, "0").Bottom);
    int64_t FirstColumn = FirstEndingAfter(ColumnX, Columns, Reach, Area.Left);
    int64_t EndColumn = FirstEndingAfter(ColumnX, Columns, 0, int64_t(Area.Right) - 1);
    int64_t FirstRow = FirstEndingAfter(RowY, Rows, Reach, Area.Top);
    int64_t EndRow = FirstEndingAfter(RowY, Rows, 0, int64_t(Area.Bottom) - 1);
    // The sphere labels in the left margin are drawn with column 0, the
    // cylinder labels in the top margin with row 0.
    if (Columns > 0 && Area.Left < ColumnX(0) + Reach) {
        FirstColumn = 0;
        EndColumn = std::max<int64_t>(EndColumn, 1);
    }
    if (Rows > 0 && Area.Top < kTopMargin) {
        FirstRow = 0;
        EndRow = std::max<int64_t>(EndRow, 1);
    }

    // Squares never overlap, nor do labels and squares, so the squares go
    // first, in one batch per colour, and the labels after them.
    TSquares Squares;
    std::vector<TLabel> Labels;
    for (int64_t K = FirstColumn; K < EndColumn; ++K) {
        const int64_t P = K / 4;
        const int64_t Q = K % 4;
        const double V = double(P) + double(Q) * 0.25;
        const double Cyl = FPlusCylinder ? V : -V;
        const auto X = int32_t(ColumnX(K));
        for (int64_t J = FirstRow; J < EndRow; ++J) {
            const int64_t C = J / 4;
            const int64_t R = J % 4;
            const double S = (FMaxSph + 0.75) - (double(C) + double(R) * 0.25);
            const auto Y = int32_t(RowY(J));
            const TRect Square{X, Y, X + kSquare, Y + kSquare};
            if (RectsIntersect(Square, Area))
                Squares.Add(Square, GetFarbe(S, Cyl),
                            FloatIsZero(S - FTestSph) && FloatIsZero(Cyl - FTestCyl));
            if (K == 0 && R == 3)
                Labels.push_back({kSphLabelX, Y, 0, FloatToStrDec(2, false, false, S)});
            if (Q == 0 && J == 0)
                Labels.push_back({X, kCylLabelY, 900, FloatToStrDec(2, false, false, Cyl)});
        }
    }
    Squares.Paint(Canvas);
    for (const TLabel& Label : Labels) {
        Canvas.Font.Orientation = Label.Orientation;
        if (RectsIntersect(Canvas.TextBounds(Label.X, Label.Y, Label.Text), Area))
            Canvas.TextOut(Label.X, Label.Y, Label.Text);
    }
}
