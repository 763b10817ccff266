// SPDX-License-Identifier: MIT
#pragma once

// A whole picture, painted by someone else onto a canvas, as an image in
// memory or written to a file in one of the formats below.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QImage;
class TCanvas;

using TPicturePainter = std::function<void(TCanvas& Canvas)>;

enum class TPictureFormat { Png, Pdf };

// A file format: its file ending (lower case, without the dot) and the
// name a file dialog shows for it.
struct TPictureFormatInfo {
    TPictureFormat Format;
    const char* Suffix;
    const char* Name;
};

// The first is the one offered first.
inline constexpr std::array<TPictureFormatInfo, 2> kPictureFormats{{
    {TPictureFormat::Png, "png", "PNG-Bild"},
    {TPictureFormat::Pdf, "pdf", "PDF-Dokument"},
}};

const TPictureFormatInfo& FormatInfo(TPictureFormat Format);
// "PNG-Bild (*.png)"
QString NameFilter(TPictureFormat Format);
// Every format's name filter, in the table's order.
QStringList NameFilters();
// The format whose name filter this is, or whose ending a file name has
// (in any case); none for another.
std::optional<TPictureFormat> FormatOfNameFilter(const QString& Filter);
std::optional<TPictureFormat> FormatOfFileName(const QString& FileName);

// Width x Height logical pixels, white before Paint draws from (0, 0).
QImage PaintPicture(int32_t Width, int32_t Height, const TPicturePainter& Paint);

// Writes the picture to FileName: a PNG of PaintPicture's pixels, or a PDF of
// one page, one point per pixel, with shapes and text as drawn. A file of
// that name is replaced only once the new one is complete, so a failure
// leaves it as it was. Returns the reason of a failure.
std::optional<QString> WritePicture(const QString& FileName, TPictureFormat Format, int32_t Width,
                                    int32_t Height, const TPicturePainter& Paint);
