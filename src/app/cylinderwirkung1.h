// SPDX-License-Identifier: MIT
#pragma once

#include "ChartComparison.h"
#include "ChartSummary.h"
#include "Definition.h"
#include "DefinitionProblems.h"
#include "PaintBox.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class TCanvas;
class TChartChanges;
class TChartExport;
class TChartPrint;
class TChartPainter;
class TChartView;
class TCylinderwirkung;
class TReferenceChoice;
class TNumEdit;
class TSharedToolTip;
struct TRect;
struct TTestwertTexts;
namespace Ui {
class TForm1;
}

// The program's one window: three delivery ranges, the notation, a test
// prescription, and the chart that follows every edit.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    const TCylinderwirkung* GetCylinderwirkung() const { return FCylinderwirkung.get(); }

    // Compares the chart with Reference, a definition's model, named Name
    // in the summary, until the comparison ends: its squares decided
    // otherwise carry marks, and the summary tells the moves.
    void CompareWith(const TCylinderwirkung& Reference, const QString& Name);
    void EndComparison();
    // None while no comparison runs.
    const TChartComparison* GetComparison() const;
    // Chooses the reference and ends the comparison; its actions are the
    // window's.
    TReferenceChoice& ReferenceChoice() const { return *FReferenceChoice; }

    // What the inputs show now, and all of them shown at once, with one
    // recalculation; the field's undo history starts anew.
    TDefinition GetDefinition() const;
    void ShowDefinition(const TDefinition& Definition);

    // The chart's actions, for the menu bar: the same ones its context menu
    // and its keys use.
    QAction* CopyChartAction() const;
    QAction* ExportChartAction() const;
    QAction* PrintChartAction() const;
    QList<QAction*> ZoomActions() const;
    // Checked while the overlaps show; it and the check box follow each other.
    QAction* OverlapsAction() const { return FOverlapsAction; }

signals:
    // A field's text, a range's check box or the notation changed.
    void DefinitionEdited();

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void FormCreate();
    void FormDestroy();
    void EdLbChange();
    void ShowTestwert(const TTestwertTexts& Testwert);
    // What the whole chart shows, under the tip text.
    void ShowSummary();
    // Everything that shows the chart shows Comparison's marks.
    void ShowReference(const TChartComparison* Comparison);
    // The fields whose values lie outside their limits, named as the summary names them.
    std::vector<TFieldValue> FieldsOutsideTheirLimits() const;
    void ComparisonChanged();
    // Repaints the squares of the visible chart that the last edit changed;
    // all of it when the chart's size or notation changed.
    void RepaintChanges();
    void PaintBox1Paint(TCanvas& Canvas, const std::vector<TRect>& Exposed);
    void FitPanelToChart();
    void ShowTestSquare();
    void ChartZoomed();

    void ShowChartMenu(const QPoint& Pos);

    TPaintBox::THint PaintBox1Hint(const QPoint& Pos) const;

    // The decimals each kind of field shows.
    void ShowFieldDecimals();
    void ConnectInputs();
    void MakeOverlapsAction();
    // The smallest size at which the window still serves.
    void KeepUsableWhenSmall();
    void ShowPanelColors();
    // Puts the range colour swatches inside their group boxes' frames.
    void SeatSwatches();
    // Backdrops behind the fields of each group box.
    void SeatBackdrops();
    void MakeTestValueSelectable();
    void FitLabelsToText();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<TCylinderwirkung> FCylinderwirkung;
    // Kept from one paint to the next, so that it keeps its label images.
    std::unique_ptr<TChartPainter> FChartPainter;
    // What the chart on screen shows, to find what an edit changes.
    std::unique_ptr<TChartChanges> FChartChanges;
    // Keeps each range's runs, so that an edit recounts only what it changed.
    TChartSummarizer FChartSummarizer;
    // What the summary view shows the text of.
    std::optional<TChartSummary> FShownSummary;
    std::optional<std::vector<TMove>> FShownMoves;
    std::vector<std::string> FShownProblems;
    // The reference the chart is compared with, and its name.
    std::optional<TChartComparison> FComparison;
    QString FReferenceName;
    // The test value's explanation its fields and labels show as tooltip;
    // a child of the window.
    TSharedToolTip* FTestwertTip = nullptr;
    // Distance of the scroll box's right and bottom edges from the window's,
    // kept as the window is resized.
    QSize FScrollBoxMargin;
    // Distance of the summary's bottom edge from the window's, kept likewise.
    int FSummaryMargin = 0;
    // The summary's place in the left column, where it has that many rows'
    // room; in a window too short for it, it stands under the chart.
    QRect FSummaryHome;
    static constexpr int kLeastSummaryRows = 3;
    void PlaceSummary(QSize Window);
    // The chart on the clipboard or in a file; a child of the window.
    TChartExport* FChartExport = nullptr;
    TChartPrint* FChartPrint = nullptr;
    TReferenceChoice* FReferenceChoice = nullptr;
    // The scrolled chart's strips and keys; a child of the window.
    TChartView* FChartView = nullptr;
    QAction* FOverlapsAction = nullptr;
};
