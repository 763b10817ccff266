// SPDX-License-Identifier: MIT
#include "StyleImages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLatin1StringView>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>
#include <QSysInfo>

#include <cstddef>
#include <cstdint>

#include <png.h>

namespace {

constexpr QLatin1StringView kGroupBoxFrame{
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"};

// A number as QPixmap writes it into its cache keys: byte by byte from the
// lowest, each byte's low digit first.
template <typename T> QString KeyDigits(T Value) {
    constexpr char Digits[] = "0123456789abcdef";
    QString Text;
    for (size_t I = 0; I < sizeof(T); ++I) {
        const auto Byte = static_cast<uint8_t>(Value >> (8 * I));
        Text += QLatin1Char(Digits[Byte & 0xf]);
        Text += QLatin1Char(Digits[Byte >> 4]);
    }
    return Text;
}

// The key under which QPixmap caches what it reads from a file, for a
// pixmap of the plain kind.
QString PixmapCacheKey(const QFileInfo& File) {
    constexpr uint32_t kPlainPixmap = 0;
    return QStringLiteral("qt_pixmap") + File.absoluteFilePath() +
           KeyDigits(static_cast<uint32_t>(File.lastModified().toSecsSinceEpoch())) +
           KeyDigits(static_cast<uint64_t>(File.size())) + KeyDigits(kPlainPixmap);
}

// A PNG file as Qt's own reader reads it, by the library that reader uses:
// the reader itself, though asked for PNG, first reads every image
// plugin's description.
QImage ReadPng(const QString& Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    const QByteArray Bytes = File.readAll();
    png_image Png{};
    Png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&Png, Bytes.constData(), size_t(Bytes.size())) == 0)
        return {};
    // The bytes of Format_ARGB32 in memory.
    Png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage Image(int(Png.width), int(Png.height), QImage::Format_ARGB32);
    if (Image.isNull() ||
        png_image_finish_read(&Png, nullptr, Image.bits(), Image.bytesPerLine(), nullptr) == 0) {
        png_image_free(&Png);
        return {};
    }
    return Image;
}

} // namespace

QPixmap ReadGroupBoxFrameAhead() {
    const QFileInfo File(kGroupBoxFrame);
    const QString Key = PixmapCacheKey(File);
    QPixmap Frame;
    if (QPixmapCache::find(Key, &Frame))
        return Frame;
    Frame = QPixmap::fromImage(ReadPng(kGroupBoxFrame));
    if (!Frame.isNull())
        QPixmapCache::insert(Key, Frame);
    return Frame;
}
