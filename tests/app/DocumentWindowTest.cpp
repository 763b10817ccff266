// SPDX-License-Identifier: MIT
// The window as a document program: its menu bar, its file, the marker of
// unsaved changes, the question before they are lost, the recent files and
// dropped files; all through the user's keys, menus and dialogs.
#include "DocumentWindow.h"

#include "ChartComparison.h"

#include "ChartExport.h"
#include "DefinitionFile.h"
#include "Edit2.h"
#include "Texts.h"
#include "UserInput.h"
#include "cylinderwirkung1.h"
#include "cylinderwirkungTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Works the document window as a user does, with keys, menu entries, dialogs and drops, and reads
// the outcome from the form's definition, the title, the marker and the files written. A test
// starts with its own temporary folder, empty settings and a shown window; a later NewWindow keeps
// the folder and settings, which is how closing and starting again are played through. Dialogs do
// not block: a test first triggers the action and then answers with ChooseFile or Answer, which
// wait for the dialog to appear. A dialog left open would be found by the next such call.
QString Plain(const char* Text) {
    return QString::fromUtf8(Text).remove(QLatin1Char('&'));
}

class DocumentWindowTest : public testing::Test {
protected:
    // The settings' path is set before the first window exists, since setPath does not touch
    // QSettings objects already made. A fatal failure here keeps the test's body from running.
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        // Never the user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Path("settings"));
        QSettings().clear();
        NewWindow();
    }

    void NewWindow() {
        // The new window is complete before the assignment destroys the old one. Pointers to the
        // old window's menus, fields and actions are invalid from here on.
        Window = std::make_unique<TDocumentWindow>();
        Window->show();
        // Focus widgets exist only in an active window, and Press sends its keys to the focus
        // widget.
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        // The menus' entries come after the first frame.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Menu(kFileMenuText)->isEmpty(); }));
    }

    QString Path(const char* Name) const { return Folder.filePath(QString::fromUtf8(Name)); }
    TForm1& Form() const { return Window->Form(); }
    TNumEdit* Field(const char* Name) const { return Form().findChild<TNumEdit*>(Name); }

    QMenu* Menu(const char* Title) const {
        for (QAction* Entry : Window->menuBar()->actions())
            if (Entry->text() == QString::fromUtf8(Title))
                return Entry->menu();
        return nullptr;
    }
    // Compares the text with its ampersands, so it wants the constant as it is and not the result
    // of Plain. Null when no entry matches; the menu itself must exist.
    QAction* Entry(const char* Title, const char* Text) const {
        for (QAction* Action : Menu(Title)->actions())
            if (Action->text() == QString::fromUtf8(Text))
                return Action;
        return nullptr;
    }

    // A paste into the field, through its keys.
    void PasteInto(const char* Name, const QString& Text) {
        TNumEdit* Edit = Field(Name);
        // Moving the focus also makes the field left behind show its display form; only the field
        // pasted into last still holds the text as pasted.
        Edit->setFocus();
        QGuiApplication::clipboard()->setText(Text);
        // Everything is selected first, so the paste replaces the old text and does not add to it.
        QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    }
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        // Real keys go to the widget with the focus as well; the window takes them when there is
        // none.
        QWidget* Focus = QApplication::focusWidget();
        QTest::keyClick(Focus ? Focus : Window.get(), Key, Modifiers);
    }

    // Asks for visibility because a closed dialog may still be among the window's children.
    template <typename T> T* Shown() const {
        for (T* Widget : Window->findChildren<T*>())
            if (Widget->isVisible())
                return Widget;
        return nullptr;
    }
    // Chooses File in the file dialog that is open now.
    void ChooseFile(const QString& File) {
        QFileDialog* Dialog = nullptr;
        // The condition stores what it finds, so Dialog is set once the wait succeeds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (Dialog = Shown<QFileDialog>()) != nullptr; }));
        Dialog->selectFile(File);
        // QFileDialog declares accept() protected, QDialog declares it public. The call through
        // the base is virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(Dialog)->accept();
    }
    // Answers the question or message that is open now by the button of that text.
    QString Answer(const char* Button) {
        QMessageBox* Box = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (Box = Shown<QMessageBox>()) != nullptr; }));
        if (Box == nullptr)
            return {};
        // Read before the click, which closes the box and may end its life.
        const QString Text = Box->text();
        for (QAbstractButton* B : Box->buttons())
            if (B->text() == QString::fromUtf8(Button)) {
                QTest::mouseClick(B, Qt::LeftButton);
                return Text;
            }
        // A missing button fails the test but leaves the box open, and the text is still returned
        // for the caller's comparison.
        ADD_FAILURE() << "no button " << Button;
        return Text;
    }

    void SaveAs(const QString& File) {
        Entry(kFileMenuText, kSaveAsText)->trigger();
        ChooseFile(File);
    }

    // Declared before Window and therefore destroyed after it: the folder with the files and
    // settings outlasts the window.
    QTemporaryDir Folder;
    std::unique_ptr<TDocumentWindow> Window;
};

