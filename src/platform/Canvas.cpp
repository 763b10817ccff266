// SPDX-License-Identifier: MIT
#include "Canvas.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Coordinates are kept this far from the int limits, where Qt's rectangle
// arithmetic would overflow; no device is nearly that large.
constexpr int64_t kCoordLimit = int64_t(1) << 24;

// Takes the 64-bit difference of a coordinate and the origin, which could overflow in 32 bits:
// 2147483647 with origin -1 gives 2147483648 here and comes back as 16777216.
int DeviceCoord(int64_t V) {
    return int(std::clamp(V, -kCoordLimit, kCoordLimit));
}

// Room around a text's box in which its glyphs are looked for.
constexpr int kInkMargin = 3;

// Whether anything but Background lies in Image outside Inside. Only the
// margin around Inside is looked at: the box itself is most of the image.
bool InkOutside(const QImage& Image, const QRect& Inside, QRgb Background) {
    const QRgb Opaque = Background | 0xff000000u;
    const auto Stray = [Opaque](const QRgb* From, const QRgb* To) {
        return std::any_of(From, To, [Opaque](QRgb P) { return (P | 0xff000000u) != Opaque; });
    };
    const int Width = Image.width();
    for (int Y = 0; Y < Image.height(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
        const bool BoxRow = Y >= Inside.top() && Y <= Inside.bottom();
        // A row through the box is searched left and right of it; for any other row both ends are
        // Width, so the first search takes the whole row and the second is empty. In an image 26
        // pixels wide with a box 20 wide at 3, columns 0 to 2 and 23 to 25 are searched.
        const int Left = BoxRow ? std::clamp(Inside.left(), 0, Width) : Width;
        const int Right = BoxRow ? std::clamp(Inside.right() + 1, Left, Width) : Width;
        if (Stray(Line, Line + Left) || Stray(Line + Right, Line + Width))
            return true;
    }
    return false;
}

// Qt applies the rotation to a point before the translation, so the text turns about its own
// top-left corner. Qt's positive angles run clockwise on screen, hence the minus: 900 becomes -90
// degrees and the text runs upwards.
QTransform TextTransform(int X, int Y, int32_t Orientation) {
    QTransform T;
    T.translate(X, Y);
    if (Orientation != 0)
        T.rotate(-Orientation / 10.0);
    return T;
}

} // namespace

QFont FontToQFont(const TFont& F) {
    QFont Q(QString::fromStdString(F.Name));
    // Size 8 gives 10.67, so 11 pixels; Qt takes no pixel size below 1, hence the lower bound for
    // size 0.
    Q.setPixelSize(std::max(1, int(std::lround(F.Size * 96.0 / 72.0))));
    // Antialiased but fully hinted: stems on whole pixels keep small labels crisp.
    Q.setHintingPreference(QFont::PreferFullHinting);
    Q.setStyleStrategy(QFont::PreferAntialias);
    return Q;
}

std::vector<TRect> RectsOf(const QRegion& Region) {
    std::vector<TRect> Rects;
    Rects.reserve(size_t(Region.rectCount()));
    for (const QRect& R : Region)
        Rects.push_back(TRect{R.left(), R.top(), R.right() + 1, R.bottom() + 1});
    return Rects;
}

// Map nodes stay put, so the pointer holds until KeepOnly drops the entry or Insert empties a full
// map; use it before the next text is looked up.
const TTextImages::TEntry* TTextImages::Find(const TKey& Key) const {
    const auto It = FEntries.find(Key);
    return It == FEntries.end() ? nullptr : &It->second;
}

const TTextImages::TEntry& TTextImages::Insert(const TKey& Key, TEntry Entry) {
    // Starting afresh is rare and cheap: one screen holds far fewer labels.
    if (FEntries.size() >= kCapacity)
        FEntries.clear();
    return FEntries.insert_or_assign(Key, std::move(Entry)).first->second;
}

void TTextImages::KeepOnly(const std::vector<std::string>& Texts) {
    std::erase_if(FEntries, [&Texts](const auto& Entry) {
        return std::ranges::find(Texts, Entry.first.Text) == Texts.end();
    });
}

TCanvas::TCanvas(QImage& Image) : FImage(&Image) {}

// Undone by the destructor. Each PushClip must have had its PopClip by then, or the restore there
// would only undo a clip.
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
    // The painter on an image is opened at the first need and kept until the canvas goes. While
    // the image is null there is none, and the drawing methods do nothing.
    if (!FOwnPainter) {
        if (FImage->isNull())
            return nullptr;
        FOwnPainter = std::make_unique<QPainter>(FImage);
    }
    return FOwnPainter.get();
}

