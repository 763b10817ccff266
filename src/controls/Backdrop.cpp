// SPDX-License-Identifier: MIT
#include "Backdrop.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <vector>

TBackdrop::TBackdrop(QWidget* Widget) : QObject(Widget), FWidget(Widget) {
    FWidget->setAttribute(Qt::WA_OpaquePaintEvent);
    FWidget->installEventFilter(this);
}

bool TBackdrop::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::Paint: {
        const QRect Place(FWidget->mapTo(FWidget->window(), QPoint(0, 0)), FWidget->size());
        if (FPicture.isNull() || Place != FPlace ||
            FPicture.devicePixelRatio() != FWidget->devicePixelRatioF())
            Render();
        QPainter Painter(FWidget);
        Painter.drawPixmap(0, 0, FPicture);
        break;
    }
    case QEvent::StyleChange:
    case QEvent::ApplicationPaletteChange:
        FPicture = QPixmap();
        break;
    default:
        break;
    }
    return QObject::eventFilter(Watched, Event);
}

void TBackdrop::Render() {
    const double Ratio = FWidget->devicePixelRatioF();
    FPlace = QRect(FWidget->mapTo(FWidget->window(), QPoint(0, 0)), FWidget->size());
    FPicture = QPixmap(FPlace.size() * Ratio);
    FPicture.setDevicePixelRatio(Ratio);
    FPicture.fill(Qt::transparent);
    // From the window down to the parent, each painting itself alone over
    // what the ones before it left, as the backing store has them.
    std::vector<QWidget*> Ancestors;
    for (QWidget* W = FWidget->parentWidget(); W != nullptr; W = W->parentWidget()) {
        Ancestors.push_back(W);
        if (W->isWindow())
            break;
    }
    QPainter Painter(&FPicture);
    for (auto It = Ancestors.rbegin(); It != Ancestors.rend(); ++It) {
        QWidget* Ancestor = *It;
        const QRect Behind(FWidget->mapTo(Ancestor, QPoint(0, 0)), FWidget->size());
        Ancestor->render(&Painter, QPoint(0, 0), QRegion(Behind), QWidget::DrawWindowBackground);
    }
}
