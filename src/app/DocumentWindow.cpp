// SPDX-License-Identifier: MIT
#include "DocumentWindow.h"

#include "AfterFirstFrame.h"
#include "DefinitionFile.h"
#include "ReferenceChoice.h"
#include "Texts.h"
#include "cylinderwirkung1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

// Runs a window around one definition that is opened, edited and saved as a document. New, opening
// by menu or drop, and closing go through KeepChangesThen, which runs the wanted step at once or
// after a question about unsaved changes. The dialogs do not block, so the rest of a step travels
// along as a callback, through SaveThen or SaveAsThen to Write. Opening and saving both end in
// Saved, which sets the file name, the saved state, the recent files and the caption together;
// Edited compares the form with that saved state.
QString Text(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

// A menu entry's text as the title of what it opens: without its
// mnemonic and the dots that promise a dialog.
QString Title(const char* Entry) {
    // An entry written "&Datei …" would give "Datei". The space before the dots belongs to what is
    // removed, so dots set without it would stay.
    return Text(Entry).remove(QLatin1Char('&')).remove(QStringLiteral(" …"));
}

QString NameFilter() {
    return QStringLiteral("%1 (*.%2)").arg(Text(kDefinitionFilesName), Text(kDefinitionSuffix));
}

QString Shown(const QString& File) {
    return QStringLiteral("„%1“").arg(QFileInfo(File).fileName());
}

// The one local file dropped or dragged, if that is what it is.
QString DroppedFile(const QMimeData* Data) {
    // The result is empty for missing data, for two or more files and for a web address; the
    // callers take empty as nothing to open.
    if (Data == nullptr || !Data->hasUrls() || Data->urls().size() != 1 ||
        !Data->urls().front().isLocalFile())
        return {};
    return Data->urls().front().toLocalFile();
}

// The platform's standard key, or the common one where the platform has none.
QKeySequence StandardKey(QKeySequence::StandardKey Key, const QKeySequence& Common) {
    // Windows, for one, has no standard key for Quit, so the menu gets Ctrl+Q there.
    const QKeySequence Standard(Key);
    return Standard.isEmpty() ? Common : Standard;
}

// The field with the focus, whose history the edit menu's undo takes back.
QLineEdit* FocusedField() {
    // Null when nothing has the focus and also when another kind of control has it, so callers
    // must test the result.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

TDocumentWindow::TDocumentWindow(QWidget* Parent) : QMainWindow(Parent), FForm(new TForm1(this)) {
    setCentralWidget(FForm);
    // Read before the user can edit, so FStart keeps the values the form was built with. As FSaved
    // starts out equal to them, a fresh window counts as unchanged.
    FStart = FForm->GetDefinition();
    FSaved = FStart;
    CreateMenus();
    // The form keeps its layout's size; the window grows by the menu bar.
    resize(FForm->width(), FForm->height() + menuBar()->sizeHint().height());
    move(32, 19);
    setAcceptDrops(true);
    connect(FForm, &TForm1::DefinitionEdited, this, &TDocumentWindow::Edited);
    ShowCaption();
}

TDocumentWindow::~TDocumentWindow() = default;

QAction* TDocumentWindow::AddAction(QMenu* Menu, const char* Label, void (TDocumentWindow::*Slot)(),
                                    const QKeySequence& Key) {
    QAction* Action = Menu->addAction(Text(Label));
    // An empty Key, the default, leaves the entry without a shortcut, and ShowKeys then passes it
    // over.
    Action->setShortcut(Key);
    connect(Action, &QAction::triggered, this, Slot);
    return Action;
}

void TDocumentWindow::CreateMenus() {
    // In the form's own face, which the first frame loads anyway.
    menuBar()->setFont(FForm->font());
    // The first frame shows the menus' titles only; their entries and their
    // keys follow at once after it.
    QMenu* File = menuBar()->addMenu(Text(kFileMenuText));
    QMenu* Edit = menuBar()->addMenu(Text(kEditMenuText));
    QMenu* View = menuBar()->addMenu(Text(kViewMenuText));
    QMenu* Help = menuBar()->addMenu(Text(kHelpMenuText));
    // The menu pointers are captured by value because the locals are gone when this runs. Until
    // then FRecentMenu, FUndo and FRedo are null; the slots that use them are connected only once
    // they are set.
    new TAfterFirstFrame(*this, [this, File, Edit, View, Help] {
        CreateFileMenu(File);
        CreateEditMenu(Edit);
        CreateViewMenu(View);
        CreateHelpMenu(Help);
    });
}

void TDocumentWindow::CreateFileMenu(QMenu* Menu) {
    AddAction(Menu, kNewText, &TDocumentWindow::New, QKeySequence::New);
    AddAction(Menu, kOpenText, &TDocumentWindow::Open, QKeySequence::Open);
    FRecentMenu = Menu->addMenu(Text(kRecentText));
    // The list is rebuilt at each opening of the submenu, so Saved need not touch the menu when it
    // adds a file.
    connect(FRecentMenu, &QMenu::aboutToShow, this, &TDocumentWindow::ShowRecentFiles);
    AddAction(Menu, kSaveText, &TDocumentWindow::Save, QKeySequence::Save);
    AddAction(Menu, kSaveAsText, &TDocumentWindow::SaveAs,
              StandardKey(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    Menu->addSeparator();
    Menu->addAction(FForm->ExportChartAction());
    Menu->addAction(FForm->PrintChartAction());
    Menu->addSeparator();
    QAction* Quit = Menu->addAction(Text(kQuitText));
    Quit->setShortcut(StandardKey(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    // Quitting goes through close() and so through closeEvent, which asks about unsaved changes.
    connect(Quit, &QAction::triggered, this, &QWidget::close);
}

void TDocumentWindow::CreateEditMenu(QMenu* Menu) {
    // A field takes its own keys itself; the entries serve the mouse.
    FUndo = AddAction(Menu, kUndoText, &TDocumentWindow::UndoInField, QKeySequence::Undo);
    FRedo = AddAction(Menu, kRedoText, &TDocumentWindow::RedoInField, QKeySequence::Redo);
    connect(Menu, &QMenu::aboutToShow, this, &TDocumentWindow::ShowEditState);
    Menu->addSeparator();
    Menu->addAction(FForm->CopyChartAction());
}

void TDocumentWindow::CreateViewMenu(QMenu* Menu) {
    Menu->addActions(FForm->ZoomActions());
    Menu->addSeparator();
    Menu->addAction(FForm->OverlapsAction());
    Menu->addSeparator();
    TReferenceChoice& Choice = FForm->ReferenceChoice();
    Menu->addActions(Choice.Actions());
    // The open definition as its file holds it, once it has one.
    Choice.SetSaved([this]() -> TReferenceChoice::TSaved {
        if (FFileName.isEmpty())
            return std::nullopt;
        return std::pair{FSaved, QFileInfo(FFileName).fileName()};
    });
    connect(Menu, &QMenu::aboutToShow, &Choice, &TReferenceChoice::UpdateSaved);
}

void TDocumentWindow::CreateHelpMenu(QMenu* Menu) {
    AddAction(Menu, kKeysText, &TDocumentWindow::ShowKeys,
              StandardKey(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
    AddAction(Menu, kAboutText, &TDocumentWindow::ShowAbout);
}

void TDocumentWindow::ShowEditState() {
    const QLineEdit* Field = FocusedField();
    FUndo->setEnabled(Field != nullptr && Field->isUndoAvailable());
    FRedo->setEnabled(Field != nullptr && Field->isRedoAvailable());
}

void TDocumentWindow::UndoInField() {
    if (QLineEdit* Field = FocusedField())
        Field->undo();
}

void TDocumentWindow::RedoInField() {
    if (QLineEdit* Field = FocusedField())
        Field->redo();
}

void TDocumentWindow::New() {
    // All of this waits for the answer about unsaved changes; on cancel the old definition, its
    // file name and its mark stay as they are.
    KeepChangesThen([this] {
        FForm->ShowDefinition(FStart);
        FFileName.clear();
        FSaved = FStart;
        // Cleared after FSaved is replaced, so a mark set while the form was changing, measured
        // against the old saved state, does not remain. ShowCaption in turn needs the file name
        // already cleared.
        setWindowModified(false);
        ShowCaption();
    });
}

void TDocumentWindow::Open() {
    KeepChangesThen([this] {
        // The question about changes comes before the choice of a file. The dialog deletes itself
        // when closed, and a cancelled one emits no fileSelected, so the window then keeps what it
        // shows.
        auto* Dialog = new QFileDialog(this, Title(kOpenText));
        Dialog->setAttribute(Qt::WA_DeleteOnClose);
        Dialog->setAcceptMode(QFileDialog::AcceptOpen);
        Dialog->setFileMode(QFileDialog::ExistingFile);
        Dialog->setNameFilters({NameFilter()});
        if (!FFileName.isEmpty())
            Dialog->setDirectory(QFileInfo(FFileName).absolutePath());
        connect(Dialog, &QFileDialog::fileSelected, this, &TDocumentWindow::OpenFile);
        Dialog->open();
    });
}

bool TDocumentWindow::OpenFile(const QString& File) {
    // The file is read completely before the form is touched; a refused file therefore leaves
    // form, file name and saved state alone.
    const TDefinitionRead Read = OpenDefinition(File);
    if (const QString* Reason = std::get_if<QString>(&Read)) {
        ShowMessage(QStringLiteral("%1 lässt sich nicht öffnen.\n\n%2").arg(Shown(File), *Reason));
        return false;
    }
    // The saved state is then read back from the form rather than taken from Read, because Edited
    // compares with what the form returns. Should the form give a value back in another shape, the
    // freshly opened file still counts as unchanged.
    FForm->ShowDefinition(std::get<TDefinition>(Read));
    // What the window shows now, which is the file's definition.
    Saved(File, FForm->GetDefinition());
    return true;
}

void TDocumentWindow::ShowRecentFiles() {
    FRecentMenu->clear();
    for (const QString& File : FRecentFiles.Files()) {
        QAction* Action = FRecentMenu->addAction(QFileInfo(File).fileName());
        Action->setToolTip(File);
        Action->setStatusTip(File);
        // File is copied into the lambda, since the loop's reference does not last until the entry
        // is chosen.
        connect(Action, &QAction::triggered, this, [this, File] { OpenRecent(File); });
    }
    if (FRecentMenu->isEmpty())
        FRecentMenu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
}

void TDocumentWindow::OpenRecent(const QString& File) {
    // Checked before KeepChangesThen, so nobody is asked to save changes for a file that is gone.
    // A file that exists but is refused later stays in the list.
    if (!QFileInfo::exists(File)) {
        FRecentFiles.Remove(File);
        ShowMessage(QStringLiteral("%1 gibt es nicht mehr (%2); die Datei ist aus der Liste "
                                   "der zuletzt geöffneten entfernt.")
                        .arg(Shown(File), QDir::toNativeSeparators(File)));
        return;
    }
    KeepChangesThen([this, File] { OpenFile(File); });
}

void TDocumentWindow::Save() {
    SaveThen([] {});
}

void TDocumentWindow::SaveAs() {
    SaveAsThen([] {});
}

void TDocumentWindow::KeepChangesThen(const std::function<void()>& Then) {
    // Without changes Then runs before this function returns; otherwise the function returns first
    // and Then runs from the box, or not at all.
    if (!isWindowModified()) {
        Then();
        return;
    }
    auto* Box =
        new QMessageBox(QMessageBox::Question, windowTitle().remove(QStringLiteral("[*]")),
                        Text(kKeepChangesQuestion),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->button(QMessageBox::Save)->setText(Text(kKeepText));
    Box->button(QMessageBox::Discard)->setText(Text(kDiscardText));
    Box->button(QMessageBox::Cancel)->setText(Text(kCancelText));
    Box->setDefaultButton(QMessageBox::Save);
    // Then is captured by value because the caller's function object may be gone when the box
    // finishes. Escape counts as Cancel, and for Cancel neither branch runs, which drops the step.
    connect(Box, &QMessageBox::finished, this, [this, Box, Then](int) {
        const QMessageBox::StandardButton Chosen = Box->standardButton(Box->clickedButton());
        if (Chosen == QMessageBox::Save)
            SaveThen(Then);
        else if (Chosen == QMessageBox::Discard)
            Then();
    });
    Box->open();
}

void TDocumentWindow::SaveThen(const std::function<void()>& Then) {
    // A definition with a file is written at once under its name. If Write fails it has already
    // shown why, and Then is dropped, so a failed save never leads on to closing or replacing the
    // definition.
    if (FFileName.isEmpty())
        SaveAsThen(Then);
    else if (Write(FFileName))
        Then();
}

void TDocumentWindow::SaveAsThen(const std::function<void()>& Then) {
    auto* Dialog = new QFileDialog(this, Title(kSaveAsText));
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->setAcceptMode(QFileDialog::AcceptSave);
    Dialog->setNameFilters({NameFilter()});
    // A name typed without an ending gets this one.
    Dialog->setDefaultSuffix(Text(kDefinitionSuffix));
    if (!FFileName.isEmpty()) {
        Dialog->setDirectory(QFileInfo(FFileName).absolutePath());
        Dialog->selectFile(QFileInfo(FFileName).fileName());
    }
    // Then is handed on by value once more, as the dialog outlives this call. It runs only after a
    // successful write; a cancelled dialog does nothing.
    connect(Dialog, &QFileDialog::fileSelected, this, [this, Then](const QString& File) {
        if (Write(File))
            Then();
    });
    Dialog->open();
}

bool TDocumentWindow::Write(const QString& File) {
    // Taken once, so that the definition written to the file is the very one that Saved keeps for
    // comparison.
    const TDefinition Definition = FForm->GetDefinition();
    if (const std::optional<QString> Failure = SaveDefinition(File, Definition)) {
        ShowMessage(
            QStringLiteral("%1 lässt sich nicht speichern.\n\n%2").arg(Shown(File), *Failure));
        return false;
    }
    Saved(File, Definition);
    return true;
}

void TDocumentWindow::Saved(const QString& File, const TDefinition& Definition) {
    // Made absolute so that a relative path still means the same file if the working directory
    // changes later.
    FFileName = QFileInfo(File).absoluteFilePath();
    FSaved = Definition;
    FRecentFiles.Add(FFileName);
    setWindowModified(false);
    ShowCaption();
}

void TDocumentWindow::Edited() {
    // Back where it was saved, it is unchanged again.
    setWindowModified(FForm->GetDefinition() != FSaved);
}

void TDocumentWindow::ShowCaption() {
    // Qt shows its modified marker where the title holds "[*]" and nothing there while the window
    // is unmodified, so edits need no new caption. Name and caption go into one arg call, which
    // leaves a "%2" inside a file name alone.
    const QString Caption = FForm->windowTitle();
    // Without a file the caption stays; the marker shows a changed new definition.
    setWindowTitle(
        FFileName.isEmpty()
            ? QStringLiteral("[*]") + Caption
            : QStringLiteral("%1[*] – %2").arg(QFileInfo(FFileName).fileName(), Caption));
}

void TDocumentWindow::ShowMessage(const QString& Text) {
    // Text is the parameter here and hides the helper function of that name. The box does not
    // block: the caller goes on while the message is still showing.
    auto* Box =
        new QMessageBox(QMessageBox::Warning, FForm->windowTitle(), Text, QMessageBox::Ok, this);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->open();
}

void TDocumentWindow::ShowKeys() {
    // Every entry of the menu bar with a key, as the menus show them.
    QString Table;
    // Relies on the bar holding nothing but menus, as CreateMenus fills it, since each action's
    // menu is used untested. Only direct entries are visited, so the recent files inside their
    // submenu do not appear.
    for (const QAction* Menu : menuBar()->actions())
        for (const QAction* Entry : Menu->menu()->actions())
            if (!Entry->shortcut().isEmpty())
                Table += QStringLiteral("%1\t%2\n")
                             .arg(Entry->shortcut().toString(QKeySequence::NativeText),
                                  Entry->text().remove(QLatin1Char('&')));
    // Added by hand, because the loop finds only keys that belong to menu entries.
    Table += QStringLiteral("\nBild auf, Bild ab (mit Alt: links, rechts), Alt+Pos1, Alt+Ende:\t"
                            "das Diagramm blättern");
    auto* Box =
        new QMessageBox(QMessageBox::Information, Title(kKeysText), Table, QMessageBox::Ok, this);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->open();
}

void TDocumentWindow::ShowAbout() {
    auto* Box = new QMessageBox(
        QMessageBox::Information, Title(kAboutText),
        QStringLiteral("Zylinderwirkung %1\n\nZeigt, wie die Zylinderwirkung die Lieferbereiche "
                       "von Brillengläsern verschiebt.")
            .arg(QCoreApplication::applicationVersion()),
        QMessageBox::Ok, this);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Box->open();
}

void TDocumentWindow::closeEvent(QCloseEvent* Event) {
    // FMayClose is needed for discarded changes: the window is then still marked as modified, and
    // without the flag the second close() would ask again.
    if (FMayClose || !isWindowModified()) {
        QMainWindow::closeEvent(Event);
        return;
    }
    // The close is refused for now, as the answer comes only after this handler has returned.
    // Saving or discarding calls close() anew; cancelling leaves the window open and FMayClose
    // false.
    Event->ignore();
    KeepChangesThen([this] {
        FMayClose = true;
        close();
    });
}

void TDocumentWindow::dragEnterEvent(QDragEnterEvent* Event) {
    // A drag not accepted here brings no drop, so the pointer already shows that several files or
    // a web link are not taken.
    if (!DroppedFile(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TDocumentWindow::dropEvent(QDropEvent* Event) {
    // The path is copied out of the event now, since the event is gone by the time a question
    // about unsaved changes is answered.
    const QString File = DroppedFile(Event->mimeData());
    if (File.isEmpty())
        return;
    Event->acceptProposedAction();
    KeepChangesThen([this, File] { OpenFile(File); });
}