TCanvas::TTextBox TCanvas::MeasureText(const QString& Text) {
    const double Ratio = GetDevicePixelRatio();
    // Must run before DrawText, which uses the FQFont set here. Colour and orientation are left
    // out of the comparison, as neither changes the metrics.
    if (!FMetrics || FMetricsName != Font.Name || FMetricsSize != Font.Size ||
        FMetricsRatio != Ratio) {
        FQFont = FontToQFont(Font);
        QFont Device = FQFont;
        // The box is measured at device size and rounded up in logical pixels: at ratio 1.5 an 11
        // pixel font is measured at 17, and an advance of 50 device pixels becomes 34.
        Device.setPixelSize(std::max(1, int(std::lround(FQFont.pixelSize() * Ratio))));
        FMetrics.emplace(Device);
        FMetricsName = Font.Name;
        FMetricsSize = Font.Size;
        FMetricsRatio = Ratio;
    }
    return TTextBox{int(std::ceil(FMetrics->horizontalAdvance(Text) / Ratio)),
                    int(std::ceil(FMetrics->height() / Ratio)), FMetrics->ascent() / Ratio};
}

QRect TCanvas::BoxRect(int X, int Y, const TTextBox& Box) const {
    // The smallest whole-pixel rectangle around the turned box: 40 by 12 at (0, 0) with
    // Orientation 900 spans 0 to 12 across and -40 to 0 down.
    return TextTransform(X, Y, Font.Orientation)
        .mapRect(QRectF(0, 0, Box.Width, Box.Height))
        .toAlignedRect();
}

void TCanvas::DrawText(QPainter& P, int X, int Y, const QString& Text, const TTextBox& Box) {
    const QTransform Saved = P.transform();
    P.setTransform(TextTransform(X, Y, Font.Orientation), true);
    P.fillRect(QRect(0, 0, Box.Width, Box.Height), ColorToQColor(Brush.Color));
    P.setFont(FQFont);
    P.setPen(ColorToQColor(Font.Color));
    P.drawText(QPointF(0, Box.Ascent), Text);
    P.setTransform(Saved);
}

