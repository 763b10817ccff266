// SPDX-License-Identifier: MIT
#include "ChartExport.h"

#include "BackgroundJobs.h"
#include "Canvas.h"
#include "ChartPainter.h"
#include "cylinderwirkungTypes.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

const QString kSaveTitle = QStringLiteral("Diagramm speichern");

// The whole chart as the model is now. A job paints a copy of the model, so
// that the window can go on being edited while it runs.
struct TChartSnapshot {
    int32_t Width;
    int32_t Height;
    TPicturePainter Paint;
};

TChartSnapshot SnapshotOf(const TCylinderwirkung& Model) {
    return {Model.GetChartWidth(), Model.GetChartHeight(),
            [Copy = Model](TCanvas& Canvas) { PaintChart(Copy, Canvas); }};
}

QString OfferedName(TPictureFormat Format) {
    return QStringLiteral("Zylinderwirkung.") + QString::fromLatin1(FormatInfo(Format).Suffix);
}

} // namespace

TChartExport::TChartExport(const TCylinderwirkung& Model, QWidget* Parent)
    : QObject(Parent), FModel(Model), FParent(Parent),
      FCopy(new QAction(QStringLiteral("Diagramm kopieren"), this)),
      FSave(new QAction(kSaveTitle + QStringLiteral(" …"), this)),
      FJobs(new TBackgroundJobs(this)) {
    // Ctrl+C copies a field's text.
    FCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    FSave->setShortcut(QKeySequence::Save);
    connect(FCopy, &QAction::triggered, this, &TChartExport::Copy);
    connect(FSave, &QAction::triggered, this, &TChartExport::Save);
}

TChartExport::~TChartExport() = default;

QList<QAction*> TChartExport::Actions() const {
    return {FCopy, FSave};
}

void TChartExport::Copy() {
    const TChartSnapshot Chart = SnapshotOf(FModel);
    auto Image = std::make_shared<QImage>();
    FJobs->Run([Chart, Image] { *Image = PaintPicture(Chart.Width, Chart.Height, Chart.Paint); },
               [Image] { QGuiApplication::clipboard()->setImage(*Image); });
}

void TChartExport::Save() {
    // Looked up only now: the window reads no settings of the user's at start.
    if (FSaveFolder.isEmpty())
        FSaveFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (FSaveFolder.isEmpty() || !QDir(FSaveFolder).exists())
        FSaveFolder = QDir::homePath();
    const TPictureFormat First = kPictureFormats.front().Format;
    auto* Dialog =
        new QFileDialog(FParent, kSaveTitle, QDir(FSaveFolder).filePath(OfferedName(First)));
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->setAcceptMode(QFileDialog::AcceptSave);
    Dialog->setNameFilters(NameFilters());
    Dialog->setDefaultSuffix(QString::fromLatin1(FormatInfo(First).Suffix));
    connect(Dialog, &QFileDialog::filterSelected, Dialog, [Dialog](const QString& Filter) {
        if (const std::optional<TPictureFormat> Format = FormatOfNameFilter(Filter))
            Dialog->setDefaultSuffix(QString::fromLatin1(FormatInfo(*Format).Suffix));
    });
    connect(Dialog, &QDialog::accepted, this, [this, Dialog] { Chosen(*Dialog); });
    Dialog->open();
}

void TChartExport::Chosen(QFileDialog& Dialog) {
    if (Dialog.selectedFiles().isEmpty())
        return;
    FSaveFolder = Dialog.directory().absolutePath();
    QString FileName = Dialog.selectedFiles().constFirst();
    // A name of another kind gets the chosen kind's ending, so that its
    // contents never belie it.
    std::optional<TPictureFormat> Format = FormatOfFileName(FileName);
    if (!Format) {
        Format = FormatOfNameFilter(Dialog.selectedNameFilter())
                     .value_or(kPictureFormats.front().Format);
        FileName += QLatin1Char('.') + QString::fromLatin1(FormatInfo(*Format).Suffix);
    }
    Write(FileName, *Format);
}

void TChartExport::Write(const QString& FileName, TPictureFormat Format) {
    const TChartSnapshot Chart = SnapshotOf(FModel);
    auto Failure = std::make_shared<std::optional<QString>>();
    FJobs->Run(
        [Chart, Format, FileName, Failure] {
            *Failure = WritePicture(FileName, Format, Chart.Width, Chart.Height, Chart.Paint);
        },
        [this, FileName, Failure] {
            if (*Failure)
                ShowWriteFailure(FileName, **Failure);
        });
}

void TChartExport::ShowWriteFailure(const QString& FileName, const QString& Reason) {
    auto* Box =
        new QMessageBox(QMessageBox::Warning, kSaveTitle,
                        QStringLiteral("Das Diagramm konnte nicht als „%1“ gespeichert werden.")
                            .arg(QDir::toNativeSeparators(QFileInfo(FileName).absoluteFilePath())),
                        QMessageBox::Ok, FParent);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->setInformativeText(Reason);
    Box->open();
}
