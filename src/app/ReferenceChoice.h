// SPDX-License-Identifier: MIT
#pragma once

// The choice of the definition the chart is compared with: a definition
// file, or the open one as it was saved last, read as the window's fields
// read their texts; and the end of the comparison.

#include "Definition.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QFileDialog;
class QWidget;
class TCylinderwirkung;

class TReferenceChoice : public QObject {
    Q_OBJECT
public:
    // The dialogs and messages open over Window.
    explicit TReferenceChoice(QWidget* Window);

    // The entries "Vergleichen mit …", "Mit gespeichertem Stand
    // vergleichen" and "Vergleich beenden", in this order.
    QList<QAction*> Actions() const;

    // What the open definition's file held when it was saved or opened,
    // with the file's name; none while the definition has no file, which
    // leaves its entry off.
    using TSaved = std::optional<std::pair<TDefinition, QString>>;
    void SetSaved(std::function<TSaved()> Saved);
    // Whether a comparison runs, which the entry that ends it follows.
    void SetComparing(bool Comparing);
    // Enables the saved state's entry while there is one: before a menu
    // with it shows, as the definition may have got a file meanwhile.
    void UpdateSaved();

    // Opens the file dialog; the file chosen becomes the reference.
    void ChooseFile();
    // The definition in FileName as the reference, or a message why not.
    void CompareWithFile(const QString& FileName);
    void CompareWithSaved();

signals:
    // Reference is a definition's model, extents calculated; Name is what
    // the window calls it.
    void Chosen(const TCylinderwirkung& Reference, const QString& Name);
    void Ended();

private:
    QWidget* FWindow;
    QAction* FChoose;
    QAction* FSaved;
    QAction* FEnd;
    std::function<TSaved()> FSavedState;
    // Where the last reference was chosen from.
    QString FFolder;
};
