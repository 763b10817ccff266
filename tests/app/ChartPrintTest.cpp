// SPDX-License-Identifier: MIT
// The chart on paper, printed to PDF files through the printer and read back
// with poppler-utils: pages, page size, scale, the header, page numbers.
#include "ChartPrint.h"

#include "ChartGeometry.h"
#include "ChartHeader.h"
#include "Dtools1.h"
#include "FullDisk.h"
#include "PdfTools.h"
#include "PictureFile.h"
#include "Printing.h"
#include "StartValues.h"
#include "StopWatch.h"
#include "Texts.h"
#include "WindowFixture.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace {

QByteArray Contents(const QString& FileName) {
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

void Put(const QString& FileName, const QByteArray& Bytes) {
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    ASSERT_EQ(File.write(Bytes), Bytes.size());
}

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
        TPrinter Paper;
        QPrinter& Printer = Paper.Printer();
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(File);
        Printer.setPageSize(QPageSize(Size));
        Printer.setPageOrientation(Orientation);
        Setup(Printer);
        PaintRect = Printer.pageRect(QPrinter::Point);
        EXPECT_TRUE(PrintChartPages(Model, TChartHeader(Model), Paper));
        return File;
    }

    QTemporaryDir Folder;
    int Printed = 0;
    // Where the last print could paint on its pages, in points.
    QRectF PaintRect;
};

// A chart of the start values' columns and eight sphere groups fits an A4
// page at its own size, below its header, with room for its number.
TEST_F(ChartPrintTest, AChartThatFitsPrintsOnOneA4PageAtItsOwnSize) {
    SKIP_WITHOUT_PDF_TOOLS();
    TCylinderwirkung M;
    SetStartValues(M);
    SetRange(M, 2, {3, 4, 0, 2, 100, 100});
    SetRange(M, 3, {3, 4, 0, 2, 0, 100});
    M.CalcExtents();
    ASSERT_EQ(M.GetSphGroupCount(), 8);
    const QString File = Print(M, QPageSize::A4);
    ASSERT_LE((TChartHeader(M).GetHeight() + M.GetChartHeight()) * kPointsPerPixel,
              PaintRect.height() * 0.9)
        << "the chart fits the page";
    EXPECT_EQ(PdfInfoValue(File, "Pages"), "1");
    EXPECT_EQ(PdfInfoValue(File, "Page size"), "595 x 842 pts (A4)");
    EXPECT_EQ(PdfInfoValue(File, "Title"), "Diagramm der Lieferbereiche");
    EXPECT_EQ(PdfInfoValue(File, "Creator"), "Zylinderwirkung");

    const QString Text = PdfText(File);
    for (const std::string& Line : TChartHeader(M).GetTexts())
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

// Wider than the page, the chart is scaled no further than its labels stay
// readable, at 7 points, and split between cylinder groups across (where it
// is wider still) and sphere groups down; every page has the labels of its columns and rows and
// its number, the first the header.
TEST_P(LargestChartPrintTest, KeepsItsLabelsReadableAndSplitsBetweenGroups) {
    SKIP_WITHOUT_PDF_TOOLS();
    const TPaperCase& C = GetParam();
    TCylinderwirkung M;
    SetMaxValues(M);
    const QString File = Print(M, C.Size, C.Orientation);
    EXPECT_EQ(PdfInfoValue(File, "Page size"), C.PageSize);
    const int Pages = PdfInfoValue(File, "Pages").toInt();
    ASSERT_GT(Pages, 1);

    // Labels of 8 points, printed at 7 at the least; split across where even
    // that is wider than the page.
    const double Width = M.GetChartWidth() * kPointsPerPixel;
    const double Scale = std::clamp(PaintRect.width() / Width, 7.0 / 8, 1.0);
    const bool SplitAcross = Width * Scale > PaintRect.width();
    const double SphereMargin =
        PaintRect.left() + ChartGeometry::kLeftMargin * Scale * kPointsPerPixel;
    const std::vector<std::vector<TPdfWord>> Printed = ByPage(PdfWords(File), Pages);
    QStringList SphereLabelsPrinted;   // beside the first columns
    QStringList CylinderLabelsPrinted; // above the first sphere groups
    bool FirstRows = true;
    double Lowest = 100;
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
            if (IsLabel(W) && Upright(W)) {
                CylinderLabels << W.Text;
                Lowest = std::min(Lowest, W.Box.width());
            } else if (IsLabel(W) && W.Box.right() < SphereMargin) {
                Spheres.push_back(W);
                Lowest = std::min(Lowest, W.Box.height());
            }
        }
        EXPECT_FALSE(CylinderLabels.isEmpty());
        EXPECT_FALSE(Spheres.empty());
        std::ranges::sort(Spheres, {}, [](const TPdfWord& W) { return W.Box.top(); });
        const bool FirstColumns = CylinderLabels.contains("0.00");
        for (size_t K = 0; K < Spheres.size(); ++K) {
            if (FirstColumns)
                SphereLabelsPrinted << Spheres[K].Text;
            if (K > 0) {
                EXPECT_NEAR(Spheres[K].Box.top() - Spheres[K - 1].Box.top(),
                            ChartGeometry::kGroupPitch * Scale * kPointsPerPixel, 0.01);
            }
        }
        if (P == 1) {
            EXPECT_NE(
                CylinderLabels.contains(QString::fromStdString(TwoDecimalText(M.GetMaxCylWhole()))),
                SplitAcross)
                << "split across";
        }
        // The pages of the first sphere groups, until the first columns again.
        FirstRows = FirstRows && (P == 1 || !FirstColumns);
        if (FirstRows)
            CylinderLabelsPrinted << CylinderLabels;
    }
    // The labels' text is as tall as 7 points of it at the least.
    EXPECT_GE(Lowest, 7 * 0.9);
    // Each whole cylinder once across, each sphere group once down.
    QStringList Cylinders;
    for (int32_t Cyl = 0; Cyl <= M.GetMaxCylWhole(); ++Cyl)
        Cylinders << QString::fromStdString(TwoDecimalText(Cyl));
    CylinderLabelsPrinted.sort();
    Cylinders.sort();
    EXPECT_EQ(CylinderLabelsPrinted, Cylinders);
    EXPECT_EQ(SphereLabelsPrinted, SphereLabels(M));
}

