// SPDX-License-Identifier: MIT
#include "cylinderwirkung1.h"
#include "ui_cylinderwirkung1.h"

#include "AccessibleNames.h"
#include "AfterFirstFrame.h"
#include "Backdrop.h"
#include "Canvas.h"
#include "ChartChanges.h"
#include "ChartComparison.h"
#include "ChartExport.h"
#include "ChartGeometry.h"
#include "ChartPainter.h"
#include "ChartPrint.h"
#include "ChartSummary.h"
#include "ChartView.h"
#include "Colors.h"
#include "ComparisonText.h"
#include "Definition.h"
#include "DefinitionProblems.h"
#include "Dtools1.h"
#include "Edit2.h"
#include "ElidedLabel.h"
#include "LayoutLoading.h"
#include "ModelInputs.h"
#include "NumberText.h"
#include "ProgramFaces.h"
#include "RangeControls.h"
#include "RangeExplanation.h"
#include "ReferenceChoice.h"
#include "SharedToolTip.h"
#include "SummaryView.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QMenu>
#include <QRadioButton>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// Where a right-aligned label ending at Right stops growing to the left: at
// the widget left of it on its row, or inside the frame of its box.
int LeftBound(const QLabel* Label, int Right) {
    constexpr int kGap = 4;
    int Bound = kGap;
    for (const QWidget* Other :
         Label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect R = Other->geometry();
        const bool OnTheRow = R.top() <= Label->geometry().bottom() && R.bottom() >= Label->y();
        if (Other != Label && OnTheRow && R.right() < Right)
            Bound = std::max(Bound, R.right() + 1 + kGap);
    }
    return Bound;
}

// The size a label's own hint gives it, from one layout of its text where
// the hint makes three (it also works out the label's least size). That
// holds for one line of plain text without frame, margin or indent; a
// label that lays its text out as a document, to let it be selected, keeps
// its hint.
QSize TextSize(QLabel& Label) {
    Label.ensurePolished();
    const bool OneLine = !Label.wordWrap() && Label.frameWidth() == 0 && Label.margin() == 0 &&
                         Label.indent() < 0 && Label.contentsMargins().isNull() &&
                         !Qt::mightBeRichText(Label.text()) &&
                         !Label.textInteractionFlags().testAnyFlags(Qt::TextSelectableByMouse |
                                                                    Qt::TextSelectableByKeyboard);
    if (!OneLine)
        return Label.sizeHint();
    // The room the hint lays the line out in, aligned as the label is
    // except for centring, which only moves the text.
    constexpr int kRoom = 2000;
    const int Flags = QStyle::visualAlignment(Label.layoutDirection(), Label.alignment()) &
                      ~(Qt::AlignHCenter | Qt::AlignVCenter);
    return Label.fontMetrics()
        .boundingRect(QRect(0, 0, kRoom, kRoom), Flags, Label.text())
        .size()
        .expandedTo(Label.minimumSize());
}

// A label sizes itself to its text: a right-aligned one keeps its right
// edge and grows to the left, as far as its row leaves room (a longer text
// shows elided), any other keeps its left edge.
void FitToText(QLabel* Label) {
    const int Right = Label->x() + Label->width();
    Label->resize(TextSize(*Label));
    if (Label->alignment().testFlag(Qt::AlignRight)) {
        const int Left = std::max(Right - Label->width(), LeftBound(Label, Right));
        Label->setGeometry(Left, Label->y(), Right - Left, Label->height());
    }
}

void SetBackground(QWidget& Widget, TColor Color) {
    QPalette Palette = Widget.palette();
    Palette.setColor(QPalette::Window, ColorToQColor(Color));
    Widget.setPalette(Palette);
}

void SetCaption(QLabel* Label, const QString& Caption) {
    if (Label->text() == Caption)
        return; // most keystrokes leave the test value as it is
    Label->setText(Caption);
    NameTestValue(*Label);
    FitToText(Label);
}

} // namespace

