// SPDX-License-Identifier: MIT
#include "PaintBox.h"

#include "Canvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
    setFocusPolicy(Qt::NoFocus);
    // OnPaint covers all it is given, so Qt need not paint the parent first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::SetOnPaint(TPaintHandler Handler) {
    FOnPaint = std::move(Handler);
}

void TPaintBox::SetOnHint(THintHandler Handler) {
    FOnHint = std::move(Handler);
    // The description follows the pointer, not only the tooltip.
    setMouseTracking(static_cast<bool>(FOnHint));
}

void TPaintBox::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    TCanvas Canvas(Painter);
    // Part by part: a scrolled chart's strips, what came into view and the
    // squares an edit changed are far less than the rectangle around them.
    if (!FOnPaint)
        return;
    FOnPaint(Canvas, RectsOf(Event->region()));
}

bool TPaintBox::event(QEvent* Event) {
    if (Event->type() != QEvent::ToolTip || !FOnHint)
        return QWidget::event(Event);
    const auto* Help = static_cast<QHelpEvent*>(Event);
    if (!ShowTip(Help->pos(), Help->globalPos()))
        Event->ignore();
    return true;
}

void TPaintBox::mouseMoveEvent(QMouseEvent* Event) {
    FPointer = Event->position().toPoint();
    DescribeAt(*FPointer);
    QWidget::mouseMoveEvent(Event);
}

void TPaintBox::leaveEvent(QEvent* Event) {
    FPointer.reset();
    if (FRestingDescription) {
        Describe(*FRestingDescription);
        FRestingDescription.reset();
    }
    QWidget::leaveEvent(Event);
}

void TPaintBox::UpdateHint() {
    if (!FPointer)
        return;
    DescribeAt(*FPointer);
    // A tooltip shown while the pointer is over the box is the box's own.
    if (QToolTip::isVisible())
        ShowTip(*FPointer, mapToGlobal(*FPointer));
}

bool TPaintBox::ShowTip(const QPoint& Pos, const QPoint& GlobalPos) {
    const THint Hint = FOnHint(Pos);
    if (Hint.Text.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    // The tooltip goes when the pointer leaves the area it speaks of.
    QToolTip::showText(GlobalPos, Hint.Text, this, Hint.Area);
    return true;
}

void TPaintBox::DescribeAt(const QPoint& Pos) {
    if (!FOnHint)
        return;
    if (!FRestingDescription)
        FRestingDescription = accessibleDescription();
    const QString Text = FOnHint(Pos).Text;
    Describe(Text.isEmpty() ? *FRestingDescription : Text);
}

void TPaintBox::Describe(const QString& Text) {
    if (Text != accessibleDescription())
        setAccessibleDescription(Text);
}
