// SPDX-License-Identifier: MIT
#pragma once

// A whole picture, painted by someone else onto a canvas, as an image in
// memory or written to a file in one of the formats below.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>

class QImage;
class TCanvas;

// What a PDF the program writes names as its title and its maker.
inline constexpr char kDocumentTitle[] = "Diagramm der Lieferbereiche";
inline constexpr char kDocumentCreator[] = "Zylinderwirkung";

using TPicturePainter = std::function<void(TCanvas& Canvas)>;

enum class TPictureFormat { Png, Pdf };

// A file format: its file endings (lower case, without the dot; the first
// is the one a save adds), the name a file dialog shows for it, and whether
// a saved chart holds its header above the chart.
struct TPictureFormatInfo {
    TPictureFormat Format;
    std::span<const char* const> Endings;
    const char* Name;
    bool Header;

    const char* Ending() const { return Endings.front(); }
};

inline constexpr const char* kPngEndings[] = {"png"};
inline constexpr const char* kPdfEndings[] = {"pdf"};
// A row for each format, the first the one offered first; each has its case
// where PictureFile.cpp encodes a picture.
inline constexpr auto kPictureFormats = std::to_array<TPictureFormatInfo>({
    {TPictureFormat::Png, kPngEndings, "PNG-Bild", false},
    {TPictureFormat::Pdf, kPdfEndings, "PDF-Dokument", true},
});

const TPictureFormatInfo& FormatInfo(TPictureFormat Format);
// "PNG-Bild (*.png)", a pattern for each ending
QString NameFilter(TPictureFormat Format);
// Every format's name filter, in the table's order.
QStringList NameFilters();
// The format whose name filter this is, or whose ending a file name has
// (in any case); none for another.
std::optional<TPictureFormat> FormatOfNameFilter(const QString& Filter);
std::optional<TPictureFormat> FormatOfFileName(const QString& FileName);
// Every ending of every format, in the table's order, as a German list:
// ".png oder .pdf".
QString EndingsText();

// Width x Height logical pixels, white before Paint draws from (0, 0).
QImage PaintPicture(int32_t Width, int32_t Height, const TPicturePainter& Paint);

// The picture as the bytes of a file in Format: an image of PaintPicture's
// pixels, such as a PNG, or a PDF of one page, one point per pixel, with
// shapes and text as drawn. Nothing when encoding fails, or when Stop is
// asked for meanwhile.
std::optional<QByteArray> EncodePicture(TPictureFormat Format, int32_t Width, int32_t Height,
                                        const TPicturePainter& Paint, std::stop_token Stop = {});

// The system calls a file's contents go through; a test puts in its own to
// fail where a real disk would.
struct TFileCalls {
    std::function<ssize_t(int Fd, const void* Data, size_t Size)> Write;
    std::function<int(int Fd)> Sync;
    static TFileCalls System();
};

// The file a write to FileName replaces or creates: the one the system opens
// for that name, every symbolic link followed from the real folder it is in.
// Where the name leads nowhere, FileName made absolute.
QString WrittenFileName(const QString& FileName);

// Makes Bytes the contents of WrittenFileName(FileName); every link stays.
// They are written to a new file in the same folder, every write's count
// checked, synced to the disk, and only then put in place of the old file, so
// that a failure at any point leaves it as it was. A folder, a pipe, a device
// or a socket under the name is never replaced. Hidden files that earlier
// writes of the file left when they were killed are removed. Returns the
// reason of a failure, in German.
std::optional<QString> WriteFileWhole(const QString& FileName, QByteArrayView Bytes,
                                      const TFileCalls& Calls = TFileCalls::System());

// EncodePicture, then WriteFileWhole; a stop asked for while encoding leaves
// the file as it was, and counts as a failure.
std::optional<QString> WritePicture(const QString& FileName, TPictureFormat Format, int32_t Width,
                                    int32_t Height, const TPicturePainter& Paint,
                                    std::stop_token Stop = {});
