// SPDX-License-Identifier: MIT
// The chart on paper, printed to PDF files through the printer and read back
// with poppler-utils: pages, page size, scale, the header, page numbers.
#include "ChartPrint.h"

#include "ChartGeometry.h"
#include "ChartHeader.h"
#include "Dtools1.h"
#include "PdfTools.h"
#include "StartValues.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int32_t kWindowRanges = int32_t(kStartRanges.size());
// A chart pixel is 1/96 inch at the chart's own size.
constexpr double kPointsPerPixel = 72.0 / 96.0;

QString PageNumber(int Page, int Pages) {
    return QStringLiteral("Seite %1 von %2").arg(Page).arg(Pages);
}

// The printed words, page by page.
std::vector<std::vector<TPdfWord>> ByPage(const std::vector<TPdfWord>& Words, int Pages) {
    std::vector<std::vector<TPdfWord>> Result{size_t(Pages)};
    for (const TPdfWord& W : Words)
        Result.at(size_t(W.Page - 1)).push_back(W);
    return Result;
}

QString TextOf(const std::vector<TPdfWord>& Words) {
    QStringList Texts;
    for (const TPdfWord& W : Words)
        Texts << W.Text;
    return Texts.join(' ');
}

bool IsLabel(const TPdfWord& W) {
    static const QRegularExpression Label(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    return Label.match(W.Text).hasMatch();
}

// The cylinder labels stand upright, turned upwards.
bool Upright(const TPdfWord& W) {
    return W.Box.height() > W.Box.width();
}

// The labels of the sphere groups, top to bottom, as the chart has them.
QStringList SphereLabels(const TCylinderwirkung& M) {
    QStringList Labels;
    for (int64_t J = 3; J < M.GetRowCount(); J += 4)
        Labels << QString::fromStdString(TwoDecimalText(M.GetRowSph(J)));
    return Labels;
}

const TPdfWord* Find(const std::vector<TPdfWord>& Words, const QString& Text) {
    const auto Found = std::ranges::find(Words, Text, &TPdfWord::Text);
    return Found == Words.end() ? nullptr : &*Found;
}

class ChartPrintTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    // Prints Model to a PDF file on paper of Size; the file's name.
    QString Print(
        const TCylinderwirkung& Model, QPageSize::PageSizeId Size,
        QPageLayout::Orientation Orientation = QPageLayout::Portrait,
        const std::function<void(QPrinter&)>& Setup = [](QPrinter&) {}) {
        const QString File = Folder.filePath(QStringLiteral("print%1.pdf").arg(++Printed));
        QPrinter Printer(QPrinter::HighResolution);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(File);
        Printer.setPageSize(QPageSize(Size));
        Printer.setPageOrientation(Orientation);
        Setup(Printer);
        PaintRect = Printer.pageRect(QPrinter::Point);
        EXPECT_TRUE(PrintChartPages(Model, TChartHeader(Model, kWindowRanges), Printer));
        return File;
    }

    QTemporaryDir Folder;
    int Printed = 0;
    // Where the last print could paint on its pages, in points.
    QRectF PaintRect;
};

// The start chart fits an A4 page at its own size, below its header.
TEST_F(ChartPrintTest, TheStartChartPrintsOnOneA4PageAtItsOwnSize) {
    TCylinderwirkung M;
    SetStartValues(M);
    const QString File = Print(M, QPageSize::A4);
    EXPECT_EQ(PdfInfoValue(File, "Pages"), "1");
    EXPECT_EQ(PdfInfoValue(File, "Page size"), "595 x 842 pts (A4)");
    EXPECT_EQ(PdfInfoValue(File, "Title"), QString::fromUtf8(kChartDocumentTitle));
    EXPECT_EQ(PdfInfoValue(File, "Creator"), "Zylinderwirkung");

    const QString Text = PdfText(File);
    for (const std::string& Line : TChartHeader(M, kWindowRanges).GetTexts())
        EXPECT_TRUE(Text.contains(QString::fromStdString(Line))) << Line;
    EXPECT_TRUE(Text.contains(PageNumber(1, 1)));

    const std::vector<TPdfWord> Words = PdfWords(File);
    const TPdfWord* Six = Find(Words, "6.00");
    const TPdfWord* Five = Find(Words, "5.00");
    const TPdfWord* Heading = Find(Words, "Preisdefinition");
    ASSERT_TRUE(Six && Five && Heading);
    EXPECT_NEAR(Five->Box.top() - Six->Box.top(), ChartGeometry::kGroupPitch * kPointsPerPixel,
                0.01);
    EXPECT_LT(Heading->Box.bottom(), Six->Box.top());
}