TForm1::TForm1(QWidget* Parent) : QWidget(Parent), ui(std::make_unique<Ui::TForm1>()) {
    UseProgramFaces();
    {
        TLayoutLoading Loading(this);
        ui->setupUi(this);
        ShowFieldDecimals();
    }
    for (QLabel* Label : {ui->LabSph, ui->LabCyl})
        new TElidedLabel(*Label);
    // uic gives a top-level form only its size; the layout's position as
    // well, unless the form is a window's content.
    if (isWindow())
        move(32, 19);
    FScrollBoxMargin = size() - QSize(ui->ScrollBox1->geometry().right() + 1,
                                      ui->ScrollBox1->geometry().bottom() + 1);
    FSummaryMargin = height() - (ui->LabZusammenfassung->geometry().bottom() + 1);
    FSummaryHome = ui->LabZusammenfassung->geometry();
    FitLabelsToText();
    SeatSwatches();
    KeepUsableWhenSmall();
    ShowPanelColors();
    ui->PaintBox1->SetOnPaint([this](TCanvas& Canvas, const std::vector<TRect>& Exposed) {
        PaintBox1Paint(Canvas, Exposed);
    });
    ui->PaintBox1->SetOnHint([this](const QPoint& Pos) { return PaintBox1Hint(Pos); });
    ui->PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->PaintBox1, &QWidget::customContextMenuRequested, this, &TForm1::ShowChartMenu);

    ConnectInputs();
    MakeOverlapsAction();
    FormCreate();
    // The first frame shows none of it, and paints the group boxes behind
    // the fields anyway.
    new TAfterFirstFrame(*this, [this] {
        MakeTestValueSelectable();
        NameForScreenReaders(*ui);
        SeatBackdrops();
    });
}

void TForm1::ShowFieldDecimals() {
    for (const TRangeControls& Range : RangeControls(*ui)) {
        const std::array<TNumEdit*, kRangeFieldCount> Fields = Range.Fields();
        for (size_t K = 0; K < Fields.size(); ++K)
            Fields[K]->SetDecimals(kRangeFields[K].Decimals);
    }
    ui->EdSphTest->SetDecimals(kTestSphField.Decimals);
    ui->EdCylTest->SetDecimals(kTestCylField.Decimals);
}

void TForm1::MakeOverlapsAction() {
    QCheckBox* Box = ui->ChkUeberschneidungenZeigen;
    FOverlapsAction = new QAction(QString::fromUtf8(kOverlapsText), this);
    FOverlapsAction->setCheckable(true);
    FOverlapsAction->setChecked(Box->isChecked());
    connect(FOverlapsAction, &QAction::toggled, Box, &QCheckBox::setChecked);
    connect(Box, &QCheckBox::toggled, FOverlapsAction, &QAction::setChecked);
}

TDefinition TForm1::GetDefinition() const {
    TDefinition Definition;
    Definition.PlusCylinder = ui->RbPlusCylinder->isChecked();
    Definition.TestSph = ui->EdSphTest->text().toStdString();
    Definition.TestCyl = ui->EdCylTest->text().toStdString();
    size_t I = 0;
    for (const TRangeControls& Range : RangeControls(*ui)) {
        TRangeTexts& Texts = Definition.Ranges[I++];
        Texts.Verwenden = Range.Verwenden->isChecked();
        const std::array<TNumEdit*, kRangeFieldCount> Fields = Range.Fields();
        for (size_t K = 0; K < Fields.size(); ++K)
            Texts.Fields[K] = Fields[K]->text().toStdString();
    }
    return Definition;
}

void TForm1::ShowDefinition(const TDefinition& Definition) {
    std::vector<TNumEdit*> Fields{ui->EdSphTest, ui->EdCylTest};
    {
        // Every input at once: the fields ignore their changes meanwhile,
        // the buttons are not heard.
        const TLayoutLoading Loading(this);
        const QSignalBlocker Plus(ui->RbPlusCylinder);
        const QSignalBlocker Minus(ui->RbMinusCylinder);
        (Definition.PlusCylinder ? ui->RbPlusCylinder : ui->RbMinusCylinder)->setChecked(true);
        ui->EdSphTest->setText(QString::fromStdString(Definition.TestSph));
        ui->EdCylTest->setText(QString::fromStdString(Definition.TestCyl));
        size_t I = 0;
        for (const TRangeControls& Range : RangeControls(*ui)) {
            const TRangeTexts& Texts = Definition.Ranges[I++];
            const QSignalBlocker Verwenden(Range.Verwenden);
            Range.Verwenden->setChecked(Texts.Verwenden);
            const std::array<TNumEdit*, kRangeFieldCount> RangeFields = Range.Fields();
            for (size_t K = 0; K < RangeFields.size(); ++K) {
                RangeFields[K]->setText(QString::fromStdString(Texts.Fields[K]));
                Fields.push_back(RangeFields[K]);
            }
        }
    }
    for (TNumEdit* Field : Fields)
        Field->UpdateFarbe();
    EdLbChange();
    ShowTestSquare();
}