// A null result makes TextOut and TextBounds measure and draw for themselves. An entry with a null
// image still gives TextBounds its box, while TextOut draws the text.
const TTextImages::TEntry* TCanvas::TextImage(const std::string& Text) {
    if (FTextImages == nullptr)
        return nullptr;
    QPainter* P = Painter();
    if (P == nullptr || P->paintEngine()->type() != QPaintEngine::Raster)
        return nullptr;
    // At a fractional ratio a text's offset from the pixel grid depends on
    // where it stands.
    const double Ratio = GetDevicePixelRatio();
    if (Ratio != std::floor(Ratio))
        return nullptr;
    // Everything that changes the pixels belongs in the key, the background too, as glyph edges
    // are blended with it.
    const TTextImages::TKey Key{Text,        Font.Name, Font.Size, Font.Color, Font.Orientation,
                                Brush.Color, Ratio};
    if (const TTextImages::TEntry* Entry = FTextImages->Find(Key))
        return Entry;
    const QString T = QString::fromStdString(Text);
    const TTextBox Box = MeasureText(T);
    const QRect R = BoxRect(0, 0, Box);
    const TRect Bounds{R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
    // The pixels the text gets on a canvas of pixels: drawn at the same
    // offsets onto the same box, blended the same way, with a margin around.
    const int Margin = int(kInkMargin * Ratio);
    // Ratio is whole here, so nothing is cut off: a 40 by 12 box at ratio 2 lies at (6, 6) with 80
    // by 24 pixels in an image of 92 by 36.
    const QRect Inside(Margin, Margin, int(R.width() * Ratio), int(R.height() * Ratio));
    QImage Drawn(Inside.width() + 2 * Margin, Inside.height() + 2 * Margin, QImage::Format_RGB32);
    Drawn.setDevicePixelRatio(Ratio);
    const QColor Background = ColorToQColor(Brush.Color);
    Drawn.fill(Background);
    {
        QPainter ImagePainter(&Drawn);
        // Moves the box's corner to the margin: with R.top() at -40 the text's point goes to 43.
        DrawText(ImagePainter, -R.left() + kInkMargin, -R.top() + kInkMargin, T, Box);
    }
    // Glyphs that reach out of the box blend with whatever lies there: such
    // a text keeps being drawn as text, only its box is remembered.
    if (InkOutside(Drawn, Inside, Background.rgb()))
        return &FTextImages->Insert(Key, {QImage(), Bounds});
    QImage Image = Drawn.copy(Inside);
    Image.setDevicePixelRatio(Ratio);
    return &FTextImages->Insert(Key, {std::move(Image), Bounds});
}

TRect TCanvas::TextBounds(int32_t X, int32_t Y, const std::string& Text) {
    if (const TTextImages::TEntry* Entry = TextImage(Text))
        return TRect{X + Entry->Box.Left, Y + Entry->Box.Top, X + Entry->Box.Right,
                     Y + Entry->Box.Bottom};
    const QRect R = BoxRect(X, Y, MeasureText(QString::fromStdString(Text)));
    return TRect{R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
}

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
    QPainter* P = Painter();
    if (P == nullptr)
        return;
    const int DX = DeviceCoord(int64_t(X) - FOriginX);
    const int DY = DeviceCoord(int64_t(Y) - FOriginY);
    if (const TTextImages::TEntry* Entry = TextImage(Text);
        Entry != nullptr && !Entry->Image.isNull()) {
        P->drawImage(QPoint(DX + Entry->Box.Left, DY + Entry->Box.Top), Entry->Image);
        return;
    }
    const QString T = QString::fromStdString(Text);
    DrawText(*P, DX, DY, T, MeasureText(T));
}

std::vector<QRect> TCanvas::DeviceRects(const std::vector<TRect>& Rects) const {
    std::vector<QRect> Device;
    Device.reserve(Rects.size());
    for (const TRect& R : Rects) {
        if (R.IsEmpty())
            continue;
        // Width and height come from the clamped edges, so a huge rectangle is cut at the limit
        // and its near edge stays put. With origin 100, edges 110 and 130 give left 10 and width
        // 20.
        const int L = DeviceCoord(int64_t(R.Left) - FOriginX);
        const int T = DeviceCoord(int64_t(R.Top) - FOriginY);
        Device.emplace_back(L, T, DeviceCoord(int64_t(R.Right) - FOriginX) - L,
                            DeviceCoord(int64_t(R.Bottom) - FOriginY) - T);
    }
    return Device;
}

void TCanvas::FillRects(const std::vector<TRect>& Rects, TColor Color) {
    QPainter* P = Painter();
    if (P == nullptr || Rects.empty())
        return;
    const std::vector<QRect> Device = DeviceRects(Rects);
    if (Device.empty())
        return;
    // A pen would draw an outline beyond the rectangles' own pixels.
    P->setPen(Qt::NoPen);
    P->setBrush(ColorToQColor(Color));
    P->drawRects(Device.data(), int(Device.size()));
}

void TCanvas::FillShape(const std::vector<TRect>& Rects, TColor Color) {
    QPainter* P = Painter();
    if (P == nullptr || Rects.empty())
        return;
    // A document keeps its rectangles, as a viewer draws them best; within
    // a paint's region of few rectangles Qt clips each fill at once.
    constexpr int kManyClipRects = 16;
    if (P->paintEngine()->type() != QPaintEngine::Raster ||
        P->paintEngine()->systemClip().rectCount() < kManyClipRects) {
        FillRects(Rects, Color);
        return;
    }
    QRegion Shape;
    for (const QRect& R : DeviceRects(Rects))
        Shape += R;
    if (Shape.isEmpty())
        return;
    P->save();
    // The clip cuts the one fill down to the shape, and a clip set before by PushClip still
    // counts.
    P->setClipRegion(Shape, P->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    P->fillRect(Shape.boundingRect(), ColorToQColor(Color));
    P->restore();
}

void TCanvas::SetTextImages(TTextImages* Images) {
    FTextImages = Images;
}

void TCanvas::PushClip(const TRect& R) {
    QPainter* P = Painter();
    if (P == nullptr)
        return;
    // Saves the whole painter state, so PopClip also takes back pen, brush and font changes made
    // since. Calls must pair up.
    P->save();
    const int L = DeviceCoord(int64_t(R.Left) - FOriginX);
    const int T = DeviceCoord(int64_t(R.Top) - FOriginY);
    P->setClipRect(QRect(L, T, DeviceCoord(int64_t(R.Right) - FOriginX) - L,
                         DeviceCoord(int64_t(R.Bottom) - FOriginY) - T),
                   Qt::IntersectClip);
}

void TCanvas::PopClip() {
    if (QPainter* P = Painter())
        P->restore();
}

void TCanvas::SetOrigin(int32_t X, int32_t Y) {
    // Counts for later calls only: a clip already pushed stays where it was on the device.
    FOriginX = X;
    FOriginY = Y;
}

double TCanvas::GetDevicePixelRatio() const {
    if (FImage != nullptr)
        return FImage->devicePixelRatio();
    return FPainter->device()->devicePixelRatio();
}