struct TPaperCase {
    const char* Name;
    QPageSize::PageSizeId Size;
    QPageLayout::Orientation Orientation;
    const char* PageSize; // as pdfinfo names it
};

class LargestChartPrintTest : public ChartPrintTest,
                              public ::testing::WithParamInterface<TPaperCase> {};

// Wider than the page, the chart is scaled to its width and split between
// sphere groups; every page has the cylinder labels and its number, the
// first the header.
TEST_P(LargestChartPrintTest, FitsThePageWidthAndSplitsBetweenGroups) {
    const TPaperCase& C = GetParam();
    TCylinderwirkung M;
    SetMaxValues(M);
    const QString File = Print(M, C.Size, C.Orientation);
    EXPECT_EQ(PdfInfoValue(File, "Page size"), C.PageSize);
    const int Pages = PdfInfoValue(File, "Pages").toInt();
    ASSERT_GT(Pages, 1);

    const double Scale = PaintRect.width() / (M.GetChartWidth() * kPointsPerPixel);
    ASSERT_LT(Scale, 1);
    const double SphereMargin = PaintRect.left() + ChartGeometry::kLeftMargin * Scale * kPointsPerPixel;
    const std::vector<std::vector<TPdfWord>> Printed = ByPage(PdfWords(File), Pages);
    QStringList SphereLabelsPrinted;
    QStringList FirstCylinderLabels;
    for (int P = 1; P <= Pages; ++P) {
        SCOPED_TRACE(P);
        const std::vector<TPdfWord>& Words = Printed[size_t(P - 1)];
        const QString Text = TextOf(Words);
        EXPECT_TRUE(Text.contains(PageNumber(P, Pages)));
        EXPECT_EQ(Text.contains("Preisdefinition Zylinder: Plus-Cylinder"), P == 1);
        QStringList CylinderLabels;
        std::vector<TPdfWord> Spheres;
        for (const TPdfWord& W : Words) {
            EXPECT_LE(W.Box.right(), PaintRect.right() + 0.5) << W.Text.toStdString();
            if (IsLabel(W) && Upright(W))
                CylinderLabels << W.Text;
            else if (IsLabel(W) && W.Box.right() < SphereMargin)
                Spheres.push_back(W);
        }
        std::ranges::sort(Spheres, {}, [](const TPdfWord& W) { return W.Box.top(); });
        for (size_t K = 0; K < Spheres.size(); ++K) {
            SphereLabelsPrinted << Spheres[K].Text;
            if (K > 0) {
                EXPECT_NEAR(Spheres[K].Box.top() - Spheres[K - 1].Box.top(),
                            ChartGeometry::kGroupPitch * Scale * kPointsPerPixel, 0.01);
            }
        }
        CylinderLabels.sort();
        if (P == 1)
            FirstCylinderLabels = CylinderLabels;
        EXPECT_EQ(CylinderLabels, FirstCylinderLabels);
    }
    EXPECT_TRUE(FirstCylinderLabels.contains("0.00") && FirstCylinderLabels.contains("20.00"))
        << FirstCylinderLabels.join(' ').toStdString();
    // Each group once, in order: no page ends inside one.
    EXPECT_EQ(SphereLabelsPrinted, SphereLabels(M));
}

INSTANTIATE_TEST_SUITE_P(
    Paper, LargestChartPrintTest,
    ::testing::Values(TPaperCase{"A4", QPageSize::A4, QPageLayout::Portrait, "595 x 842 pts (A4)"},
                      TPaperCase{"A4Landscape", QPageSize::A4, QPageLayout::Landscape,
                                 "842 x 595 pts (A4)"},
                      TPaperCase{"Letter", QPageSize::Letter, QPageLayout::Portrait,
                                 "612 x 792 pts (letter)"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The pages the dialog chose, numbered as in the whole print.
TEST_F(ChartPrintTest, PrintsOnlyThePagesChosen) {
    TCylinderwirkung M;
    SetMaxValues(M);
    const int Pages = PdfInfoValue(Print(M, QPageSize::A4), "Pages").toInt();
    ASSERT_GT(Pages, 3);
    const QString File = Print(M, QPageSize::A4, QPageLayout::Portrait, [](QPrinter& Printer) {
        Printer.setPrintRange(QPrinter::PageRange);
        QPageRanges Ranges;
        Ranges.addRange(2, 3);
        Printer.setPageRanges(Ranges);
    });
    EXPECT_EQ(PdfInfoValue(File, "Pages"), "2");
    const QString Text = PdfText(File);
    EXPECT_TRUE(Text.contains(PageNumber(2, Pages)));
    EXPECT_TRUE(Text.contains(PageNumber(3, Pages)));
    EXPECT_FALSE(Text.contains("Preisdefinition"));
}

} // namespace