QAction* TForm1::CopyChartAction() const {
    return FChartExport->CopyAction();
}

QAction* TForm1::ExportChartAction() const {
    return FChartExport->ExportAction();
}

QAction* TForm1::PrintChartAction() const {
    return FChartPrint->Action();
}

QList<QAction*> TForm1::ZoomActions() const {
    return FChartView->ZoomActions();
}

void TForm1::MakeTestValueSelectable() {
    // Selectable with the mouse, so that it can be copied, without joining
    // the Tab order. Such a label lays its text out as a document, which
    // shows the same but costs more than a frame would take to show it.
    for (QLabel* Label : {ui->LabSph, ui->LabCyl}) {
        Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        FitToText(Label);
    }
}

void TForm1::SeatBackdrops() {
    // A keystroke repaints its field only, not the group box behind it.
    std::map<QWidget*, QList<QWidget*>> FieldsByParent;
    for (TNumEdit* Field : findChildren<TNumEdit*>())
        FieldsByParent[Field->parentWidget()].push_back(Field);
    for (const auto& [Parent, Fields] : FieldsByParent)
        new TBackdrop(Parent, Fields);
}

TForm1::~TForm1() {
    // Children outlive this body; none of them may reach a handler now.
    for (QObject* Child : findChildren<QObject*>())
        Child->disconnect(this);
    FormDestroy();
}

void TForm1::FormCreate() {
    FCylinderwirkung = std::make_unique<TCylinderwirkung>();
    FChartPainter = std::make_unique<TChartPainter>(*FCylinderwirkung);
    FChartPainter->SetRuns(&FChartSummarizer);
    FChartExport = new TChartExport(*FCylinderwirkung, this);
    FChartPrint = new TChartPrint(*FCylinderwirkung, this);
    // Their keys work from every control.
    addActions(FChartExport->Actions());
    addAction(FChartPrint->Action());
    FReferenceChoice = new TReferenceChoice(this);
    addActions(FReferenceChoice->Actions());
    connect(FReferenceChoice, &TReferenceChoice::Chosen, this, &TForm1::CompareWith);
    connect(FReferenceChoice, &TReferenceChoice::Ended, this, &TForm1::EndComparison);
    FChartView = new TChartView(*ui->ScrollBox1, *ui->PaintBox1, *this, *FChartPainter);
    addActions(FChartView->ZoomActions());
    connect(FChartView, &TChartView::Zoomed, this, &TForm1::ChartZoomed);
    FChartChanges = std::make_unique<TChartChanges>(FChartSummarizer);
    // The prescription as displayed and tested, which may lie between the
    // chart's squares; the typed one is mentioned where it differs. After
    // the labels' own tooltips, so that it is made before they show it.
    FTestwertTip =
        new TSharedToolTip(this, {ui->EdSphTest, ui->EdCylTest, ui->LabSph, ui->LabCyl}, [this] {
            return QString::fromStdString(ExplainTestwert(
                *FCylinderwirkung, ui->EdSphTest->GetValue(), ui->EdCylTest->GetValue()));
        });
    EdLbChange();
}

void TForm1::FormDestroy() {
    // Waits for the exports still running, which paint copies of the model.
    delete FChartExport;
    FChartExport = nullptr;
    delete FChartPrint;
    FChartPrint = nullptr;
    delete FChartView;
    FChartView = nullptr;
    FChartChanges.reset();
    FChartPainter.reset();
    FCylinderwirkung.reset();
}