const QString kCaption = QStringLiteral("VELORAN - Beispiel zur Zylinderwirkung");

TEST_F(DocumentWindowTest, TheLayoutStandsUnderTheMenuBarPixelForPixel) {
    // The form by itself, without a menu bar, is the measure for the form inside the document
    // window.
    TForm1 Lone;
    Lone.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Lone));
    QApplication::processEvents();
    const int Bar = Window->menuBar()->height();
    EXPECT_GT(Bar, 0);
    // QRect's bottom() is the last row inside: a bar 24 pixels high at the top ends at row 23, and
    // the form starts at 24.
    EXPECT_EQ(Form().geometry(),
              QRect(QPoint(0, Window->menuBar()->geometry().bottom() + 1), Lone.size()));
    EXPECT_EQ(Window->size(), Lone.size() + QSize(0, Bar));
    for (const QWidget* Control : Lone.findChildren<QWidget*>()) {
        // Controls are paired by object name, so those without one cannot be looked up in the
        // other form.
        if (Control->objectName().isEmpty())
            continue;
        const auto* Same = Form().findChild<QWidget*>(Control->objectName());
        ASSERT_NE(Same, nullptr) << Control->objectName().toStdString();
        EXPECT_EQ(Same->geometry(), Control->geometry()) << Control->objectName().toStdString();
    }
}

