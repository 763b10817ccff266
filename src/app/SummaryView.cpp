// SPDX-License-Identifier: MIT
#include "SummaryView.h"

#include "Colors.h"
#include "Texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A word that a row never begins with: a number, which stays with the word
// it counts or names ("Lieferbereich 2", "davon 9").
bool IsNumber(const QString& Word) {
    const qsizetype Digit = Word.startsWith(QLatin1Char('-')) || Word.startsWith(QLatin1Char('+'));
    return Word.size() > Digit && Word[Digit].isDigit();
}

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
    FScrollBar = new QScrollBar(Qt::Vertical, this);
    FScrollBar->hide();
    // The bar's own steps move by whole rows.
    connect(FScrollBar, &QScrollBar::valueChanged, this, [this] { update(); });
}

int TSummaryView::TextWidth() const {
    return width() - (FBarShown ? FScrollBar->sizeHint().width() : 0);
}

int TSummaryView::FirstRow() const {
    return FBarShown ? FScrollBar->value() : 0;
}

void TSummaryView::SetText(const QString& Text) {
    if (Text == FText)
        return;
    FText = Text;
    Layout();
    // Qt tells screen readers of the new description.
    setAccessibleDescription(Text);
}

int TSummaryView::GetIndent() const {
    // Two blanks' width, which the eye takes for a line that goes on.
    return 2 * FMetrics.horizontalAdvance(QLatin1Char(' '));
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
    std::map<QString, QStringList>& Wrapped = FWrapped[FBarShown].Lines;
    if (const auto It = Wrapped.find(Line); It != Wrapped.end())
        return It->second;
    if (Wrapped.size() >= kWrappedCapacity)
        Wrapped.clear();
    // Most lines fit whole, and each word only makes a row longer: one
    // measurement then instead of one per word.
    if (FMetrics.horizontalAdvance(Line) <= TextWidth())
        return Wrapped[Line] = QStringList{Line};
    // The words with the numbers that follow them, which wrap as one.
    QStringList Pieces;
    for (const QString& Word : Line.split(QLatin1Char(' ')))
        if (!Pieces.isEmpty() && IsNumber(Word))
            Pieces.back() += QLatin1Char(' ') + Word;
        else
            Pieces << Word;
    QStringList Rows;
    QString Row;
    for (const QString& Piece : Pieces) {
        const QString Longer = Row.isEmpty() ? Piece : Row + QLatin1Char(' ') + Piece;
        const int Room = TextWidth() - (Rows.isEmpty() ? 0 : GetIndent());
        if (!Row.isEmpty() && FMetrics.horizontalAdvance(Longer) > Room) {
            Rows << Row;
            Row = Piece;
        } else {
            Row = Longer;
        }
    }
    Rows << Row;
    return Wrapped[Line] = Rows;
}

void TSummaryView::WrapText(QStringList& Rows, std::vector<bool>& Indented) {
    if (TWrapped& Wrapped = FWrapped[FBarShown]; Wrapped.Width != TextWidth()) {
        Wrapped.Lines.clear();
        Wrapped.Width = TextWidth();
    }
    Rows.clear();
    Indented.clear();
    for (const QString& Line : FText.split(QLatin1Char('\n'))) {
        const QStringList LineRows = Wrap(Line);
        Rows << LineRows;
        Indented.push_back(false);
        Indented.insert(Indented.end(), size_t(LineRows.size() - 1), true);
    }
}

void TSummaryView::Layout() {
    // The rows as they fit without the bar; where they need more than the
    // height, the bar takes its width from them, and they wrap once more.
    const bool BarWasShown = FBarShown;
    FBarShown = false;
    QStringList Rows;
    std::vector<bool> Indented;
    WrapText(Rows, Indented);
    const int Height = RowHeight();
    if (Rows.size() * Height > height()) {
        FBarShown = true;
        WrapText(Rows, Indented);
    }
    if (FBarShown != BarWasShown) {
        FRows.clear(); // every row moves
        update();
    }
    const int Shown = std::max(1, height() / Height);
    FScrollBar->setVisible(FBarShown);
    if (FBarShown) {
        const int Bar = FScrollBar->sizeHint().width();
        FScrollBar->setGeometry(width() - Bar, 0, Bar, height());
        FScrollBar->setRange(0, int(Rows.size()) - Shown);
        FScrollBar->setPageStep(Shown);
    }
    const int First = FirstRow();
    for (qsizetype I = 0; I < std::max(Rows.size(), FRows.size()); ++I)
        if (I >= Rows.size() || I >= FRows.size() || Rows[I] != FRows[I] ||
            Indented[size_t(I)] != FIndented[size_t(I)])
            update(0, int(I - First) * Height, TextWidth(), Height);
    FRows = std::move(Rows);
    FIndented = std::move(Indented);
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
    const qsizetype First = FirstRow();
    qsizetype Next = First; // rows before it are drawn
    for (const TRect& Part : Parts)
        for (qsizetype I = std::max(Next, First + qsizetype(Part.Top / Height));
             I < FRows.size() && (I - First) * Height < Part.Bottom; ++I) {
            Drawn.push_back(FRows[I].toStdString());
            Canvas.TextOut(FIndented[size_t(I)] ? GetIndent() : 0, int(I - First) * Height,
                           Drawn.back());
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
        FWrapped = {};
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

void TSummaryView::contextMenuEvent(QContextMenuEvent* Event) {
    auto* Menu = new QMenu(this);
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(Menu->addAction(QString::fromUtf8(kCopySummaryText)), &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(FText); });
    Menu->popup(Event->globalPos());
}
