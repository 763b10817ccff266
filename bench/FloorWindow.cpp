// SPDX-License-Identifier: MIT
#include "FloorWindow.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr double kStep = 0.25;

} // namespace

TFloorField::TFloorField(QWidget* Parent) : QLineEdit(QStringLiteral("5.00"), Parent) {}

void TFloorField::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() != Qt::Key_Up && Event->key() != Qt::Key_Down) {
        QLineEdit::keyPressEvent(Event);
        return;
    }
    const double Step = Event->key() == Qt::Key_Up ? kStep : -kStep;
    setText(QString::number(text().toDouble() + Step, 'f', 2));
    Event->accept();
}

void TFloorChart::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    Painter.fillRect(Event->rect(), Qt::white);
}

TFloorScrollWindow::TFloorScrollWindow(const QSize& ChartSize)
    : FScrollBox(this), FChart(new TFloorChart(&FScrollBox)) {
    resize(kFloorWindowSize);
    FScrollBox.setGeometry(kFloorScrollBoxRect);
    FScrollBox.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FScrollBox.setLineWidth(1);
    FScrollBox.setFocusPolicy(Qt::NoFocus);
    FChart->resize(ChartSize);
    FChart->setAttribute(Qt::WA_OpaquePaintEvent);
    FScrollBox.setWidget(FChart);
}

TFloorWindow::TFloorWindow() : FField(this), FChart(this) {
    resize(kFloorWindowSize);
    FField.setGeometry(kFloorFieldRect);
    FChart.setGeometry(kFloorChartRect);
    connect(&FField, &QLineEdit::textChanged, &FChart, qOverload<>(&QWidget::update));
}
