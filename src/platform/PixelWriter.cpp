// SPDX-License-Identifier: MIT
#include "PixelWriter.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Reads, writes and compares 32-bit pixels directly in the memory of the image a painter draws
// into. For inspects the painter once and yields a writer only if plain row copies can stand in
// for its drawing. Fill, Copy, Read and Holds then pass their rectangle through Writable, which
// shifts and checks it, and step through the rows from Start by the stride. Offset and clip are
// captured in For, so later changes to the painter's transform or clip need a new writer.
bool Contains(const QRect& Outer, const QRect& Inner) {
    return Inner.left() >= Outer.left() && Inner.right() <= Outer.right() &&
           Inner.top() >= Outer.top() && Inner.bottom() <= Outer.bottom();
}

size_t RowBytes(const QRect& D) {
    return size_t(D.width()) * sizeof(QRgb);
}

} // namespace

std::optional<TPixelWriter> TPixelWriter::For(QPainter& P, bool Own) {
    QPaintEngine* Engine = P.paintEngine();
    if (Engine == nullptr || Engine->type() != QPaintEngine::Raster ||
        P.compositionMode() != QPainter::CompositionMode_SourceOver || P.opacity() != 1.0)
        return std::nullopt;
    QPaintDevice* Device = Engine->paintDevice();
    if (Device == nullptr || Device->devType() != QInternal::Image)
        return std::nullopt;
    auto* Image = static_cast<QImage*>(Device);
    const QImage::Format Format = Image->format();
    // Writing to an image that shares its pixels would copy them away from
    // under the painter.
    if ((Format != QImage::Format_RGB32 && Format != QImage::Format_ARGB32 &&
         Format != QImage::Format_ARGB32_Premultiplied) ||
        !Image->isDetached())
        return std::nullopt;
    const QTransform T = P.deviceTransform();
    // Scaling and rotation rank above TxTranslate and are refused; a shift of 3.0 passes, one of
    // 3.5 does not.
    if (T.type() > QTransform::TxTranslate || T.dx() != std::floor(T.dx()) ||
        T.dy() != std::floor(T.dy()))
        return std::nullopt;
    QRegion Clip = Engine->systemClip();
    if (Clip.isEmpty()) {
        if (!Own)
            return std::nullopt;
        Clip = QRegion(Image->rect());
    }
    // The painter's clip is in logical coordinates, the system clip in device pixels, so it is
    // mapped before the two are intersected.
    if (P.hasClipping())
        Clip &= T.map(P.clipRegion());
    if (Clip.isEmpty())
        return std::nullopt;
    return TPixelWriter(*Image, QPoint(int(T.dx()), int(T.dy())), std::move(Clip));
}

// FLast points into FClip's rectangles, so FClip must be initialised first and not modified
// afterwards.
TPixelWriter::TPixelWriter(QImage& Image, QPoint Offset, QRegion Clip)
    : FImage(&Image), FBits(Image.bits()), FStride(Image.bytesPerLine()), FOffset(Offset),
      FClip(std::move(Clip)), FLast(FClip.begin()) {}

bool TPixelWriter::Fill(const QRect& R, QRgb Pixel) {
    const std::optional<QRect> D = Writable(R);
    if (!D)
        return false;
    uchar* Line = Start(*D);
    for (int Y = 0; Y < D->height(); ++Y, Line += FStride)
        std::fill_n(reinterpret_cast<QRgb*>(Line), D->width(), Pixel);
    return true;
}

bool TPixelWriter::Copy(const QImage& Source, const QPoint& At) {
    // A source with another pixel ratio would cover a different logical area than its size() says.
    if ((Source.format() != QImage::Format_RGB32 && Source.format() != FImage->format()) ||
        Source.devicePixelRatio() != 1.0)
        return false;
    const std::optional<QRect> D = Writable(QRect(At, Source.size()));
    if (!D)
        return false;
    uchar* Line = Start(*D);
    for (int Y = 0; Y < D->height(); ++Y, Line += FStride)
        std::memcpy(Line, Source.constScanLine(Y), RowBytes(*D));
    return true;
}

std::optional<QImage> TPixelWriter::Read(const QRect& R) {
    const std::optional<QRect> D = Writable(R);
    if (!D)
        return std::nullopt;
    QImage Pixels(D->size(), FImage->format());
    const uchar* Line = Start(*D);
    for (int Y = 0; Y < D->height(); ++Y, Line += FStride)
        std::memcpy(Pixels.scanLine(Y), Line, RowBytes(*D));
    return Pixels;
}

// False can also mean that the format differs or the rectangle is not writable, so it does not
// prove that the pixels changed.
bool TPixelWriter::Holds(const QImage& Pixels, const QPoint& At) {
    if (Pixels.format() != FImage->format())
        return false;
    const std::optional<QRect> D = Writable(QRect(At, Pixels.size()));
    if (!D)
        return false;
    const uchar* Line = Start(*D);
    for (int Y = 0; Y < D->height(); ++Y, Line += FStride)
        if (std::memcmp(Pixels.constScanLine(Y), Line, RowBytes(*D)) != 0)
            return false;
    return true;
}

// With a stride of 400, left 5 and top 2 give byte offset 2 * 400 + 5 * 4 = 820.
uchar* TPixelWriter::Start(const QRect& D) const {
    return FBits + qsizetype(D.top()) * FStride + qsizetype(D.left()) * qsizetype(sizeof(QRgb));
}

std::optional<QRect> TPixelWriter::Writable(const QRect& R) {
    const QRect D = R.translated(FOffset);
    if (!Contains(FImage->rect(), D) || !Within(D))
        return std::nullopt;
    return D;
}

// Rectangles mostly come area by area, in the region's order: the search
// starts at the rectangle that held the last one and goes on round from there.
bool TPixelWriter::Within(const QRect& D) {
    const auto Holding = [&D](const QRect& C) { return Contains(C, D); };
    const QRect* Found = std::find_if(FLast, FClip.end(), Holding);
    // The first search covers FLast to the end, the second the rectangles before FLast, so getting
    // FLast back there means no match. A miss leaves FLast unchanged. A rectangle spanning two
    // adjoining clip rectangles is refused even if together they cover it.
    if (Found == FClip.end()) {
        Found = std::find_if(FClip.begin(), FLast, Holding);
        if (Found == FLast)
            return false;
    }
    FLast = Found;
    return true;
}
