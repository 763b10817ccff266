#include "PaintBox.h"

#include "Canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include <utility>

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
    setFocusPolicy(Qt::NoFocus);
    // OnPaint covers all it is given, so Qt need not paint the parent first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::SetOnPaint(TPaintHandler Handler) {
    FOnPaint = std::move(Handler);
}

void TPaintBox::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    TCanvas Canvas(Painter);
    const QRect R = Event->rect();
    if (FOnPaint)
        FOnPaint(Canvas, TRect{R.left(), R.top(), R.right() + 1, R.bottom() + 1});
}
