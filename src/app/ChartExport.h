// SPDX-License-Identifier: MIT
#pragma once

// The chart as a picture: copied to the clipboard, or saved as a file in one
// of the picture formats, both painted whole by the chart's own painter on a
// thread of their own while the window goes on. The newest request for the
// clipboard or for a file wins; the window waits for its saves before it
// closes.

#include "PictureFile.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <QString>
#include <string>

#include <optional>

class QAction;
class QEvent;
class QFileDialog;
class QProgressDialog;
class QWidget;
class TBackgroundJobs;
class TChartComparison;
class TCylinderwirkung;

// The chart's export's key: free in Qt's list of standard keys.
inline const QKeySequence kExportChartKey(Qt::CTRL | Qt::SHIFT | Qt::Key_E);

class TChartExport : public QObject {
    Q_OBJECT
public:
    // The program's exit status when a save failed after the window was
    // asked to close.
    static constexpr int kExitSaveLost = 1;
    // Exports painted at once, each holding a picture of the chart.
    static constexpr int kMaxRunningJobs = 2;

    // The model must outlive this; messages and the dialog open over Parent,
    // the window, whose closing waits for the saves.
    TChartExport(const TCylinderwirkung& Model, QWidget* Parent);
    ~TChartExport() override;

    // The chart menu's entries, in their order.
    QList<QAction*> Actions() const;
    QAction* CopyAction() const;
    QAction* ExportAction() const;

    // The comparison whose marks the outputs show, as the window's chart
    // does; none for none. It must outlive this or the next call.
    // The reference is named ReferenceName in a document's header.
    void SetReference(const TChartComparison* Comparison, const QString& ReferenceName) {
        FComparison = Comparison;
        FReferenceName = ReferenceName.toStdString();
    }

    void Copy();
    // Opens the save dialog; the chart is written once a name is chosen.
    void Save();
    // The chart as the model is now, written to FileName in Format.
    void Write(const QString& FileName, TPictureFormat Format);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Chosen(QFileDialog& Dialog);
    void AskToReplace(const QString& FileName, TPictureFormat Format);
    void Written(const QString& FileName, TPictureFormat Format,
                 const std::optional<QString>& Failure);
    void ShowWriteFailure(const QString& FileName, const QString& Reason);
    void HoldClose();
    void CloseWhenDone();

    const TCylinderwirkung& FModel;
    const TChartComparison* FComparison = nullptr;
    std::string FReferenceName;
    QWidget* FParent;
    QAction* FCopy;
    QAction* FSave;
    // Owned by this object, so that being destroyed stops the jobs.
    TBackgroundJobs* FJobs;
    // Where and how the chart was saved last, for the next save in this
    // session; the folder is empty before the first.
    QString FSaveFolder;
    TPictureFormat FSaveFormat = kPictureFormats.front().Format;
    // Failure messages still shown.
    int FFailuresShown = 0;
    // Asked to close while saves ran: the window closes once they are done
    // and their failures seen; a failure meanwhile ends the program with
    // kExitSaveLost.
    bool FClosing = false;
    bool FSaveLost = false;
    QProgressDialog* FClosingNote = nullptr;
};
