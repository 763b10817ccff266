// SPDX-License-Identifier: MIT
// Whole pictures written to files: the formats' table, PNG pixels, a PDF of
// shapes and real text, and a write that fails.
#include "PictureFile.h"

#include "Canvas.h"
#include "Pixels.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

// Two coloured rectangles and a label, as the chart draws them.
void PaintSample(TCanvas& Canvas) {
    Canvas.FillRects({{10, 10, 60, 40}, {100, 120, 290, 190}}, clRed);
    Canvas.Font.Name = "Liberation Sans";
    Canvas.TextOut(20, 60, "12.75");
}

QString RunTool(const char* Name, const QStringList& Arguments) {
    const QString Program = QStandardPaths::findExecutable(Name);
    EXPECT_FALSE(Program.isEmpty()) << Name << " (poppler-utils) is needed";
    QProcess Process;
    Process.start(Program, Arguments);
    EXPECT_TRUE(Process.waitForFinished(10000)) << Name;
    EXPECT_EQ(Process.exitCode(), 0) << Name;
    return QString::fromUtf8(Process.readAllStandardOutput());
}

QByteArray Contents(const QString& FileName) {
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    QStringList Entries() const {
        return QDir(Folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }

    QTemporaryDir Folder;
};

TEST(PictureFormats, FilterEndingAndFormatNameEachOther) {
    EXPECT_EQ(NameFilters(), QStringList({"PNG-Bild (*.png)", "PDF-Dokument (*.pdf)"}));
    for (const TPictureFormatInfo& Info : kPictureFormats) {
        EXPECT_EQ(FormatOfNameFilter(NameFilter(Info.Format)), Info.Format);
        EXPECT_EQ(FormatOfFileName(QStringLiteral("a.b/Chart.") + Info.Suffix), Info.Format);
        EXPECT_EQ(FormatOfFileName(QStringLiteral("Chart.") + QString(Info.Suffix).toUpper()),
                  Info.Format);
    }
    for (const char* Other : {"Chart", "Chart.jpg", "Chart.png.jpg", "png", ".pdf.txt"})
        EXPECT_EQ(FormatOfFileName(Other), std::nullopt) << Other;
    EXPECT_EQ(FormatOfNameFilter("JPEG-Bild (*.jpg)"), std::nullopt);
}

TEST_F(PictureFileTest, PngHoldsThePaintedPixels) {
    const QString Name = Folder.filePath("sample.png");
    ASSERT_EQ(WritePicture(Name, TPictureFormat::Png, kWidth, kHeight, PaintSample), std::nullopt);
    const QImage Written(Name);
    const QImage Painted = PaintPicture(kWidth, kHeight, PaintSample);
    ASSERT_EQ(Painted.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(PixelAt(Painted, 0, 0), clWhite);
    EXPECT_EQ(PixelAt(Painted, 10, 10), clRed);
    EXPECT_EQ(Written.convertToFormat(QImage::Format_RGB32), Painted);
}

TEST_F(PictureFileTest, PdfIsOnePageOfOnePointPerPixelWithShapesAndText) {
    const QString Name = Folder.filePath("sample.pdf");
    ASSERT_EQ(WritePicture(Name, TPictureFormat::Pdf, kWidth, kHeight, PaintSample), std::nullopt);
    const QString Info = RunTool("pdfinfo", {Name});
    EXPECT_TRUE(
        Info.contains(QRegularExpression("^Pages: +1$", QRegularExpression::MultilineOption)))
        << Info.toStdString();
    EXPECT_TRUE(Info.contains(QRegularExpression("Page size: +300 x 200 pts")))
        << Info.toStdString();
    const QStringList Images =
        RunTool("pdfimages", {"-list", Name}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(Images.size(), 2) << "only the list's heading: " << Images.join('\n').toStdString();
    EXPECT_TRUE(RunTool("pdftotext", {Name, "-"}).contains("12.75"));
}

TEST_F(PictureFileTest, ReplacesAnOldFileWhole) {
    const QString Name = Folder.filePath("sample.png");
    {
        QFile Old(Name);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write(QByteArray(100000, 'x'));
    }
    ASSERT_EQ(WritePicture(Name, TPictureFormat::Png, kWidth, kHeight, PaintSample), std::nullopt);
    EXPECT_EQ(QImage(Name).convertToFormat(QImage::Format_RGB32),
              PaintPicture(kWidth, kHeight, PaintSample));
    EXPECT_EQ(Entries(), QStringList{"sample.png"});
}

TEST_F(PictureFileTest, AFailedWriteSaysWhyAndLeavesEverythingAsItWas) {
    // Not a folder, so nothing can be written below it, not even by root.
    const QString NotAFolder = Folder.filePath("Diagramme");
    {
        QFile F(NotAFolder);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("kept");
    }
    for (const TPictureFormatInfo& Info : kPictureFormats) {
        const std::optional<QString> Failure = WritePicture(
            NotAFolder + "/chart." + Info.Suffix, Info.Format, kWidth, kHeight, PaintSample);
        ASSERT_TRUE(Failure.has_value()) << Info.Suffix;
        EXPECT_FALSE(Failure->isEmpty()) << Info.Suffix;
    }
    EXPECT_EQ(Contents(NotAFolder), "kept");
    EXPECT_EQ(Entries(), QStringList{"Diagramme"});
}

} // namespace