void TForm1::ConnectInputs() {
    // What a definition holds recalculates and is an edit of it; the
    // overlaps are a way of looking at it.
    const auto ConnectDefinitionInput = [this](auto* Input, auto Signal) {
        connect(Input, Signal, this, &TForm1::EdLbChange);
        connect(Input, Signal, this, &TForm1::DefinitionEdited);
    };
    for (const TRangeControls& Range : RangeControls(*ui)) {
        for (TNumEdit* Field : Range.Fields())
            ConnectDefinitionInput(Field, &TNumEdit::OnChange);
        ConnectDefinitionInput(Range.Verwenden, &QCheckBox::toggled);
    }
    for (TNumEdit* Field : {ui->EdSphTest, ui->EdCylTest})
        ConnectDefinitionInput(Field, &TNumEdit::OnChange);
    ConnectDefinitionInput(ui->RbPlusCylinder, &QRadioButton::toggled);
    connect(ui->ChkUeberschneidungenZeigen, &QCheckBox::toggled, this, &TForm1::EdLbChange);
    // After the recalculation; edits of the ranges leave the scroll as it is.
    for (TNumEdit* Field : {ui->EdSphTest, ui->EdCylTest})
        connect(Field, &TNumEdit::OnChange, this, &TForm1::ShowTestSquare);
    connect(ui->RbPlusCylinder, &QRadioButton::toggled, this, &TForm1::ShowTestSquare);
}

void TForm1::KeepUsableWhenSmall() {
    // The left column with the margin it stands in, and the chart's labels
    // with two whole dioptres of squares each way, scroll bars and frame
    // included, and under them the summary with a few rows (its scroll bar
    // reaches the others), where a short window puts it.
    const TSummaryView& Summary = *ui->LabZusammenfassung;
    QRect Column;
    for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (Child != ui->ScrollBox1 && Child != &Summary)
            Column |= Child->geometry();
    const QScrollArea& Box = *ui->ScrollBox1;
    const int Around =
        2 * Box.frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Box);
    constexpr int64_t kUsefulGroups = 2;
    const QSize Chart(int(ChartGeometry::ChartWidth(kUsefulGroups)) + Around,
                      int(ChartGeometry::ChartHeight(kUsefulGroups)) + Around);
    const int UnderTheChart = Box.x() - (FSummaryHome.right() + 1) +
                              kLeastSummaryRows * Summary.GetRowHeight() + FSummaryMargin;
    setMinimumSize(
        std::max(Column.right() + 1 + Column.left(), Box.x() + Chart.width()),
        std::max(Column.bottom() + 1 + Column.top(), Box.y() + Chart.height() + UnderTheChart));
}

void TForm1::SeatSwatches() {
    // The layout was made for a frame line through the group box's title;
    // Fusion draws the title above the frame, whose line then runs along the
    // top of the box's contents, and a swatch in the box's top corner comes
    // down to just below it.
    constexpr int kFrameLine = 1;
    for (const TRangeControls& Range : RangeControls(*ui)) {
        QWidget* Swatch = Range.Swatch;
        const int Inside = Swatch->parentWidget()->contentsRect().top() + kFrameLine;
        if (Swatch->y() < Inside)
            Swatch->move(Swatch->x(), Inside);
    }
}

void TForm1::ShowPanelColors() {
    // Panel1 carries the chart on white; the swatches show the range colours.
    SetBackground(*ui->Panel1, clWhite);
    int32_t I = 1;
    for (const TRangeControls& Range : RangeControls(*ui))
        SetBackground(*Range.Swatch, TCylinderwirkung::GetRangeColor(I++));
}

void TForm1::FitLabelsToText() {
    for (QLabel* Label : findChildren<QLabel*>()) {
        if (Label == ui->Label17)
            continue; // fixed size, word wrap
        FitToText(Label);
    }
}

void TForm1::EdLbChange() {
    TCylinderwirkung& Model = *FCylinderwirkung;

    const bool PlusCylinder = ui->RbPlusCylinder->isChecked();
    const TTestwertTexts Testwert =
        TestwertTexts(ui->EdSphTest->GetValue(), ui->EdCylTest->GetValue(), PlusCylinder);
    ShowTestwert(Testwert);
    std::array<TRange, kWindowRangeCount> Ranges{};
    size_t I = 0;
    for (const TRangeControls& Range : RangeControls(*ui))
        Ranges[I++] = Range.Values();
    TakeInputs(Model, Ranges, PlusCylinder, Testwert);
    if (FComparison)
        FComparison->CoverReference(Model);
    Model.SetUeberschneidungenZeigen(ui->ChkUeberschneidungenZeigen->isChecked());
    FTestwertTip->Invalidate();
    ShowSummary();
    FChartView->KeepFitted();
    RepaintChanges();
    ui->PaintBox1->UpdateHint();
}