TEST_F(DocumentWindowTest, TheMenusOfferEveryFeatureWithItsKey) {
    struct TEntry {
        const char* Menu;
        QString Text;
        QKeySequence Key;
    };
    // An empty key is an expectation too: such an entry must have no shortcut. Entries missing
    // from this list do not fail the test.
    const std::vector<TEntry> Expected{
        {kFileMenuText, Plain(kNewText), QKeySequence::New},
        {kFileMenuText, Plain(kOpenText), QKeySequence::Open},
        {kFileMenuText, Plain(kRecentText), {}},
        {kFileMenuText, Plain(kSaveText), QKeySequence::Save},
        {kFileMenuText, Plain(kSaveAsText), QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {kFileMenuText, Plain(kExportChartText), kExportChartKey},
        {kFileMenuText, Plain(kPrintChartText), QKeySequence::Print},
        {kFileMenuText, Plain(kQuitText), QKeySequence(QStringLiteral("Ctrl+Q"))},
        {kEditMenuText, Plain(kUndoText), QKeySequence::Undo},
        {kEditMenuText, Plain(kRedoText), QKeySequence::Redo},
        {kEditMenuText, Plain(kCopyChartText), QKeySequence(QStringLiteral("Ctrl+Shift+C"))},
        {kViewMenuText, Plain(kOverlapsText), {}},
        {kViewMenuText, Plain(kCompareWithText), QKeySequence(QStringLiteral("Ctrl+Shift+D"))},
        {kViewMenuText, Plain(kCompareWithSavedText), {}},
        {kViewMenuText, Plain(kEndComparisonText), {}},
        {kHelpMenuText, Plain(kKeysText), QKeySequence(QStringLiteral("F1"))},
        {kHelpMenuText, Plain(kAboutText), {}},
    };
    for (const TEntry& E : Expected) {
        // Inside the loop the local name hides the method, hence this->.
        const QMenu* Menu = this->Menu(E.Menu);
        ASSERT_NE(Menu, nullptr) << E.Menu;
        const QAction* Found = nullptr;
        for (const QAction* A : Menu->actions())
            if (A->text().remove(QLatin1Char('&')) == E.Text)
                Found = A;
        ASSERT_NE(Found, nullptr) << E.Text.toStdString();
        EXPECT_EQ(Found->shortcut(), E.Key) << E.Text.toStdString();
    }
    // The view's zoom entries are the chart's own, whatever its steps.
    for (QAction* Zoom : Form().ZoomActions())
        EXPECT_TRUE(Menu(kViewMenuText)->actions().contains(Zoom)) << Zoom->text().toStdString();
}

// An opened file, then edited: the view compares with the file as it was.
TEST_F(DocumentWindowTest, TheViewComparesWithTheSavedState) {
    QAction* Saved = Entry(kViewMenuText, kCompareWithSavedText);
    ASSERT_NE(Saved, nullptr);
    // Emits the signal that opening the menu would emit; the entry's state is brought up to date
    // there, without a menu popping up.
    QMetaObject::invokeMethod(Menu(kViewMenuText), "aboutToShow");
    EXPECT_FALSE(Saved->isEnabled()) << "a new definition has no file";
    const QString File = Path("Stand.zylw");
    ASSERT_EQ(SaveDefinition(File, Form().GetDefinition()), std::nullopt);
    ASSERT_TRUE(Window->OpenFile(File));
    // The file keeps the old limit while the window gets the new one, which gives the comparison
    // something to report.
    PasteInto("EdSphBisLb1", QStringLiteral("+6.00"));
    QMetaObject::invokeMethod(Menu(kViewMenuText), "aboutToShow");
    ASSERT_TRUE(Saved->isEnabled());
    Saved->trigger();
    ASSERT_NE(Form().GetComparison(), nullptr);
    EXPECT_FALSE(Form().GetComparison()->Moves().empty());
    EXPECT_EQ(Form().GetComparison()->Moves().front().From, 0);
    // The squares gained go to range 1, the one whose upper sphere limit was raised.
    EXPECT_EQ(Form().GetComparison()->Moves().front().To, 1);
}

TEST_F(DocumentWindowTest, TheExportsKeyIsNoStandardKey) {
    // Walks through Qt's standard keys, each with all its bindings on the platform the test runs
    // on.
    for (int K = QKeySequence::UnknownKey + 1; K <= QKeySequence::Cancel; ++K)
        EXPECT_FALSE(
            QKeySequence::keyBindings(QKeySequence::StandardKey(K)).contains(kExportChartKey))
            << K;
}

TEST_F(DocumentWindowTest, TheOverlapsEntryAndItsCheckBoxAreOne) {
    auto* Box = Form().findChild<QCheckBox*>("ChkUeberschneidungenZeigen");
    QAction* Overlaps = Form().OverlapsAction();
    Overlaps->trigger();
    EXPECT_TRUE(Box->isChecked());
    // Aims at the box at the left edge, because a check box wider than its text does not react
    // over its whole width.
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(4, Box->height() / 2));
    EXPECT_FALSE(Overlaps->isChecked());
    EXPECT_FALSE(Window->isWindowModified()); // a way of looking, not the definition
}

