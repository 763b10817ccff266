// SPDX-License-Identifier: MIT
#include "ChartPrint.h"

#include "BackgroundJobs.h"
#include "Canvas.h"
#include "ChartComparison.h"
#include "ChartGeometry.h"
#include "ChartHeader.h"
#include "ChartPages.h"
#include "ChartPainter.h"
#include "PdfPages.h"
#include "PictureFile.h"
#include "Printing.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

using namespace ChartGeometry;

namespace {

// Runs a print from dialog to paper. Print gets a printer and opens its dialog; on acceptance
// PrintOn copies the model and a header made from it into a job, which calls PrintChartPages to
// lay the chart out once and paint the chosen pages through one QPainter. The printer is shared by
// pointer and passes from the dialog to the job. The result comes back in a shared flag, and false
// ends in the message box.
const QString kPrintTitle = QString::fromUtf8(kPrintChartTitle);
// The chart's logical pixels are those of a screen of 96 dots per inch.
constexpr double kPixelsPerInch = 96;
constexpr int32_t kFooterGap = 6;

std::string PageNumberText(int32_t Page, int32_t Pages) {
    return "Seite " + std::to_string(Page) + " von " + std::to_string(Pages);
}

// Labels on paper stay this large, in points, however wide the chart.
constexpr double kLeastLabelPoints = 7;

// Where a page's part of the chart starts and ends, across or down: its
// first group's first column or row, and the next group's.
int32_t FirstColumnOf(int32_t CylGroup) {
    return CylGroup == 0 ? 0 : 4 * CylGroup - 3;
}

// The page's part of the chart from (0, 0): the label strips of its columns
// and rows, as a scrolled window shows them, and its squares beside them.
void PaintChartPart(TChartPainter& Painter, TCanvas& Canvas, const TCylinderwirkung& Model,
                    const TChartPageLayout::TPage& Page) {
    const auto Left = int32_t(ColumnX(FirstColumnOf(Page.Columns.First))) - kLeftMargin;
    const auto Right = Page.Columns.End * int64_t(4) >= Model.GetColumnCount()
                           ? Model.GetChartWidth()
                           : int32_t(ColumnX(FirstColumnOf(Page.Columns.End)));
    const auto Top = int32_t(RowY(4 * int64_t(Page.Rows.First))) - kTopMargin;
    const auto Bottom = Page.Rows.End == Page.Rows.First
                            ? Top + kTopMargin
                            : int32_t(RowY(4 * int64_t(Page.Rows.End)));
    Canvas.SetOrigin(Left, Top);
    Painter.Paint(Canvas, TRect{Left, Top, Right, Bottom}, TLabelStrips{Left, Top, {}});
}

// A print that failed: on a printer, which gives no reason, or into File.
struct TPrintFailure {
    QString File;
    QString Reason;
};

// Qt's printer writes a file in place while it prints, so that a print
// that fails part-way, as on a full disk, would leave a broken file; the
// pages are painted in memory and the file is written whole.
std::optional<TPrintFailure> PrintWhole(const TCylinderwirkung& Model, const TChartHeader& Header,
                                        TPrinter& Printer, const TChartComparison* Comparison) {
    const QString File = Printer.OutputFile();
    if (File.isEmpty()) {
        if (PrintChartPages(Model, Header, Printer, Comparison))
            return std::nullopt;
        return TPrintFailure{};
    }
    TPdfPages Pages(Printer);
    if (!PrintChartPages(Model, Header, Pages, Comparison))
        return TPrintFailure{File, QStringLiteral("Das PDF-Dokument ließ sich nicht erzeugen.")};
    if (std::optional<QString> Reason = WriteFileWhole(File, Pages.Bytes()))
        return TPrintFailure{File, std::move(*Reason)};
    return std::nullopt;
}

} // namespace