void TForm1::RepaintChanges() {
    TPaintBox* Box = ui->PaintBox1;
    const QRect Visible = Box->visibleRegion().boundingRect();
    // A square hidden under a pinned strip shows once the strip moves away,
    // and is painted then.
    const TChartChanges::TStale Stale =
        FChartChanges->Track(*FCylinderwirkung,
                             BesideStrips(TRect{Visible.left(), Visible.top(), Visible.right() + 1,
                                                Visible.bottom() + 1},
                                          FChartView->Strips()),
                             FChartPainter->GetZoom());
    if (Stale.All) {
        Box->update();
        return;
    }
    // One update for all: each costs Qt as much as the region's growth.
    QRegion Region;
    for (const TRect& R : Stale.Rects)
        Region += QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    Box->update(Region);
}

void TForm1::ShowTestwert(const TTestwertTexts& Testwert) {
    SetCaption(ui->LabCyl, FromLatin1Text(Testwert.Cyl));
    SetCaption(ui->LabSph, FromLatin1Text(Testwert.Sph));
}

void TForm1::ShowSummary() {
    const TChartSummary& Summary = FChartSummarizer.Summarize(*FCylinderwirkung);
    std::optional<std::vector<TMove>> Moves;
    if (FComparison) {
        FComparison->Compare(*FCylinderwirkung, FChartSummarizer);
        Moves = FComparison->Moves();
    }
    std::vector<std::string> Problems =
        DefinitionProblems(*FCylinderwirkung, FieldsOutsideTheirLimits());
    if (Summary == FShownSummary && Moves == FShownMoves && Problems == FShownProblems)
        return; // the same text
    FShownSummary = Summary;
    FShownMoves = std::move(Moves);
    FShownProblems = std::move(Problems);
    ui->LabZusammenfassung->SetText(
        QString::fromStdString(SummaryText(Summary, FShownMoves ? &*FShownMoves : nullptr,
                                           FReferenceName.toStdString(), FShownProblems)));
}

std::vector<TFieldValue> TForm1::FieldsOutsideTheirLimits() const {
    std::vector<TFieldValue> Outside;
    const auto Check = [&](const TNumEdit& Field, const auto& Name) {
        const double X = Field.GetValue();
        if (X < Field.GetMinvalue() || X > Field.GetMaxvalue())
            Outside.push_back(
                {Name(), X, Field.GetMinvalue(), Field.GetMaxvalue(), Field.GetDecimals()});
    };
    int32_t I = 1;
    for (const TRangeControls& Range : RangeControls(*ui)) {
        const std::array<TNumEdit*, kRangeFieldCount> Fields = Range.Fields();
        for (size_t K = 0; K < Fields.size(); ++K)
            Check(*Fields[K], [&] { return RangeName(I) + ": " + kRangeFieldCaptions[K]; });
        ++I;
    }
    for (size_t K = 0; const TNumEdit* Field : {ui->EdSphTest, ui->EdCylTest})
        Check(*Field, [&] { return std::string("Testwert: ") + kTestFieldCaptions[K++]; });
    return Outside;
}

void TForm1::CompareWith(const TCylinderwirkung& Reference, const QString& Name) {
    FComparison.emplace(Reference);
    FReferenceName = Name;
    ShowReference(&*FComparison);
    ComparisonChanged();
}

void TForm1::EndComparison() {
    FComparison.reset();
    ShowReference(nullptr);
    ComparisonChanged();
}

const TChartComparison* TForm1::GetComparison() const {
    return FComparison ? &*FComparison : nullptr;
}

void TForm1::ShowReference(const TChartComparison* Comparison) {
    FChartPainter->SetReference(Comparison);
    FChartExport->SetReference(Comparison, FReferenceName);
    FChartPrint->SetReference(Comparison, FReferenceName);
    FReferenceChoice->SetComparing(Comparison != nullptr);
}

