// SPDX-License-Identifier: MIT
#include "SummaryView.h"

#include "Colors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

QAccessibleInterface* StaticTextFactory(const QString& ClassName, QObject* Object) {
    if (ClassName == QLatin1String("TSummaryView") && Object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(Object), QAccessible::StaticText);
    return nullptr;
}

} // namespace

TSummaryView::TSummaryView(QWidget* Parent) : QWidget(Parent), FMetrics(FontToQFont(RowFont())) {
    [[maybe_unused]] static const bool Installed = [] {
        QAccessible::installFactory(StaticTextFactory);
        return true;
    }();
    // Every pixel is painted here, so nothing behind is painted with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSummaryView::SetText(const QString& Text) {
    if (Text == FText)
        return;
    FText = Text;
    Layout();
    // Qt tells screen readers of the new description.
    setAccessibleDescription(Text);
}

int TSummaryView::GetTextHeight() const {
    return int(FRows.size()) * RowHeight();
}

TFont TSummaryView::RowFont() const {
    TFont Font;
    // The face the font resolves to, named directly: the chart's labels
    // share it, and their size, so the two need one font engine.
    Font.Name = QFontInfo(font()).family().toStdString();
    Font.Size = font().pointSize();
    Font.Color = clWindowText;
    return Font;
}

QStringList TSummaryView::Wrap(const QString& Line) {
    if (const auto It = FWrapped.find(Line); It != FWrapped.end())
        return It->second;
    if (FWrapped.size() >= kWrappedCapacity)
        FWrapped.clear();
    // Most lines fit whole, and each word only makes a row longer: one
    // measurement then instead of one per word.
    if (FMetrics.horizontalAdvance(Line) <= width())
        return FWrapped[Line] = QStringList{Line};
    QStringList Rows;
    QString Row;
    for (const QString& Word : Line.split(QLatin1Char(' '))) {
        const QString Longer = Row.isEmpty() ? Word : Row + QLatin1Char(' ') + Word;
        if (!Row.isEmpty() && FMetrics.horizontalAdvance(Longer) > width()) {
            Rows << Row;
            Row = Word;
        } else {
            Row = Longer;
        }
    }
    Rows << Row;
    return FWrapped[Line] = Rows;
}

void TSummaryView::Layout() {
    if (width() != FWrappedWidth) {
        FWrapped.clear();
        FWrappedWidth = width();
    }
    QStringList Rows;
    for (const QString& Line : FText.split(QLatin1Char('\n')))
        Rows << Wrap(Line);
    const int Height = RowHeight();
    for (qsizetype I = 0; I < std::max(Rows.size(), FRows.size()); ++I)
        if (I >= Rows.size() || I >= FRows.size() || Rows[I] != FRows[I])
            update(0, int(I) * Height, width(), Height);
    FRows = std::move(Rows);
}

void TSummaryView::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    TCanvas Canvas(Painter);
    if (std::exchange(FPainted, true))
        Canvas.SetTextImages(&FRowImages);
    Canvas.Font = RowFont();
    Canvas.Brush.Color = QColorToColor(palette().window().color());
    const int Height = RowHeight();
    // Part by part: the rows a new text changed need not lie together, and
    // those between them stay as they are. The paint's region clips a row
    // that reaches beyond it; one that lies in two parts is drawn whole
    // after both are filled.
    const std::vector<TRect> Parts = RectsOf(Event->region());
    Canvas.FillRects(Parts, Canvas.Brush.Color);
    std::vector<std::string> Drawn;
    qsizetype Next = 0; // rows before it are drawn
    for (const TRect& Part : Parts)
        for (qsizetype I = std::max(Next, qsizetype(Part.Top / Height));
             I < FRows.size() && I * Height < Part.Bottom; ++I) {
            Drawn.push_back(FRows[I].toStdString());
            Canvas.TextOut(0, int(I) * Height, Drawn.back());
            Next = I + 1;
        }
    // A key repaints the rows it changed, and a value stepped up and down
    // again repaints the rows the paint before drew: only the images of
    // those two paints stay. Rows that stay on screen need none until
    // something covers them.
    std::vector<std::string> Kept = Drawn;
    Kept.insert(Kept.end(), FDrawnBefore.begin(), FDrawnBefore.end());
    FRowImages.KeepOnly(Kept);
    FDrawnBefore = std::move(Drawn);
}

void TSummaryView::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::PaletteChange) {
        FMetrics = QFontMetrics(FontToQFont(RowFont()));
        FWrapped.clear();
        FRowImages = TTextImages();
        FDrawnBefore.clear();
        FRows.clear();
        Layout();
        update();
    }
}

void TSummaryView::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // Rows wrapped for this width stay: a window shown at the size it was
    // laid out in, or made only taller, wraps nothing anew.
    Layout();
}