INSTANTIATE_TEST_SUITE_P(
    Paper, LargestChartPrintTest,
    ::testing::Values(
        TPaperCase{"A4", QPageSize::A4, QPageLayout::Portrait, "595 x 842 pts (A4)"},
        TPaperCase{"A4Landscape", QPageSize::A4, QPageLayout::Landscape, "842 x 595 pts (A4)"},
        TPaperCase{"Letter", QPageSize::Letter, QPageLayout::Portrait, "612 x 792 pts (letter)"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The pages the dialog chose, numbered as in the whole print.
TEST_F(ChartPrintTest, PrintsOnlyThePagesChosen) {
    SKIP_WITHOUT_PDF_TOOLS();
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

class ChartPrintWindowTest : public TWindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        TWindowFixture::SetUp();
    }

    // The window waits for its print jobs, which write into the folder.
    void TearDown() override { Form.reset(); }

    // Ctrl+P in the focused control; the print dialog it opens.
    QPrintDialog* OpenPrintDialog() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        for (QPrintDialog* Dialog : Form->findChildren<QPrintDialog*>())
            if (Dialog->isVisible())
                return Dialog;
        return nullptr;
    }

    // Chooses printing into File, as a user types it, and the Print button.
    static void PrintTo(QPrintDialog& Dialog, const QString& File) {
        auto* Name = Dialog.findChild<QLineEdit*>("filename");
        ASSERT_NE(Name, nullptr);
        Name->setText(File);
        Dialog.accept();
    }

    // Once the job has begun and written File: until it is done.
    bool PrintedTo(const QString& File, int Timeout = 5000) {
        return QTest::qWaitFor(
            [this, &File] {
                return QFile::exists(File) && Form->findChildren<QThread*>().isEmpty();
            },
            Timeout);
    }

    // The message the window shows, once it does; none after a while.
    QMessageBox* ShownMessage() const {
        QMessageBox* Message = nullptr;
        static_cast<void>(QTest::qWaitFor([this, &Message] {
            for (QMessageBox* Box : Form->findChildren<QMessageBox*>())
                if (Box->isVisible())
                    Message = Box;
            return Message != nullptr;
        }));
        return Message;
    }

    QTemporaryDir Folder;
};

// From a field, whose text stays; the print shows the window's values.
TEST_F(ChartPrintWindowTest, CtrlPOpensThePrintDialogAndPrintsWhatTheWindowShows) {
    SKIP_WITHOUT_PDF_TOOLS();
    Type("EdSphBisLb1", "9");
    QPrintDialog* Dialog = OpenPrintDialog();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_TRUE(Dialog->isModal());
    EXPECT_EQ(Dialog->windowTitle(), QString::fromUtf8(kPrintChartTitle));
    EXPECT_EQ(Form->findChild<QLineEdit*>("EdSphBisLb1")->text(), "9");
    const QString File = Folder.filePath("chart.pdf");
    PrintTo(*Dialog, File);
    ASSERT_TRUE(PrintedTo(File));
    EXPECT_EQ(Form->findChildren<QPrintDialog*>().size(), 0) << "the dialog is gone";
    const QString Text = PdfText(File);
    EXPECT_TRUE(Text.contains("Lieferbereich 1 (ein): Sph von +2.00 (Zyl-Wirk 100 %) bis +9.00"))
        << Text.toStdString();
    const int Pages = PdfInfoValue(File, "Pages").toInt();
    EXPECT_TRUE(Text.contains(PageNumber(Pages, Pages)));
}

TEST_F(ChartPrintWindowTest, ACancelledDialogPrintsNothing) {
    QPrintDialog* Dialog = OpenPrintDialog();
    ASSERT_NE(Dialog, nullptr);
    Dialog->findChild<QLineEdit*>("filename")->setText(Folder.filePath("chart.pdf"));
    Dialog->reject();
    QTest::qWait(100);
    EXPECT_TRUE(Form->findChildren<QThread*>().isEmpty());
    EXPECT_TRUE(QDir(Folder.path()).isEmpty());
}

// The dialog goes with the window, before the printer it sets up.
TEST_F(ChartPrintWindowTest, ClosingTheWindowWithTheDialogOpenLeavesNoDialog) {
    ASSERT_NE(OpenPrintDialog(), nullptr);
    Form.reset();
    QTest::qWait(50);
    const QWidgetList Windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::ranges::none_of(
        Windows, [](QWidget* W) { return qobject_cast<QPrintDialog*>(W) != nullptr; }));
}