// The chart's extents and every square's look may change with the reference.
void TForm1::ComparisonChanged() {
    FChartChanges->Forget();
    EdLbChange();
}

TPaintBox::THint TForm1::PaintBox1Hint(const QPoint& Pos) const {
    if (FChartView->UnderStrips(Pos))
        return {};
    const std::optional<TChartSquare> Square = FChartPainter->SquareAt(Pos.x(), Pos.y());
    if (!Square)
        return {};
    const TRect& R = Square->Rect;
    std::string Text = ExplainSquare(*FCylinderwirkung, Square->Sph, Square->Cyl);
    if (FComparison) {
        const int32_t Before =
            FComparison->Reference().GetCoverage(Square->Sph, Square->Cyl).Deciding;
        const int32_t Now = FCylinderwirkung->GetCoverage(Square->Sph, Square->Cyl).Deciding;
        if (Before != Now)
            Text = ExplainSquareChange(Before, Now) + "\n" + Text;
    }
    return {QString::fromStdString(Text), QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top)};
}

void TForm1::PaintBox1Paint(TCanvas& Canvas, const std::vector<TRect>& Exposed) {
    FitPanelToChart();
    FChartPainter->Paint(Canvas, Exposed, FChartView->Strips());
}

// The panel takes the chart's size, and the scroll range follows it.
void TForm1::FitPanelToChart() {
    const QSize Chart(FChartPainter->GetWidth(), FChartPainter->GetHeight());
    if (ui->Panel1->size() != Chart) {
        ui->Panel1->resize(Chart);
        ui->PaintBox1->resize(Chart);
    }
}

void TForm1::ShowTestSquare() {
    // The scroll range must already be the new chart's.
    FitPanelToChart();
    if (const std::optional<TRect> Square = FChartPainter->TestSquare())
        FChartView->ShowSquare(*Square);
}

void TForm1::ChartZoomed() {
    FitPanelToChart();
    // Everything moved: the view repaints it all, and the next key compares
    // with the new zoom.
    RepaintChanges();
    ui->PaintBox1->UpdateHint();
}

void TForm1::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    PlaceSummary(Event->size());
}

void TForm1::PlaceSummary(QSize Window) {
    // The scroll box is anchored on all four sides; the rest keep their
    // places, and so does the summary's bottom edge, so that a longer
    // summary has room.
    TSummaryView* Summary = ui->LabZusammenfassung;
    const QPoint TopLeft = ui->ScrollBox1->pos();
    QSize Box = (Window - FScrollBoxMargin - QSize(TopLeft.x(), TopLeft.y())).expandedTo({0, 0});
    const int Least = kLeastSummaryRows * Summary->GetRowHeight();
    if (const int InColumn = Window.height() - FSummaryMargin - FSummaryHome.y();
        InColumn >= Least) {
        Summary->setGeometry(FSummaryHome.x(), FSummaryHome.y(), FSummaryHome.width(), InColumn);
    } else {
        // Under the chart, the gap between them that of the left column to
        // the chart, in the margin the summary keeps in the left column.
        const int Gap = TopLeft.x() - FSummaryHome.right() - 1;
        const int Top = Window.height() - FSummaryMargin - Least;
        Box.setHeight(std::max(0, Top - Gap - TopLeft.y()));
        const int Right = Window.width() - std::max(FScrollBoxMargin.width(), FSummaryHome.x());
        Summary->setGeometry(TopLeft.x(), Top, std::max(0, Right - TopLeft.x()), Least);
    }
    ui->ScrollBox1->resize(Box);
}

void TForm1::ShowChartMenu(const QPoint& Pos) {
    auto* Menu = new QMenu(this);
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    Menu->addActions(FChartExport->Actions());
    Menu->addAction(FChartPrint->Action());
    Menu->addSeparator();
    FReferenceChoice->UpdateSaved();
    Menu->addActions(FReferenceChoice->Actions());
    Menu->addSeparator();
    Menu->addActions(FChartView->ZoomActions());
    Menu->popup(ui->PaintBox1->mapToGlobal(Pos));
}
