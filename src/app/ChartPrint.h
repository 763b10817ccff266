// SPDX-License-Identifier: MIT
#pragma once

// The chart on paper: the print dialog, then the pages, painted by a job on a
// thread of its own while the window goes on. The first page carries the
// header, every page the cylinder labels at its top and its number below. A
// print into a PDF file replaces the file whole, or leaves it as it was.

#include <QObject>
#include <QString>

#include <QPointer>
#include <string>

#include <memory>

class QAction;
class QDialog;
class QWidget;
class TBackgroundJobs;
class TChartComparison;
class TChartHeader;
class TCylinderwirkung;
class TPrintPages;
class TPrinter;

class TChartPrint : public QObject {
    Q_OBJECT
public:
    // Prints painted at once; each on a printer is a print of its own, none
    // replaces another; of those into one file the newest is kept.
    static constexpr int kMaxRunningPrints = 4;

    // The model must outlive this; the dialog and messages open over Parent.
    TChartPrint(const TCylinderwirkung& Model, QWidget* Parent);
    ~TChartPrint() override;

    // The chart menu's entry.
    QAction* Action() const { return FPrint; }

    // The comparison whose marks the pages show; none for none. It must
    // outlive this or the next call.
    // The reference is named ReferenceName in a document's header.
    void SetReference(const TChartComparison* Comparison, const QString& ReferenceName) {
        FComparison = Comparison;
        FReferenceName = ReferenceName.toStdString();
    }

    // Opens the print dialog; the chart is printed once it is accepted. Where
    // Qt's print support cannot be loaded, says that the chart was not printed.
    void Print();
    // The chart as the model is now, printed on a printer set up already.
    void PrintOn(std::shared_ptr<TPrinter> Printer);

private:
    void ShowPrintFailure();
    // A print into File failed for Reason.
    void ShowPrintFailure(const QString& File, const QString& Reason);

    const TCylinderwirkung& FModel;
    const TChartComparison* FComparison = nullptr;
    std::string FReferenceName;
    QWidget* FParent;
    QAction* FPrint;
    // Owned by this object, so that being destroyed waits for the jobs.
    TBackgroundJobs* FJobs;
    // Prints asked for so far, which names each print's job.
    int FPrints = 0;
    // The dialog while it is open, gone before the printer it sets up.
    QPointer<QDialog> FDialog;
};

// Paints the model's chart with Header on Printer's pages, all of them or the
// range the printer was given, with the marks of Comparison where one is
// given; false when the printer would not start.
bool PrintChartPages(const TCylinderwirkung& Model, const TChartHeader& Header,
                     TPrintPages& Printer, const TChartComparison* Comparison = nullptr);