// A print into a file is painted in memory and then written whole, on the
// pages the printer was set up with, so that it holds what the printer
// itself writes; an old file's permissions stay, and nothing else is left.
TEST_F(ChartPrintWindowTest, APrintIntoAFileHasThePrintersPagesAndReplacesTheFileWhole) {
    SKIP_WITHOUT_PDF_TOOLS();
    Type("EdSphVonLb1", "-30");
    const auto SetUp = [](QPrinter& Printer, const QString& File) {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(File);
        Printer.setPageSize(QPageSize(QPageSize::A5));
        Printer.setPageOrientation(QPageLayout::Landscape);
        Printer.setPrintRange(QPrinter::PageRange);
        Printer.setPageRanges(QPageRanges::fromString("2-3"));
    };
    const QString Direct = Folder.filePath("direct.pdf");
    TPrinter Paper;
    SetUp(Paper.Printer(), Direct);
    ASSERT_TRUE(PrintChartPages(Model(), TChartHeader(Model()), Paper));

    const QString File = Folder.filePath("chart.pdf");
    Put(File, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(File).constData(), 0640), 0);
    auto Printer = std::make_shared<TPrinter>();
    SetUp(Printer->Printer(), File);
    auto* Print = Form->findChild<TChartPrint*>();
    ASSERT_NE(Print, nullptr);
    Print->PrintOn(Printer);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form->findChildren<QThread*>().isEmpty(); }));

    for (const char* Key : {"Pages", "Page size", "Title", "Creator"})
        EXPECT_EQ(PdfInfoValue(File, Key), PdfInfoValue(Direct, Key)) << Key;
    EXPECT_EQ(PdfInfoValue(File, "Pages"), "2");
    EXPECT_EQ(PdfText(File), PdfText(Direct));
    struct stat Status {};
    ASSERT_EQ(::stat(QFile::encodeName(File).constData(), &Status), 0);
    EXPECT_EQ(Status.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList({"chart.pdf", "direct.pdf"}));
}

// Of two prints into one file, the newer is kept, though the older, of the
// largest chart, takes longer.
TEST_F(ChartPrintWindowTest, OfTwoPrintsIntoOneFileTheNewerIsKept) {
    SKIP_WITHOUT_PDF_TOOLS();
    const QString File = Folder.filePath("chart.pdf");
    const auto PrinterInto = [](const QString& Name) {
        auto Printer = std::make_shared<TPrinter>();
        Printer->Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer->Printer().setOutputFileName(Name);
        return Printer;
    };
    auto* Print = Form->findChild<TChartPrint*>();
    ASSERT_NE(Print, nullptr);
    Type("EdSphVonLb1", "-100");
    Type("EdCylBisLb1", "20");
    Type("EdSphBisLb2", "100");
    Print->PrintOn(PrinterInto(File));
    Type("EdSphVonLb1", "-3");
    Type("EdSphBisLb2", "2");
    Print->PrintOn(PrinterInto(File));
    const QString Newer = Folder.filePath("newer.pdf");
    TPrinter Direct;
    Direct.Printer().setOutputFormat(QPrinter::PdfFormat);
    Direct.Printer().setOutputFileName(Newer);
    ASSERT_TRUE(PrintChartPages(Model(), TChartHeader(Model(), nullptr, {}, TodayText()), Direct));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return Form->findChildren<QThread*>().isEmpty(); }, 30000));
    EXPECT_EQ(PdfInfoValue(File, "Pages"), PdfInfoValue(Newer, "Pages"));
    EXPECT_EQ(PdfText(File), PdfText(Newer));
}

