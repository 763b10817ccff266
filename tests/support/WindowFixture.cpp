// SPDX-License-Identifier: MIT
#include "WindowFixture.h"

#include "ChartGeometry.h"
#include "ChartOracle.h"
#include "ChartSummary.h"
#include "Edit2.h"
#include "Pixels.h"
#include "ProgramWindow.h"
#include "RangeExplanation.h"
#include "SummaryView.h"
#include "cylinderwirkungTypes.h"

#include <QLabel>

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <map>

void TWindowFixture::SetUp() {
    Form = std::make_unique<TForm1>();
    ShowProgramWindow(*Form, WheelRouter);
    // A failed assertion here ends SetUp, and the test framework then skips the test's body.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // What the window does right after its first frame is done, as before
    // any user could reach it.
    PaintPending();
}

const TCylinderwirkung& TWindowFixture::Model() const {
    return *Form->GetCylinderwirkung();
}

QImage TWindowFixture::WholeChart() const {
    auto* Scroll = Form->findChild<QScrollArea*>("ScrollBox1");
    // Moves the real window's scroll bars, although the method is const, and does not put them
    // back.
    Scroll->horizontalScrollBar()->setValue(0);
    Scroll->verticalScrollBar()->setValue(0);
    auto* Box = Form->findChild<QWidget*>("PaintBox1");
    Box->grab(); // the first paint sizes the panel to the chart
    QImage Chart = Box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The zoom written in the strips' corner is the window's, not the chart's.
    QPainter(&Chart).fillRect(0, 0, ChartGeometry::kLeftMargin, ChartGeometry::kTopMargin,
                              Qt::white);
    return Chart;
}

void TWindowFixture::Type(const char* Name, const char* Text) {
    auto* Field = Form->findChild<TNumEdit*>(Name);
    // Leaves only this method when the field is missing; the calling test goes on with the failure
    // recorded.
    ASSERT_NE(Field, nullptr) << Name;
    Field->setFocus(Qt::TabFocusReason);
    // With everything selected, the first key replaces the old text. An empty Text sends no key
    // and so leaves the field as it was.
    Field->selectAll();
    QTest::keyClicks(Field, Text);
}

void PaintPending() {
    // A paint handled in one round may post another, which the next round delivers. The fixed
    // number of rounds keeps a window that repaints without end from hanging the test.
    for (int I = 0; I < 3; ++I) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QImage Screen(QWidget& Window) {
    PaintPending();
    QPaintDevice* Device = Window.backingStore()->paintDevice();
    // The cast below holds only for a backing store that paints into a QImage; any other kind
    // gives a null image.
    if (Device == nullptr || Device->devType() != QInternal::Image)
        return {};
    return static_cast<QImage*>(Device)->convertToFormat(QImage::Format_RGB32);
}

QImage ClipboardChart() {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    if (Data == nullptr || !Data->hasFormat("image/png"))
        return {};
    // Bytes that are no readable PNG also end as a null image.
    return QImage::fromData(Data->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Builds two tables from colour to number of squares, one from the painted pixels and one from
// SummarizeChart, and compares them. Then it checks that the label's text begins with the
// explanation of the same summary.
void TWindowFixture::ExpectSummaryShowsTheChart() const {
    const TCylinderwirkung& M = Model();
    const QImage Chart = WholeChart();
    // A pixel of each square's inside, clear of a red frame and of a mark.
    std::map<TColor, int64_t> Shown;
    for (int64_t K = 0; K < M.GetColumnCount(); ++K)
        for (int64_t J = 0; J < M.GetRowCount(); ++J) {
            const TRect Square = CellRect(M, M.GetRowSph(J), M.GetColumnCyl(K));
            // A colour's first square creates its entry at 0. A square whose corner is at (40, 60)
            // is read at (43, 63).
            ++Shown[PixelAt(Chart, Square.Left + 3, Square.Top + 3)];
        }
    const TChartSummary Summary = SummarizeChart(M);
    std::map<TColor, int64_t> Counted;
    // Zero counts get no entry, here and for the ranges below: a colour that no pixel shows has
    // none in Shown, and an extra key with 0 would make the maps differ. A range wholly covered by
    // others is such a case.
    if (Summary.White > 0)
        Counted[clWhite] = Summary.White;
    for (int32_t I = 1; I <= int32_t(Summary.Ranges.size()); ++I)
        if (const int64_t N = Summary.Ranges[size_t(I - 1)].Decides; N > 0)
            Counted[TCylinderwirkung::GetRangeColor(I)] = N;
    EXPECT_EQ(Shown, Counted);
    const auto* Label = Form->findChild<TSummaryView*>("LabZusammenfassung");
    ASSERT_NE(Label, nullptr);
    // The counts come first; what is wrong with the definition may follow.
    const std::string Counts = ExplainChart(Summary, kWindowRangeCount);
    // The label may hold more than the counts, so only its beginning is compared.
    const std::string Text = Label->GetText().toStdString();
    EXPECT_EQ(Text.substr(0, Counts.size()), Counts);
    // The counts must end where the text or its line ends; otherwise counts ending in 12 would
    // also match a label that reads 123 there.
    EXPECT_TRUE(Text.size() == Counts.size() || Text[Counts.size()] == '\n') << Text;
}