bool PrintChartPages(const TCylinderwirkung& Model, const TChartHeader& Header,
                     TPrintPages& Printer, const TChartComparison* Comparison) {
    Printer.SetDocument(QString::fromUtf8(kDocumentTitle), QString::fromUtf8(kDocumentCreator));
    QPainter Painter;
    if (!Painter.begin(&Printer.Device()))
        return false;
    const double ToDevice = Printer.Resolution() / kPixelsPerInch;
    const QTransform Base = QTransform::fromScale(ToDevice, ToDevice);
    const QRectF PaintRect = Printer.PageRect();
    const TPageSpace Space{PaintRect.width() / ToDevice, PaintRect.height() / ToDevice};

    Painter.setTransform(Base);
    int32_t FooterHeight = 0;
    {
        TCanvas Canvas(Painter);
        Canvas.Font = ChartLabelFont();
        const TRect Box = Canvas.TextBounds(0, 0, PageNumberText(1, 1));
        FooterHeight = Box.Bottom - Box.Top + kFooterGap;
    }
    const TChartPageLayout Layout = LayOutChartPages(
        int32_t(Model.GetMaxCylWhole()) + 1, Model.GetSphGroupCount(), Header.GetWidth(),
        Header.GetHeight(), FooterHeight, Space, kLeastLabelPoints / ChartLabelFont().Size);
    const auto Pages = int32_t(Layout.Pages.size());

    TChartPainter ChartPainter(Model);
    ChartPainter.SetReference(Comparison);
    bool Started = false;
    for (int32_t Page = 1; Page <= Pages; ++Page) {
        if (!Printer.IsChosen(Page))
            continue;
        if (std::exchange(Started, true) && !Printer.Device().newPage())
            return false;
        double Top = 0;
        if (Page == 1) {
            Painter.setTransform(QTransform::fromScale(Layout.HeaderScale, Layout.HeaderScale) *
                                 Base);
            TCanvas Canvas(Painter);
            Header.Paint(Canvas);
            Top = Header.GetHeight() * Layout.HeaderScale;
        }
        Painter.setTransform(QTransform::fromScale(Layout.Scale, Layout.Scale) *
                             QTransform::fromTranslate(0, Top) * Base);
        {
            TCanvas Canvas(Painter);
            PaintChartPart(ChartPainter, Canvas, Model, Layout.Pages[size_t(Page - 1)]);
        }
        Painter.setTransform(Base);
        TCanvas Canvas(Painter);
        Canvas.Font = ChartLabelFont();
        const std::string Number = PageNumberText(Page, Pages);
        const TRect Box = Canvas.TextBounds(0, 0, Number);
        Canvas.TextOut(int32_t(Space.Width - (Box.Right - Box.Left)) / 2,
                       int32_t(Space.Height) - (Box.Bottom - Box.Top), Number);
    }
    return Painter.end();
}

TChartPrint::TChartPrint(const TCylinderwirkung& Model, QWidget* Parent)
    : QObject(Parent), FModel(Model), FParent(Parent),
      FPrint(new QAction(QString::fromUtf8(kPrintChartText), this)),
      FJobs(new TBackgroundJobs(kMaxRunningPrints, this)) {
    FPrint->setShortcut(QKeySequence::Print);
    connect(FPrint, &QAction::triggered, this, &TChartPrint::Print);
}

TChartPrint::~TChartPrint() {
    // The dialog was made with FParent and not with this object as parent, so it is deleted by
    // hand; the QPointer is null once the dialog is gone, and deleting null does nothing.
    delete FDialog;
}

void TChartPrint::Print() {
    const auto Printer = std::make_shared<TPrinter>();
    QDialog* Dialog = Printer->NewDialog(FParent);
    FDialog = Dialog;
    Dialog->setWindowTitle(kPrintTitle);
    // Gone before the job starts, so that nothing but the job touches the
    // printer from then on.
    connect(
        Dialog, &QDialog::finished, this,
        [this, Dialog, Printer](int Result) {
            delete Dialog;
            if (Result == QDialog::Accepted)
                PrintOn(Printer);
        },
        Qt::QueuedConnection);
    Dialog->open();
}

void TChartPrint::PrintOn(std::shared_ptr<TPrinter> Printer) {
    // The job paints copies, so that the window can go on being edited.
    struct TJob {
        TCylinderwirkung Model;
        TChartHeader Header;
        std::optional<TChartComparison> Comparison;
    };
    auto Job = std::make_shared<TJob>(
        TJob{FModel, TChartHeader(FModel, FComparison, FReferenceName, TodayText()), std::nullopt});
    if (FComparison != nullptr)
        Job->Comparison = *FComparison;
    auto Failure = std::make_shared<std::optional<TPrintFailure>>();
    // Once begun, a print is finished even when the window closes meanwhile,
    // which then waits for it: a stop would leave half a print. Prints into
    // one file follow each other, and the newest is the one kept.
    const QString File = Printer->OutputFile();
    FJobs->Run(
        File.isEmpty() ? QStringLiteral(":print %1").arg(++FPrints) : WrittenFileName(File),
        [Job, Printer, Failure](std::stop_token) {
            *Failure = PrintWhole(Job->Model, Job->Header, *Printer,
                                  Job->Comparison ? &*Job->Comparison : nullptr);
        },
        [this, Failure] {
            if (!*Failure)
                return;
            if ((*Failure)->File.isEmpty())
                ShowPrintFailure();
            else
                ShowPrintFailure((*Failure)->File, (*Failure)->Reason);
        });
}

void TChartPrint::ShowPrintFailure(const QString& File, const QString& Reason) {
    auto* Box = new QMessageBox(
        QMessageBox::Warning, kPrintTitle,
        QStringLiteral("Das Diagramm konnte nicht in die Datei „%1“ gedruckt werden.")
            .arg(QDir::toNativeSeparators(QFileInfo(File).absoluteFilePath())),
        QMessageBox::Ok, FParent);
    Box->setInformativeText(Reason);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->open();
}

void TChartPrint::ShowPrintFailure() {
    auto* Box = new QMessageBox(QMessageBox::Warning, kPrintTitle,
                                QStringLiteral("Das Diagramm konnte nicht gedruckt werden."),
                                QMessageBox::Ok, FParent);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->open();
}
