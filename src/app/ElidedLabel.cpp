// SPDX-License-Identifier: MIT
#include "ElidedLabel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

TElidedLabel::TElidedLabel(QLabel& Label) : QObject(&Label), FLabel(Label) {
    Label.installEventFilter(this);
}

bool TElidedLabel::Fits() const {
    return FLabel.fontMetrics().horizontalAdvance(FLabel.text()) <= FLabel.contentsRect().width();
}

bool TElidedLabel::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != &FLabel || Fits())
        return false;
    if (Event->type() == QEvent::Paint) {
        QPainter Painter(&FLabel);
        const QRect Area = FLabel.contentsRect();
        FLabel.style()->drawItemText(
            &Painter, Area, QStyle::visualAlignment(FLabel.layoutDirection(), FLabel.alignment()),
            FLabel.palette(), FLabel.isEnabled(),
            FLabel.fontMetrics().elidedText(FLabel.text(), Qt::ElideRight, Area.width()),
            FLabel.foregroundRole());
        return true;
    }
    if (Event->type() == QEvent::ToolTip) {
        const QString Tip = FLabel.toolTip().isEmpty()
                                ? FLabel.text()
                                : FLabel.text() + QStringLiteral("\n\n") + FLabel.toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(Event)->globalPos(), Tip, &FLabel);
        return true;
    }
    return false;
}
