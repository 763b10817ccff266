// SPDX-License-Identifier: MIT
#pragma once

// The floors the window is measured against, of stock parts: whatever the
// real window costs beyond them is its own.

#include <QLineEdit>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QWidget>

// Where the real window has them, in window coordinates (WindowGeometry
// measures them).
struct TFloorGeometry {
    QSize Window;
    QRect Field;     // the stepped field
    QRect Chart;     // the chart area beside both scroll bars
    QRect ScrollBox; // around the chart area, its frame and scroll bars included
};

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
    explicit TFloorWindow(const TFloorGeometry& Geometry);

    TFloorField Field{QStringLiteral("5.00"), this};
    TFloorChart Chart{this};
};

// The scroll floor: a window of the program's size whose scroll box scrolls
// a chart of the given size.
class TFloorScrollWindow : public QWidget {
public:
    TFloorScrollWindow(const TFloorGeometry& Geometry, const QSize& ChartSize);

    QScrollArea ScrollBox{this};
    TFloorChart* const Chart;
};