// Texts pasted and stepped to the limits, saved, a new definition, and the
// file opened again: the same texts, the same model, bit for bit, the same summary.
TEST_F(DocumentWindowTest, ASavedDefinitionOpensAsItWasTyped) {
    PasteInto("EdSphVonLb2", QStringLiteral("-100.00"));
    PasteInto("EdCylBisLb2", QStringLiteral("20.00"));
    PasteInto("EdCylWirkVonLb3", QStringLiteral("abc"));
    PasteInto("EdCylTest", QStringLiteral("-0.00"));
    PasteInto("EdSphTest", QStringLiteral("+100.00"));
    Press(Qt::Key_Up, Qt::ShiftModifier); // beyond the limit, clamped back
    QTest::mouseClick(Form().findChild<QWidget*>("RbMinusCylinder"), Qt::LeftButton, {},
                      QPoint(4, 4));
    QTest::mouseClick(Form().findChild<QCheckBox*>("ChkWirkindexVerwenden2"), Qt::LeftButton, {},
                      QPoint(4, 4));
    // Left, a field shows its display form; this one keeps the pasted text.
    PasteInto("EdSphBisLb1", QStringLiteral("1.995"));
    const TDefinition Typed = Form().GetDefinition();
    ASSERT_EQ(Typed.Ranges[0].Fields[1], "1.995");
    ASSERT_FALSE(Typed.PlusCylinder);
    // Copies of the ranges, taken before the new definition replaces them in the model.
    std::vector<TRange> Ranges;
    for (int32_t I = 1; I <= kRangeCount; ++I)
        Ranges.push_back(Form().GetCylinderwirkung()->GetRange(I));
    const QString Summary =
        Form().findChild<QWidget*>("LabZusammenfassung")->accessibleDescription();

    // The definition has no file yet, so saving asks for a name first.
    Press(Qt::Key_S, Qt::ControlModifier);
    ChooseFile(Path("typed.zylw"));
    EXPECT_FALSE(Window->isWindowModified());
    Press(Qt::Key_N, Qt::ControlModifier);
    // Makes sure the new definition really replaced the typed one; otherwise opening the file
    // would prove nothing.
    ASSERT_NE(Form().GetDefinition(), Typed);
    ASSERT_TRUE(Window->OpenFile(Path("typed.zylw")));

    EXPECT_EQ(Form().GetDefinition(), Typed);
    for (int32_t I = 1; I <= kRangeCount; ++I) {
        const TRange Opened = Form().GetCylinderwirkung()->GetRange(I);
        // Compares bytes because == is not strict enough for bit for bit: it takes 0 and -0 for
        // equal.
        EXPECT_EQ(std::memcmp(&Opened, &Ranges[size_t(I - 1)], sizeof Opened), 0) << I;
    }
    EXPECT_EQ(Form().findChild<QWidget*>("LabZusammenfassung")->accessibleDescription(), Summary);
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("typed.zylw[*] – ") + kCaption);
}

TEST_F(DocumentWindowTest, ARefusedFileLeavesTheWindowAsItWas) {
    // An edit beforehand sets the marker, so the loop can show that a refused file does not clear
    // it.
    PasteInto("EdSphBisLb1", QStringLiteral("3.25"));
    const TDefinition Before = Form().GetDefinition();
    const QString Title = Window->windowTitle();
    const QByteArray Good = DefinitionBytes(Before);
    QByteArray Newer = Good;
    Newer.replace("\"version\": " + QByteArray::number(kDefinitionVersion),
                  "\"version\": " + QByteArray::number(kDefinitionVersion + 1));
    // Had the replacement found nothing, Newer would be a good file and would open.
    ASSERT_NE(Newer, Good);
    QByteArray Invisible = Good;
    // The doubled backslash puts a JSON escape into the file: a zero-width space between 3.2 and
    // 5, which looks like 3.25 on screen. The refusal has to name the field.
    Invisible.replace("\"3.25\"", "\"3.2\\u200b5\"");
    // Each file comes with a part of the message it must cause, so a refusal for the wrong reason
    // fails as well.
    const std::vector<std::pair<QByteArray, const char*>> Files{
        {Good.left(Good.size() / 3), "unvollständig"},
        {Newer, "neueren Version"},
        {Invisible, "Lieferbereich 1, Sphäre bis"},
        {QByteArray("\x89PNG\r\n", 6), "keine Definition"},
    };
    for (const auto& [Bytes, Reason] : Files) {
        QFile File(Path("bad.zylw"));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Bytes);
        // Closing writes the buffered bytes out before the window reads the file.
        File.close();
        EXPECT_FALSE(Window->OpenFile(File.fileName()));
        EXPECT_TRUE(Answer("OK").contains(QString::fromUtf8(Reason))) << Reason;
        EXPECT_EQ(Form().GetDefinition(), Before) << Reason;
        EXPECT_EQ(Window->windowTitle(), Title) << Reason;
        EXPECT_TRUE(Window->isWindowModified()) << Reason;
    }
}

