// SPDX-License-Identifier: MIT
#pragma once

// Brushes, fonts and a canvas that draws with them in logical pixels,
// either into an image or through a painter that someone else opened.

#include "Colors.h"
#include "Rect.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class QPainter;
class QRect;
class QRegion;
class QString;

struct TBrush {
    TColor Color = clWhite;
};

struct TFont {
    std::string Name = "Arial"; // family, UTF-8
    int32_t Size = 8;           // points at 96 pixels per inch
    TColor Color = clWindowText;
    int32_t Orientation = 0; // tenths of a degree, counter-clockwise
};

// The Qt font for F: the family by name and round(Size * 96 / 72) pixels, so
// text has the same size on every device.
QFont FontToQFont(const TFont& F);

// The rectangles of a region of Qt's, in its order.
std::vector<TRect> RectsOf(const QRegion& Region);

// Texts drawn once into small images, and from then on copied: far cheaper
// than shaping and rasterising them again on every paint, with the same
// pixels. Owned by whoever paints the same texts again and again; bounded,
// so that it never holds more than a screenful of labels needs.
class TTextImages {
public:
    struct TKey {
        std::string Text;
        std::string FontName;
        int32_t FontSize;
        TColor FontColor;
        int32_t Orientation;
        TColor Background;
        double Ratio;
        friend auto operator<=>(const TKey&, const TKey&) = default;
    };
    struct TEntry {
        QImage Image; // null for a text that must be drawn as text
        TRect Box;    // relative to the text's point
    };

    const TEntry* Find(const TKey& Key) const;
    const TEntry& Insert(const TKey& Key, TEntry Entry);
    // Drops the images of every text but Texts, which a view that shows
    // ever new texts keeps to those it shows.
    void KeepOnly(const std::vector<std::string>& Texts);

private:
    static constexpr size_t kCapacity = 64;
    std::map<TKey, TEntry> FEntries;
};

class TCanvas {
public:
    // Draws into Image; the image must outlive the canvas.
    explicit TCanvas(QImage& Image);
    // Draws through an active painter and leaves its state as it found it.
    explicit TCanvas(QPainter& Painter);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TFont Font;

    // Text whose box has its top-left corner at (X, Y) before rotation by
    // Font.Orientation about that point; the box is filled with the brush
    // colour first, then the text drawn in the font colour.
    void TextOut(int32_t X, int32_t Y, const std::string& Text);

    // The box TextOut(X, Y, Text) fills with the current font.
    TRect TextBounds(int32_t X, int32_t Y, const std::string& Text);

    // Rectangles filled in one colour, each exactly its pixels.
    void FillRects(const std::vector<TRect>& Rects, TColor Color);
    // The same pixels, as one shape where a paint's region has many
    // rectangles (as FillRects elsewhere, and on a document): Qt then clips
    // one fill to the region instead of each of many rectangles apart.
    void FillShape(const std::vector<TRect>& Rects, TColor Color);

    // While set, TextOut and TextBounds on a canvas of pixels take their
    // texts from Images; a vector target, such as a PDF, keeps real text.
    void SetTextImages(TTextImages* Images);

    // Drawing is limited to R until PopClip, within any clip set before.
    void PushClip(const TRect& R);
    void PopClip();

    // The logical point that lands on the device's top-left corner, so a
    // small image can stand for a part of a larger picture.
    void SetOrigin(int32_t X, int32_t Y);

    // Device pixels per logical pixel of the target.
    double GetDevicePixelRatio() const;

private:
    QPainter* Painter();
    // The rectangles that are not empty, in the device's pixels.
    std::vector<QRect> DeviceRects(const std::vector<TRect>& Rects) const;

    // Size of a text's box and its baseline, in logical pixels.
    struct TTextBox {
        int Width;
        int Height;
        double Ascent;
    };
    TTextBox MeasureText(const QString& Text);
    // The text's image from FTextImages, made now if it is missing; null
    // when the target is no canvas of pixels or no images are set.
    const TTextImages::TEntry* TextImage(const std::string& Text);
    // The box of a text at (X, Y) after rotation, in the painter's coordinates.
    QRect BoxRect(int X, int Y, const TTextBox& Box) const;
    void DrawText(QPainter& P, int X, int Y, const QString& Text, const TTextBox& Box);

    QImage* FImage = nullptr;
    std::unique_ptr<QPainter> FOwnPainter;
    QPainter* FPainter = nullptr;
    int32_t FOriginX = 0;
    int32_t FOriginY = 0;
    TTextImages* FTextImages = nullptr;

    // Built again only when the name, the size or the device changes. The
    // metrics come from the font at device resolution, where the glyphs are
    // rasterised, so that the box holds them on any device.
    QFont FQFont;
    std::optional<QFontMetrics> FMetrics;
    std::string FMetricsName;
    int32_t FMetricsSize = 0;
    double FMetricsRatio = 0;
};
