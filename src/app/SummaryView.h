// SPDX-License-Identifier: MIT
#pragma once

// Lines of text that change a little with every keystroke, such as the
// chart's summary. A new text repaints only the rows that changed, each
// drawn from an image kept while its text stays; a line too long for the
// width wraps at its blanks, never in front of a number, and its further
// rows are indented; rows beyond its height are reached with a scroll bar.
// Screen readers read it as static text whose description is the text,
// and hear of every change. Its context menu copies the text.

#include "Canvas.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <map>
#include <string>
#include <vector>

class QScrollBar;

class TSummaryView : public QWidget {
    Q_OBJECT
public:
    explicit TSummaryView(QWidget* Parent = nullptr);

    // Lines separated by '\n'.
    void SetText(const QString& Text);
    QString GetText() const { return FText; }
    // The rows as shown, after wrapping; those that go on a line are indented.
    QStringList GetRows() const { return FRows; }
    bool IsIndented(qsizetype Row) const { return FIndented[size_t(Row)]; }
    // How far a row that goes on a line stands in.
    int GetIndent() const;
    // The height all rows need, and one row's.
    int GetTextHeight() const;
    int GetRowHeight() const { return RowHeight(); }
    // Shown while the rows need more than the height; its value is the first
    // row shown.
    const QScrollBar* GetScrollBar() const { return FScrollBar; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    TFont RowFont() const;
    int RowHeight() const { return FMetrics.lineSpacing(); }
    // The rows of one line within the width, from the last layout when it
    // had the line too.
    QStringList Wrap(const QString& Line);
    // Lays the text out anew and repaints the rows that changed.
    void Layout();
    // The text's rows at the width the scroll bar leaves.
    void WrapText(QStringList& Rows, std::vector<bool>& Indented);
    int TextWidth() const;
    // The first row shown.
    int FirstRow() const;

    QString FText;
    QStringList FRows;
    // Of each row, whether it goes on the line of the row before.
    std::vector<bool> FIndented;
    // The rows of the lines shown lately, bounded.
    static constexpr size_t kWrappedCapacity = 64;
    // Without the scroll bar and with it, each for the width it was wrapped for.
    struct TWrapped {
        std::map<QString, QStringList> Lines;
        int Width = -1;
    };
    std::array<TWrapped, 2> FWrapped;
    // Of the font the rows are drawn in.
    QFontMetrics FMetrics;
    TTextImages FRowImages;
    // The rows the last paint drew.
    std::vector<std::string> FDrawnBefore;
    QScrollBar* FScrollBar = nullptr;
    bool FBarShown = false;
    // The first paint, the window's first frame, draws the rows as text: an
    // image pays only for a row that is painted again.
    bool FPainted = false;
};
