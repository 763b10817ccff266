// SPDX-License-Identifier: MIT
#pragma once

// The floor the window is measured against: a window of the program's size
// with one line edit where the stepped field sits, whose every text change
// repaints a widget of the chart area's size that only fills what is exposed.
// Whatever the real window costs beyond this is its own.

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
    explicit TFloorField(QWidget* Parent);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

class TFloorChart : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// The floor for scrolling: a window of the program's size whose scroll box
// scrolls a widget of the chart's size that only fills what is exposed.
class TFloorScrollWindow : public QWidget {
public:
    explicit TFloorScrollWindow(const QSize& ChartSize);

    QScrollArea& ScrollBox() { return FScrollBox; }
    TFloorChart& Chart() { return *FChart; }

private:
    QScrollArea FScrollBox;
    TFloorChart* FChart;
};

class TFloorWindow : public QWidget {
public:
    TFloorWindow();

    TFloorField& Field() { return FField; }
    TFloorChart& Chart() { return FChart; }

private:
    TFloorField FField;
    TFloorChart FChart;
};
