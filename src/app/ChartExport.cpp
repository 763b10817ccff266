// SPDX-License-Identifier: MIT
#include "ChartExport.h"

#include "BackgroundJobs.h"
#include "Canvas.h"
#include "ChartPicture.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString kSaveTitle = QString::fromUtf8(kSaveChartTitle);
// Files are named by their absolute path, which never looks like this.
const QString kClipboard = QStringLiteral(":clipboard");
// The form other programs ask for when the chart is pasted into them.
const QString kPngMimeType = QStringLiteral("image/png");

QString OfferedName(TPictureFormat Format) {
    return QStringLiteral("Zylinderwirkung.") + QString::fromLatin1(FormatInfo(Format).Ending());
}

QString Shown(const QString& FileName) {
    return QDir::toNativeSeparators(QFileInfo(FileName).absoluteFilePath());
}

// A message over Parent, opened without waiting for it, gone once closed.
QMessageBox* OpenMessage(QMessageBox::Icon Icon, const QString& Text,
                         QMessageBox::StandardButtons Buttons, QWidget* Parent) {
    auto* Box = new QMessageBox(Icon, kSaveTitle, Text, Buttons, Parent);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    return Box;
}

} // namespace

TChartExport::TChartExport(const TCylinderwirkung& Model, QWidget* Parent)
    : QObject(Parent), FModel(Model), FParent(Parent),
      FCopy(new QAction(QString::fromUtf8(kCopyChartText), this)),
      FSave(new QAction(QString::fromUtf8(kExportChartText), this)),
      FJobs(new TBackgroundJobs(kMaxRunningJobs, this)) {
    // Ctrl+C copies a field's text.
    FCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Ctrl+S saves the definition; this key is no standard one.
    FSave->setShortcut(kExportChartKey);
    connect(FCopy, &QAction::triggered, this, &TChartExport::Copy);
    connect(FSave, &QAction::triggered, this, &TChartExport::Save);
    FJobs->SetOnIdle([this] { CloseWhenDone(); });
    // The window's closing, also where Parent is the window's content.
    FParent->window()->installEventFilter(this);
}

TChartExport::~TChartExport() = default;

QList<QAction*> TChartExport::Actions() const {
    return {FCopy, FSave};
}

QAction* TChartExport::CopyAction() const {
    return FCopy;
}

QAction* TChartExport::ExportAction() const {
    return FSave;
}

void TChartExport::Copy() {
    const TChartPicture Chart = ChartPicture(FModel, FComparison);
    auto Png = std::make_shared<std::optional<QByteArray>>();
    FJobs->Run(
        kClipboard,
        [Chart, Png](std::stop_token Stop) {
            *Png = EncodePicture(TPictureFormat::Png, Chart.Width, Chart.Height, Chart.Paint, Stop);
        },
        [Png] {
            if (!*Png)
                return;
            // Encoded already, so that a paste costs the window no more than
            // handing the bytes over.
            auto* Data = new QMimeData;
            Data->setData(kPngMimeType, **Png);
            QGuiApplication::clipboard()->setMimeData(Data);
        });
}

void TChartExport::Save() {
    // Looked up only now: the window reads no settings of the user's at start.
    if (FSaveFolder.isEmpty())
        FSaveFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (FSaveFolder.isEmpty() || !QDir(FSaveFolder).exists())
        FSaveFolder = QDir::homePath();
    auto* Dialog =
        new QFileDialog(FParent, kSaveTitle, QDir(FSaveFolder).filePath(OfferedName(FSaveFormat)));
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->setAcceptMode(QFileDialog::AcceptSave);
    Dialog->setNameFilters(NameFilters());
    Dialog->selectNameFilter(NameFilter(FSaveFormat));
    Dialog->setDefaultSuffix(QString::fromLatin1(FormatInfo(FSaveFormat).Ending()));
    connect(Dialog, &QFileDialog::filterSelected, Dialog, [Dialog](const QString& Filter) {
        if (const std::optional<TPictureFormat> Format = FormatOfNameFilter(Filter))
            Dialog->setDefaultSuffix(QString::fromLatin1(FormatInfo(*Format).Ending()));
    });
    connect(Dialog, &QDialog::accepted, this, [this, Dialog] { Chosen(*Dialog); });
    Dialog->open();
}

