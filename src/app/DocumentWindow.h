// SPDX-License-Identifier: MIT
#pragma once

// The program's window: the form with its chart under a menu bar, and the
// definition it shows as a document that is opened, changed and saved.

#include "Definition.h"
#include "RecentFiles.h"

#include <QMainWindow>
#include <QString>

#include <functional>

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class TForm1;

class TDocumentWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TDocumentWindow(QWidget* Parent = nullptr);
    ~TDocumentWindow() override;

    TForm1& Form() const { return *FForm; }
    // The open definition's file; empty for a new one.
    const QString& FileName() const { return FFileName; }

    // Shows the definition of File, or, when it is refused, says why and
    // keeps what the window showed. Asks nothing.
    bool OpenFile(const QString& File);

protected:
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void CreateMenus();
    void CreateFileMenu(QMenu* Menu);
    void CreateEditMenu(QMenu* Menu);
    void CreateViewMenu(QMenu* Menu);
    void CreateHelpMenu(QMenu* Menu);
    QAction* AddAction(QMenu* Menu, const char* Text, void (TDocumentWindow::*Slot)(),
                       const QKeySequence& Key = {});

    void New();
    void Open();
    void Save();
    void SaveAs();
    void UndoInField();
    void RedoInField();
    void ShowEditState();
    void ShowKeys();
    void ShowAbout();
    void ShowRecentFiles();
    void OpenRecent(const QString& File);

    // Then runs once unsaved changes are saved or discarded; not at all
    // when the user cancels or the save fails.
    void KeepChangesThen(const std::function<void()>& Then);
    void SaveThen(const std::function<void()>& Then);
    void SaveAsThen(const std::function<void()>& Then);
    bool Write(const QString& File);
    void Saved(const QString& File, const TDefinition& Definition);
    void Edited();
    void ShowCaption();
    void ShowMessage(const QString& Text);

    TForm1* FForm;
    // What the file holds, or the start values for a new definition.
    TDefinition FSaved;
    // The layout's start values, which "Neu" shows.
    TDefinition FStart;
    QString FFileName;
    TRecentFiles FRecentFiles;
    QMenu* FRecentMenu = nullptr;
    QAction* FUndo = nullptr;
    QAction* FRedo = nullptr;
    // The user has chosen to close, changes saved or discarded.
    bool FMayClose = false;
};
