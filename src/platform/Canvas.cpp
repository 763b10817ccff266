#include "Canvas.h"

#include "Bitmap.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Coordinates are kept this far from the int limits, where Qt's rectangle
// arithmetic would overflow; no device is nearly that large.
constexpr int64_t kCoordLimit = int64_t(1) << 24;

int DeviceCoord(int64_t V) {
    return int(std::clamp(V, -kCoordLimit, kCoordLimit));
}

QTransform TextTransform(int X, int Y, int32_t Orientation) {
    QTransform T;
    T.translate(X, Y);
    if (Orientation != 0)
        T.rotate(-Orientation / 10.0);
    return T;
}

} // namespace

TRect IntersectRect(const TRect& A, const TRect& B) {
    const TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                  std::min(A.Bottom, B.Bottom)};
    return R.IsEmpty() ? TRect{} : R;
}

bool RectsIntersect(const TRect& A, const TRect& B) {
    return !IntersectRect(A, B).IsEmpty();
}

QFont FontToQFont(const TFont& F) {
    QFont Q(QString::fromStdString(F.Name));
    Q.setPixelSize(std::max(1, int(std::lround(F.Size * 96.0 / 72.0))));
    // Antialiased but fully hinted: stems on whole pixels keep small labels crisp.
    Q.setHintingPreference(QFont::PreferFullHinting);
    Q.setStyleStrategy(QFont::PreferAntialias);
    return Q;
}

TCanvas::TCanvas(QImage& Image) : FImage(&Image) {}

TCanvas::TCanvas(QPainter& Painter) : FPainter(&Painter) {
    FPainter->save();
}

TCanvas::~TCanvas() {
    if (FImage == nullptr)
        FPainter->restore();
}

QPainter* TCanvas::Painter() {
    if (FImage == nullptr)
        return FPainter;
    if (!FOwnPainter) {
        if (FImage->isNull())
            return nullptr;
        FOwnPainter = std::make_unique<QPainter>(FImage);
    }
    return FOwnPainter.get();
}

void TCanvas::EndPaint() {
    FOwnPainter.reset();
}

TCanvas::TTextBox TCanvas::MeasureText(const QString& Text) {
    const double Ratio = GetDevicePixelRatio();
    if (!FMetrics || FMetricsName != Font.Name || FMetricsSize != Font.Size ||
        FMetricsRatio != Ratio) {
        FQFont = FontToQFont(Font);
        QFont Device = FQFont;
        Device.setPixelSize(std::max(1, int(std::lround(FQFont.pixelSize() * Ratio))));
        FMetrics.emplace(Device);
        FMetricsName = Font.Name;
        FMetricsSize = Font.Size;
        FMetricsRatio = Ratio;
    }
    return TTextBox{int(std::ceil(FMetrics->horizontalAdvance(Text) / Ratio)),
                    int(std::ceil(FMetrics->height() / Ratio)), FMetrics->ascent() / Ratio};
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    if (X2 <= X1 || Y2 <= Y1)
        return;
    QPainter* P = Painter();
    if (P == nullptr)
        return;
    const int L = DeviceCoord(int64_t(X1) - FOriginX);
    const int T = DeviceCoord(int64_t(Y1) - FOriginY);
    const int R = DeviceCoord(int64_t(X2) - FOriginX);
    const int B = DeviceCoord(int64_t(Y2) - FOriginY);
    // Filling the outline's colour first and the inside over it keeps the
    // outline within the rectangle, however thick the pen.
    P->fillRect(QRect(L, T, R - L, B - T), ColorToQColor(Pen.Color));
    const int W = std::max(1, int(Pen.Width));
    if (R - L > 2 * W && B - T > 2 * W)
        P->fillRect(QRect(L + W, T + W, R - L - 2 * W, B - T - 2 * W), ColorToQColor(Brush.Color));
}

TRect TCanvas::TextBounds(int32_t X, int32_t Y, const std::string& Text) {
    const TTextBox Box = MeasureText(QString::fromStdString(Text));
    const QRect R = TextTransform(X, Y, Font.Orientation)
                        .mapRect(QRectF(0, 0, Box.Width, Box.Height))
                        .toAlignedRect();
    return TRect{R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
}

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
    QPainter* P = Painter();
    if (P == nullptr)
        return;
    const QString T = QString::fromStdString(Text);
    const TTextBox Box = MeasureText(T);

    const QTransform Saved = P->transform();
    P->setTransform(TextTransform(DeviceCoord(int64_t(X) - FOriginX),
                                  DeviceCoord(int64_t(Y) - FOriginY), Font.Orientation),
                    true);
    P->fillRect(QRect(0, 0, Box.Width, Box.Height), ColorToQColor(Brush.Color));
    P->setFont(FQFont);
    P->setPen(ColorToQColor(Font.Color));
    P->drawText(QPointF(0, Box.Ascent), T);
    P->setTransform(Saved);
}

void TCanvas::Draw(int32_t X, int32_t Y, const TBitmap& Bitmap) {
    const QImage& Source = Bitmap.Image();
    QPainter* P = Painter();
    if (P == nullptr || Source.isNull())
        return;
    P->drawImage(QPoint(DeviceCoord(int64_t(X) - FOriginX), DeviceCoord(int64_t(Y) - FOriginY)),
                 Source);
}

void TCanvas::SetOrigin(int32_t X, int32_t Y) {
    FOriginX = X;
    FOriginY = Y;
}

double TCanvas::GetDevicePixelRatio() const {
    if (FImage != nullptr)
        return FImage->devicePixelRatio();
    return FPainter->device()->devicePixelRatio();
}