void TChartExport::Chosen(QFileDialog& Dialog) {
    if (Dialog.selectedFiles().isEmpty())
        return;
    QString FileName = Dialog.selectedFiles().constFirst();
    // A name of another kind gets the chosen kind's ending, so that its
    // contents never belie it. The dialog asked about the name as typed, so
    // a file of the name with the ending is asked about here.
    if (const std::optional<TPictureFormat> Format = FormatOfFileName(FileName)) {
        Write(FileName, *Format);
        return;
    }
    const TPictureFormat Format =
        FormatOfNameFilter(Dialog.selectedNameFilter()).value_or(kPictureFormats.front().Format);
    FileName += QLatin1Char('.') + QString::fromLatin1(FormatInfo(Format).Ending());
    if (QFileInfo::exists(FileName))
        AskToReplace(FileName, Format);
    else
        Write(FileName, Format);
}

void TChartExport::AskToReplace(const QString& FileName, TPictureFormat Format) {
    QMessageBox* Box =
        OpenMessage(QMessageBox::Question,
                    QStringLiteral("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?")
                        .arg(Shown(FileName)),
                    QMessageBox::Yes | QMessageBox::No, FParent);
    Box->setDefaultButton(QMessageBox::No);
    connect(Box->button(QMessageBox::Yes), &QAbstractButton::clicked, this,
            [this, FileName, Format] { Write(FileName, Format); });
    Box->open();
}

void TChartExport::Write(const QString& FileName, TPictureFormat Format) {
    const TChartPicture Chart = PictureFor(Format, FModel, FComparison, FReferenceName);
    const QString Target = QFileInfo(FileName).absoluteFilePath();
    auto Failure = std::make_shared<std::optional<QString>>();
    // Keyed by the file written, so that of two names of one file, through
    // a link, the newer request wins too.
    FJobs->Run(
        WrittenFileName(Target),
        [Chart, Format, Target, Failure](std::stop_token Stop) {
            *Failure = WritePicture(Target, Format, Chart.Width, Chart.Height, Chart.Paint, Stop);
        },
        [this, Target, Format, Failure] { Written(Target, Format, *Failure); });
}

void TChartExport::Written(const QString& FileName, TPictureFormat Format,
                           const std::optional<QString>& Failure) {
    if (Failure) {
        ShowWriteFailure(FileName, *Failure);
        return;
    }
    FSaveFolder = QFileInfo(FileName).absolutePath();
    FSaveFormat = Format;
}

void TChartExport::ShowWriteFailure(const QString& FileName, const QString& Reason) {
    if (FClosing) {
        FSaveLost = true;
        delete FClosingNote; // the message says more
        FClosingNote = nullptr;
    }
    QMessageBox* Box =
        OpenMessage(QMessageBox::Warning,
                    QStringLiteral("Das Diagramm konnte nicht als „%1“ gespeichert werden.")
                        .arg(Shown(FileName)),
                    QMessageBox::Ok, FParent);
    Box->setInformativeText(Reason);
    ++FFailuresShown;
    connect(Box, &QDialog::finished, this, [this] {
        --FFailuresShown;
        CloseWhenDone();
    });
    Box->open();
}

bool TChartExport::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != FParent->window() || Event->type() != QEvent::Close)
        return false;
    // A copy is of no use once the program ends; a save the user asked for is.
    FJobs->Cancel(kClipboard);
    if (FJobs->Pending() == 0 && FFailuresShown == 0)
        return false;
    Event->ignore();
    HoldClose();
    return true;
}

void TChartExport::HoldClose() {
    FClosing = true;
    if (FClosingNote != nullptr || FJobs->Pending() == 0)
        return;
    FClosingNote = new QProgressDialog(QStringLiteral("Das Diagramm wird noch gespeichert …"),
                                       QString(), 0, 0, FParent);
    FClosingNote->setWindowTitle(kSaveTitle);
    FClosingNote->setCancelButton(nullptr);
    FClosingNote->setMinimumDuration(0);
    FClosingNote->open();
}

void TChartExport::CloseWhenDone() {
    if (!FClosing || FJobs->Pending() > 0 || FFailuresShown > 0)
        return;
    delete FClosingNote;
    FClosingNote = nullptr;
    if (FSaveLost)
        QCoreApplication::exit(kExitSaveLost);
    else
        FParent->window()->close();
}
