// SPDX-License-Identifier: MIT
#pragma once

#include "PaintBox.h"

#include <QString>
#include <QWidget>

#include <memory>

class TBackgroundJobs;
class TCanvas;
class TChartPainter;
class TCylinderwirkung;
class TNumEdit;
struct TRect;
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

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void FormCreate();
    void FormDestroy();
    void EdLbChange();
    void ShowTestwert();
    void PaintBox1Paint(TCanvas& Canvas, const TRect& Exposed);

    // The chart as a picture: on the clipboard or in a PNG or PDF file, both
    // painted whole by the window's own painter.
    void ShowChartMenu(const QPoint& Pos);
    void CopyChart();
    void SaveChart();
    void WriteChart(const QString& FileName);
    void ShowWriteFailure(const QString& FileName, const QString& Reason);

    TPaintBox::THint PaintBox1Hint(const QPoint& Pos) const;
    void ShowTestwertHints();

    void ConnectInputs();
    void ShowPanelColors();
    void FitLabelsToText();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<TCylinderwirkung> FCylinderwirkung;
    // Kept from one paint to the next, so that it keeps its label images.
    std::unique_ptr<TChartPainter> FChartPainter;
    // Distance of the scroll box's right and bottom edges from the window's,
    // kept as the window is resized.
    QSize FScrollBoxMargin;
    // Copies and saves of the chart, painted and written away from the
    // window's thread.
    std::unique_ptr<TBackgroundJobs> FChartJobs;
    // Where the chart was saved last, for the next save in this session;
    // empty before the first.
    QString FSaveFolder;
};