TEST_F(DocumentWindowTest, TheMarkerFollowsTheChangesAndASaveClearsIt) {
    // Qt shows [*] as the mark of a modified window or leaves it out; windowTitle() returns the
    // placeholder itself, whatever the state.
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("[*]") + kCaption);
    EXPECT_FALSE(Window->isWindowModified());
    PasteInto("EdSphBisLb1", QStringLiteral("4"));
    EXPECT_TRUE(Window->isWindowModified()); // a new definition, changed
    SaveAs(Path("a.zylw"));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("a.zylw[*] – ") + kCaption);
    EXPECT_FALSE(Window->isWindowModified());

    Press(Qt::Key_Up);
    EXPECT_TRUE(Window->isWindowModified());
    // The marker goes out although two changes were made since saving: what counts is whether the
    // definition equals the saved one.
    Press(Qt::Key_Z, Qt::ControlModifier); // back to the saved text
    EXPECT_FALSE(Window->isWindowModified());
    QTest::mouseClick(Form().findChild<QCheckBox*>("ChkWirkindexVerwenden3"), Qt::LeftButton, {},
                      QPoint(4, 4));
    EXPECT_TRUE(Window->isWindowModified());
    Press(Qt::Key_S, Qt::ControlModifier); // to the open file, without a dialog
    EXPECT_FALSE(Window->isWindowModified());
    const TDefinitionRead Read = OpenDefinition(Path("a.zylw"));
    // The result is either a definition or something else, so its kind is checked before
    // Ranges[2], the third range, is read.
    ASSERT_TRUE(std::holds_alternative<TDefinition>(Read));
    EXPECT_FALSE(std::get<TDefinition>(Read).Ranges[2].Verwenden);
}

TEST_F(DocumentWindowTest, ClosingWithChangesAsks) {
    PasteInto("EdSphBisLb1", QStringLiteral("4"));
    Window->close();
    // close() has returned with the question still open, and cancelling leaves the window as it
    // was.
    EXPECT_EQ(Answer(kCancelText), QString::fromUtf8(kKeepChangesQuestion));
    EXPECT_TRUE(Window->isVisible());

    Window->close();
    Answer(kKeepText);
    // Keeping a definition that has no file leads on to the save dialog; the window closes after a
    // file is chosen.
    ChooseFile(Path("kept.zylw"));
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(std::get<TDefinition>(OpenDefinition(Path("kept.zylw"))).Ranges[0].Fields[1], "4");

    NewWindow();
    PasteInto("EdSphBisLb1", QStringLiteral("5"));
    Window->close();
    Answer(kDiscardText);
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(DocumentWindowTest, NewAsksThenShowsTheStartValues) {
    // Taken before the edit, as the measure for what a new definition must show.
    const TDefinition Start = Form().GetDefinition();
    PasteInto("EdSphBisLb1", QStringLiteral("4"));
    Press(Qt::Key_N, Qt::ControlModifier);
    Answer(kCancelText);
    EXPECT_NE(Form().GetDefinition(), Start);
    Press(Qt::Key_N, Qt::ControlModifier);
    Answer(kDiscardText);
    EXPECT_EQ(Form().GetDefinition(), Start);
    EXPECT_FALSE(Window->isWindowModified());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("[*]") + kCaption);
}

QStringList RecentEntries(QMenu& Recent) {
    // The entries are brought up to date when the menu is about to show, so the signal is emitted
    // before they are read.
    emit Recent.aboutToShow();
    QStringList Names;
    for (const QAction* A : Recent.actions())
        if (A->isEnabled())
            Names << A->text();
    return Names;
}