// A print into a file that cannot be written says why, in the writer's
// words, and leaves everything as it was.
TEST_F(ChartPrintWindowTest, APrintIntoAFileThatCannotBeWrittenSaysWhyInGerman) {
    const QString NotAFolder = Folder.filePath("Diagramme");
    Put(NotAFolder, "kept");
    QPrintDialog* Dialog = OpenPrintDialog();
    ASSERT_NE(Dialog, nullptr);
    PrintTo(*Dialog, NotAFolder + "/chart.pdf");
    QMessageBox* Message = ShownMessage();
    ASSERT_NE(Message, nullptr);
    EXPECT_TRUE(Message->isModal());
    EXPECT_EQ(Message->windowTitle() + "|" + Message->text(),
              "Diagramm drucken|Das Diagramm konnte nicht in die Datei „" + NotAFolder +
                  "/chart.pdf“ gedruckt werden.");
    EXPECT_EQ(Message->informativeText(),
              "Im Ordner „" + NotAFolder +
                  "“ ließ sich keine neue Datei anlegen. Ein Teil des Pfades ist eine Datei, "
                  "kein Ordner.");
    Message->accept();
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"Diagramme"});
}

// A printer has no reason to give; the message says that nothing was printed.
TEST_F(ChartPrintWindowTest, APrinterThatWillNotStartSaysSoInGerman) {
    auto* Print = Form->findChild<TChartPrint*>();
    ASSERT_NE(Print, nullptr);
    // A printer of the system's that is not there.
    auto Printer = std::make_shared<TPrinter>();
    Printer->Printer().setOutputFormat(QPrinter::NativeFormat);
    Printer->Printer().setPrinterName("Fehlt");
    Print->PrintOn(Printer);
    QMessageBox* Message = ShownMessage();
    ASSERT_NE(Message, nullptr);
    EXPECT_EQ(Message->windowTitle() + "|" + Message->text() + "|" + Message->informativeText(),
              "Diagramm drucken|Das Diagramm konnte nicht gedruckt werden.|");
    Message->accept();
}

// On a real small file system that FullDisk.sh mounts, with an old PDF and a
// filler that takes the rest: the old file stays and the message names the
// full disk.
using ChartPrintOnAFullDisk = ChartPrintWindowTest;

TEST_F(ChartPrintOnAFullDisk, LeavesTheOldFileAndSaysTheDiskIsFull) {
    const std::optional<QDir> Full = FullDiskFolder();
    if (!Full)
        GTEST_SKIP() << "runs inside FullDisk.sh";
    const QString Name = QStringLiteral("old.") + FormatInfo(TPictureFormat::Pdf).Ending();
    ASSERT_TRUE(FillDisk(*Full, {Name}));
    const QString File = Full->filePath(Name);
    const QByteArray Old = Contents(File);
    ASSERT_EQ(Old, OldFileBytes());
    const QStringList Before =
        Full->entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    QPrintDialog* Dialog = OpenPrintDialog();
    ASSERT_NE(Dialog, nullptr);
    PrintTo(*Dialog, File);
    QMessageBox* Message = ShownMessage();
    ASSERT_NE(Message, nullptr);
    EXPECT_TRUE(Message->informativeText().contains("Der Datenträger ist voll."))
        << Message->informativeText().toStdString();
    Message->accept();
    EXPECT_EQ(Contents(File), Old);
    EXPECT_EQ(Full->entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), Before);
}

// Painting the pages of the largest chart takes a while; the window must go
// on handling events meanwhile. Prints the figures it measured.
TEST_F(ChartPrintWindowTest, TheLargestChartPrintsWhileTheWindowGoesOn) {
    SKIP_WITHOUT_PDF_TOOLS();
    Type("EdSphVonLb1", "-100");
    Type("EdCylBisLb1", "20");
    Type("EdSphBisLb2", "100");
    ASSERT_EQ(QSize(Model().GetChartWidth(), Model().GetChartHeight()),
              QSize(ChartGeometry::kMaxChartWidth, ChartGeometry::kMaxChartHeight));
    QPrintDialog* Dialog = OpenPrintDialog();
    ASSERT_NE(Dialog, nullptr);
    TStopWatch Watch;
    const QString File = Folder.filePath("largest.pdf");
    Watch.Start();
    PrintTo(*Dialog, File);
    ASSERT_TRUE(PrintedTo(File, 60000));
    const qint64 Worked = Watch.Worked();
    const qint64 LongestStop = Watch.LongestStop();
    std::cout << "largest chart printed to PDF (" << PdfInfoValue(File, "Pages").toStdString()
              << " pages) with " << Worked << " ms of CPU time, the window stopped for at most "
              << LongestStop << " ms of it\n";
    // Painted on the window's thread, the stop would last the whole job.
    EXPECT_LT(LongestStop * 2, Worked);
}

} // namespace
