// SPDX-License-Identifier: MIT
#pragma once

// A whole picture, painted by someone else onto a canvas, as an image in
// memory or written to a PNG or PDF file.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QImage;
class TCanvas;

using TPicturePainter = std::function<void(TCanvas& Canvas)>;

enum class TPictureFormat { Png, Pdf };

// Width x Height logical pixels, white before Paint draws from (0, 0).
QImage PaintPicture(int32_t Width, int32_t Height, const TPicturePainter& Paint);

// Writes the picture to FileName: a PNG of PaintPicture's pixels, or a PDF of
// one page, one point per pixel, with shapes and text as drawn. A file of
// that name is replaced only once the new one is complete, so a failure
// leaves it as it was. Returns the reason of a failure.
std::optional<QString> WritePicture(const QString& FileName, TPictureFormat Format, int32_t Width,
                                    int32_t Height, const TPicturePainter& Paint);
