// SPDX-License-Identifier: MIT
#include "ElidedLabel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

// Filters the label's paint and tooltip events, and steps in only while the text is wider than the
// label's contents. The label itself is left unchanged, so text and font are measured afresh at
// each such event. Being the label's child, the filter is destroyed with it.
TElidedLabel::TElidedLabel(QLabel& Label) : QObject(&Label), FLabel(Label) {
    Label.installEventFilter(this);
}

bool TElidedLabel::Fits() const {
    return FLabel.fontMetrics().horizontalAdvance(FLabel.text()) <= FLabel.contentsRect().width();
}

bool TElidedLabel::eventFilter(QObject* Watched, QEvent* Event) {
    // Measuring the text is the costly part; most events never need it.
    const QEvent::Type Type = Event->type();
    if (Watched != &FLabel || (Type != QEvent::Paint && Type != QEvent::ToolTip) || Fits())
        return false;
    if (Type == QEvent::Paint) {
        QPainter Painter(&FLabel);
        const QRect Area = FLabel.contentsRect();
        FLabel.style()->drawItemText(
            &Painter, Area, QStyle::visualAlignment(FLabel.layoutDirection(), FLabel.alignment()),
            FLabel.palette(), FLabel.isEnabled(),
            FLabel.fontMetrics().elidedText(FLabel.text(), Qt::ElideRight, Area.width()),
            FLabel.foregroundRole());
        // True stops the event here; otherwise the label would paint its uncut text over this.
        return true;
    }
    const QString Tip = FLabel.toolTip().isEmpty()
                            ? FLabel.text()
                            : FLabel.text() + QStringLiteral("\n\n") + FLabel.toolTip();
    // The cast holds because only tooltip events get this far.
    QToolTip::showText(static_cast<QHelpEvent*>(Event)->globalPos(), Tip, &FLabel);
    return true;
}
