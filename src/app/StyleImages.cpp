// SPDX-License-Identifier: MIT
#include "StyleImages.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QLatin1StringView>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>

#include <cstddef>
#include <cstdint>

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

} // namespace

QPixmap ReadGroupBoxFrameAhead() {
    const QFileInfo File(kGroupBoxFrame);
    const QString Key = PixmapCacheKey(File);
    QPixmap Frame;
    if (QPixmapCache::find(Key, &Frame))
        return Frame;
    QImageReader Reader(kGroupBoxFrame, "png");
    // The format is known: no plugin needs to be asked.
    Reader.setAutoDetectImageFormat(false);
    Frame = QPixmap::fromImage(Reader.read());
    if (!Frame.isNull())
        QPixmapCache::insert(Key, Frame);
    return Frame;
}