TEST_F(DocumentWindowTest, TheRecentFilesKeepTheNewestEight) {
    QStringList Saved;
    // Two more than the list holds: with room for eight, d1 to d10 are saved, and d10 down to d3
    // must remain.
    for (int N = 1; N <= TRecentFiles::kMaxCount + 2; ++N) {
        const QString Name = QStringLiteral("d%1.zylw").arg(N);
        SaveAs(Folder.filePath(Name));
        Saved.prepend(Name);
    }
    QMenu* Recent = Entry(kFileMenuText, kRecentText)->menu();
    EXPECT_EQ(RecentEntries(*Recent), Saved.mid(0, TRecentFiles::kMaxCount));

    // Kept across windows, as the program keeps them across starts.
    NewWindow();
    Recent = Entry(kFileMenuText, kRecentText)->menu();
    ASSERT_EQ(RecentEntries(*Recent), Saved.mid(0, TRecentFiles::kMaxCount));
    // One that vanished is removed, with a note, and the window stays.
    ASSERT_TRUE(QFile::remove(Path("d9.zylw")));
    const TDefinition Before = Form().GetDefinition();
    // The newest file stands first, so index 0 is d10 and index 1 is d9, the one just deleted.
    Recent->actions()[1]->trigger();
    EXPECT_TRUE(Answer("OK").contains(QStringLiteral("„d9.zylw“ gibt es nicht mehr")));
    EXPECT_EQ(Form().GetDefinition(), Before);
    // Reading the entries again also refreshes the menu, so index 0 below refers to the list
    // without d9.
    EXPECT_FALSE(RecentEntries(*Recent).contains(QStringLiteral("d9.zylw")));
    // Choosing one opens it.
    Recent->actions()[0]->trigger();
    EXPECT_EQ(Window->FileName(), Path("d10.zylw"));
}

TEST_F(DocumentWindowTest, TheSaveDialogStartsInTheOpenFilesFolder) {
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("sub")));
    SaveAs(Path("sub/b.zylw"));
    Entry(kFileMenuText, kSaveAsText)->trigger();
    // Looked up without waiting: the dialog has to be visible as soon as the trigger returns.
    QFileDialog* Dialog = Shown<QFileDialog>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->directory().absolutePath(), QDir(Path("sub")).absolutePath());
    Dialog->reject();
}

TEST_F(DocumentWindowTest, AFailedSaveSaysWhyAndKeepsTheMarker) {
    // The folder does not exist, so the very first save of a definition without a file fails.
    SaveAs(Path("sub-gone/c.zylw"));
    EXPECT_FALSE(Answer("OK").isEmpty());
    PasteInto("EdSphBisLb1", QStringLiteral("4"));
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("d")));
    SaveAs(Path("d/c.zylw"));
    // The open file's folder disappears after a successful save; the next save goes to the same
    // path without a dialog and cannot write there.
    ASSERT_TRUE(QDir(Path("d")).removeRecursively());
    // Steps the field once more, so there is an unsaved change whose marker the failed save must
    // keep.
    Press(Qt::Key_Up);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Answer("OK").contains(QStringLiteral("„c.zylw“ lässt sich nicht speichern")));
    EXPECT_TRUE(Window->isWindowModified());
}

TEST_F(DocumentWindowTest, ADroppedFileOpens) {
    TDefinition D = Form().GetDefinition();
    // Differs from what the window shows; with an equal definition the check at the end would pass
    // without the file being opened.
    D.TestSph = "2.50";
    // SaveDefinition returns an empty optional on success, so false is the good outcome.
    ASSERT_FALSE(SaveDefinition(Path("dropped.zylw"), D));
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Path("dropped.zylw"))});
    const QPoint At = Window->rect().center();
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Window.get(), &Enter);
    EXPECT_TRUE(Enter.isAccepted());
    QDropEvent Drop(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    // Sent directly, the drop arrives whether or not the enter event was accepted, which is why
    // that is checked by itself. The window has no unsaved changes, so no question comes before
    // the file opens.
    QApplication::sendEvent(Window.get(), &Drop);
    EXPECT_EQ(Form().GetDefinition(), D);
    EXPECT_EQ(Window->FileName(), Path("dropped.zylw"));
}

} // namespace
