// SPDX-License-Identifier: MIT
#include "ReferenceChoice.h"

#include "DefinitionFile.h"
#include "DefinitionModel.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QWidget>

#include <utility>
#include <variant>

namespace {

// D for difference; with Shift beside the other chart keys that have it.
const QKeySequence kChooseKey(Qt::CTRL | Qt::SHIFT | Qt::Key_D);

QString DefinitionFilter() {
    return QString::fromUtf8(kDefinitionFilesName) + QStringLiteral(" (*.") +
           QString::fromLatin1(kDefinitionSuffix) + QLatin1Char(')');
}

} // namespace

// Window owns this object, which in turn owns the three actions, so they are freed together with
// the window.
TReferenceChoice::TReferenceChoice(QWidget* Window)
    : QObject(Window), FWindow(Window),
      FChoose(new QAction(QString::fromUtf8(kCompareWithText), this)),
      FSaved(new QAction(QString::fromUtf8(kCompareWithSavedText), this)),
      FEnd(new QAction(QString::fromUtf8(kEndComparisonText), this)) {
    FChoose->setShortcut(kChooseKey);
    connect(FChoose, &QAction::triggered, this, &TReferenceChoice::ChooseFile);
    connect(FSaved, &QAction::triggered, this, &TReferenceChoice::CompareWithSaved);
    // The entry only emits Ended; it stays enabled until SetComparing(false) is called.
    connect(FEnd, &QAction::triggered, this, &TReferenceChoice::Ended);
    FSaved->setEnabled(false);
    FEnd->setEnabled(false);
}

QList<QAction*> TReferenceChoice::Actions() const {
    return {FChoose, FSaved, FEnd};
}

// The function is kept and called again whenever the saved state is needed, so whatever it
// captures must live as long as it can be called.
void TReferenceChoice::SetSaved(std::function<TSaved()> Saved) {
    FSavedState = std::move(Saved);
    UpdateSaved();
}

void TReferenceChoice::SetComparing(bool Comparing) {
    FEnd->setEnabled(Comparing);
    UpdateSaved();
}

void TReferenceChoice::UpdateSaved() {
    // Two tests: a function must be set, as calling an empty std::function throws, and it must
    // return a state.
    FSaved->setEnabled(FSavedState && FSavedState());
}

void TReferenceChoice::ChooseFile() {
    auto* Dialog =
        new QFileDialog(FWindow, QString::fromUtf8(kCompareWithTitle), FFolder, DefinitionFilter());
    // open() returns at once, so the dialog lives on the heap and deletes itself when closed.
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->setAcceptMode(QFileDialog::AcceptOpen);
    Dialog->setFileMode(QFileDialog::ExistingFile);
    // Emitted only when a file is accepted; cancelling leaves the reference and FFolder as they
    // were.
    connect(Dialog, &QFileDialog::fileSelected, this, &TReferenceChoice::CompareWithFile);
    Dialog->open();
}

void TReferenceChoice::CompareWithFile(const QString& FileName) {
    // Remembered before the file is read, so the next dialog starts in this folder even if opening
    // fails.
    FFolder = QFileInfo(FileName).absolutePath();
    const TDefinitionRead Read = OpenDefinition(FileName);
    // The result holds either the reason for a failure or the definition, so past this block
    // std::get finds a TDefinition.
    if (const QString* Reason = std::get_if<QString>(&Read)) {
        auto* Box =
            new QMessageBox(QMessageBox::Warning, QString::fromUtf8(kCompareWithTitle),
                            QStringLiteral("„%1“ kann nicht zum Vergleich geöffnet werden.\n%2")
                                .arg(QDir::toNativeSeparators(FileName), *Reason),
                            QMessageBox::Ok, FWindow);
        Box->setAttribute(Qt::WA_DeleteOnClose);
        Box->open();
        return;
    }
    TCylinderwirkung Reference;
    TakeDefinition(Reference, std::get<TDefinition>(Read));
    // Reference is a local passed by reference: a directly connected slot that wants to keep it
    // must copy it.
    emit Chosen(Reference, QFileInfo(FileName).fileName());
}

void TReferenceChoice::CompareWithSaved() {
    // Asked anew instead of relying on the entry being enabled, since the state may have changed
    // since the last UpdateSaved. Without one, nothing is emitted and a running comparison goes
    // on.
    const TSaved Saved = FSavedState ? FSavedState() : TSaved();
    if (!Saved)
        return;
    TCylinderwirkung Reference;
    TakeDefinition(Reference, Saved->first);
    emit Chosen(Reference, Saved->second);
}
