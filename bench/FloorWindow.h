// SPDX-License-Identifier: MIT
#pragma once

// The floors the window is measured against, of stock parts: whatever the
// real window costs beyond them is its own.

#include <QLineEdit>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QWidget>

// Where the real window has them, in window coordinates; checked against it
// by CheckFloorMatchesWindow.
constexpr QSize kFloorWindowSize(569, 600);
constexpr QRect kFloorFieldRect(48, 190, 41, 21);
constexpr QRect kFloorChartRect(209, 14, 345, 571);
// The scroll box around the chart area, its frame and scroll bars included.
constexpr QRect kFloorScrollBoxRect(208, 13, 361, 587);

// Up and Down step the number by a quarter, as the real field does.
class TFloorField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

// Fills only what is exposed.
class TFloorChart : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// The keystroke floor: a window of the program's size with one field where
// the stepped field sits, whose every text change repaints a chart of the
// chart area's size.
class TFloorWindow : public QWidget {
public:
    TFloorWindow();

    TFloorField Field{QStringLiteral("5.00"), this};
    TFloorChart Chart{this};
};

// The scroll floor: a window of the program's size whose scroll box scrolls
// a chart of the given size.
class TFloorScrollWindow : public QWidget {
public:
    explicit TFloorScrollWindow(const QSize& ChartSize);

    QScrollArea ScrollBox{this};
    TFloorChart* const Chart;
};
