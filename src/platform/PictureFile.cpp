// SPDX-License-Identifier: MIT
#include "PictureFile.h"

#include "Canvas.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace {

std::optional<QString> WritePng(QSaveFile& File, int32_t Width, int32_t Height,
                                const TPicturePainter& Paint) {
    QImageWriter Writer(&File, "png");
    if (!Writer.write(PaintPicture(Width, Height, Paint)))
        return Writer.errorString();
    return std::nullopt;
}

std::optional<QString> WritePdf(QSaveFile& File, int32_t Width, int32_t Height,
                                const TPicturePainter& Paint) {
    QPdfWriter Pdf(&File);
    Pdf.setCreator(QStringLiteral("Zylinderwirkung"));
    // At 72 dots per inch a pixel of the picture is a point of the page.
    Pdf.setResolution(72);
    Pdf.setPageLayout(QPageLayout(
        QPageSize(QSizeF(Width, Height), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF()));
    QPainter Painter;
    if (!Painter.begin(&Pdf))
        return File.errorString();
    Painter.fillRect(QRect(0, 0, Width, Height), Qt::white);
    {
        TCanvas Canvas(Painter);
        Paint(Canvas);
    }
    if (!Painter.end())
        return File.errorString();
    return std::nullopt;
}

} // namespace

const TPictureFormatInfo& FormatInfo(TPictureFormat Format) {
    return *std::ranges::find(kPictureFormats, Format, &TPictureFormatInfo::Format);
}

QString NameFilter(TPictureFormat Format) {
    const TPictureFormatInfo& Info = FormatInfo(Format);
    return QStringLiteral("%1 (*.%2)")
        .arg(QString::fromUtf8(Info.Name), QString::fromLatin1(Info.Suffix));
}

QStringList NameFilters() {
    QStringList Filters;
    for (const TPictureFormatInfo& Info : kPictureFormats)
        Filters << NameFilter(Info.Format);
    return Filters;
}

std::optional<TPictureFormat> FormatOfNameFilter(const QString& Filter) {
    for (const TPictureFormatInfo& Info : kPictureFormats)
        if (NameFilter(Info.Format) == Filter)
            return Info.Format;
    return std::nullopt;
}

std::optional<TPictureFormat> FormatOfFileName(const QString& FileName) {
    const QString Suffix = QFileInfo(FileName).suffix();
    for (const TPictureFormatInfo& Info : kPictureFormats)
        if (Suffix.compare(QLatin1String(Info.Suffix), Qt::CaseInsensitive) == 0)
            return Info.Format;
    return std::nullopt;
}

QImage PaintPicture(int32_t Width, int32_t Height, const TPicturePainter& Paint) {
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::white);
    {
        TCanvas Canvas(Image);
        Paint(Canvas);
    }
    return Image;
}

std::optional<QString> WritePicture(const QString& FileName, TPictureFormat Format, int32_t Width,
                                    int32_t Height, const TPicturePainter& Paint) {
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return File.errorString();
    const std::optional<QString> Failure = Format == TPictureFormat::Pdf
                                               ? WritePdf(File, Width, Height, Paint)
                                               : WritePng(File, Width, Height, Paint);
    if (Failure)
        return Failure; // the unfinished file goes with File
    if (!File.commit())
        return File.errorString();
    return std::nullopt;
}
