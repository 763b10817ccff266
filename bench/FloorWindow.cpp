// SPDX-License-Identifier: MIT
#include "FloorWindow.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

// A key step rewrites the field's text, and that change queues a repaint of the blank chart; in
// the scroll window, QScrollArea moves the chart instead.
void TFloorField::keyPressEvent(QKeyEvent* Event) {
    const int Key = Event->key();
    if (Key != Qt::Key_Up && Key != Qt::Key_Down)
        return QLineEdit::keyPressEvent(Event);
    // "5.00" becomes "5.25" on Up; text that is no number counts as 0.
    setText(QString::number(text().toDouble() + (Key == Qt::Key_Up ? 0.25 : -0.25), 'f', 2));
    Event->accept();
}

void TFloorChart::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    Painter.fillRect(Event->rect(), Qt::white);
}

TFloorWindow::TFloorWindow(const TFloorGeometry& Geometry) {
    resize(Geometry.Window);
    Field.setGeometry(Geometry.Field);
    Chart.setGeometry(Geometry.Chart);
    // update() only queues the paint, so changes made before the event loop runs again share one.
    connect(&Field, &QLineEdit::textChanged, &Chart, qOverload<>(&QWidget::update));
}

TFloorScrollWindow::TFloorScrollWindow(const TFloorGeometry& Geometry, const QSize& ChartSize)
    : Chart(new TFloorChart(&ScrollBox)) {
    resize(Geometry.Window);
    ScrollBox.setGeometry(Geometry.ScrollBox);
    ScrollBox.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ScrollBox.setLineWidth(1);
    ScrollBox.setFocusPolicy(Qt::NoFocus);
    Chart->resize(ChartSize);
    // Holds only while paintEvent fills the whole exposed rectangle, since Qt then erases nothing
    // beneath it.
    Chart->setAttribute(Qt::WA_OpaquePaintEvent);
    ScrollBox.setWidget(Chart);
}
