// SPDX-License-Identifier: MIT
#pragma once

// The chart as a picture: copied to the clipboard, or saved as a file in one
// of the picture formats, both painted whole by the chart's own painter on a
// thread of their own while the window goes on.

#include "PictureFile.h"

#include <QObject>
#include <QString>

class QAction;
class QFileDialog;
class QWidget;
class TBackgroundJobs;
class TCylinderwirkung;

class TChartExport : public QObject {
    Q_OBJECT
public:
    // The model must outlive this; messages and the dialog open over Parent.
    TChartExport(const TCylinderwirkung& Model, QWidget* Parent);
    ~TChartExport() override;

    // The chart menu's entries, in their order.
    QList<QAction*> Actions() const;

    void Copy();
    // Opens the save dialog; the chart is written once a name is chosen.
    void Save();
    // The chart as the model is now, written to FileName in Format.
    void Write(const QString& FileName, TPictureFormat Format);

private:
    void Chosen(QFileDialog& Dialog);
    void ShowWriteFailure(const QString& FileName, const QString& Reason);

    const TCylinderwirkung& FModel;
    QWidget* FParent;
    QAction* FCopy;
    QAction* FSave;
    // Owned by this object, so that being destroyed waits for the jobs.
    TBackgroundJobs* FJobs;
    // Where the chart was saved last, for the next save in this session;
    // empty before the first.
    QString FSaveFolder;
};
