// SPDX-License-Identifier: MIT
#include "Backdrop.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <vector>

// Gives sibling widgets one continuous background: the event filter draws each widget's share of a
// shared picture before the widget paints itself. The picture is rendered on the first paint and
// kept until the widgets' place in the window, the pixel ratio, the style or the palette changes.
// The widgets must be direct children of Parent, since their geometry is read in its coordinates.
TBackdrop::TBackdrop(QWidget* Parent, const QList<QWidget*>& Widgets)
    : QObject(Parent), FParent(Parent), FWidgets(Widgets) {
    for (QWidget* W : Widgets) {
        W->setAttribute(Qt::WA_OpaquePaintEvent);
        W->installEventFilter(this);
    }
}

bool TBackdrop::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::Paint: {
        if (FPicture.isNull() || PlaceInWindow() != FPlace ||
            FPicture.devicePixelRatio() != FParent->devicePixelRatioF())
            Render();
        auto* Widget = static_cast<QWidget*>(Watched);
        // With the parent at (10, 20) in the window and widgets at (5, 5) and (50, 5) in it,
        // FPlace starts at (15, 25), which maps back to (5, 5), so the second widget's part starts
        // at x = 45, or device pixel 90 at ratio 2.
        const QRect Part =
            Widget->geometry().translated(-FParent->mapFrom(FParent->window(), FPlace.topLeft()));
        const double Ratio = FPicture.devicePixelRatio();
        // The picture's source rectangle is in its own, device pixels.
        QPainter Painter(Widget);
        Painter.drawPixmap(QRectF(QPointF(0, 0), Part.size()), FPicture,
                           QRectF(Part.x() * Ratio, Part.y() * Ratio, Part.width() * Ratio,
                                  Part.height() * Ratio));
        break;
    }
    case QEvent::StyleChange:
    case QEvent::ApplicationPaletteChange:
        FPicture = QPixmap();
        break;
    default:
        break;
    }
    // The base class returns false, so the widget's own painting follows on top.
    return QObject::eventFilter(Watched, Event);
}

QRect TBackdrop::PlaceInWindow() const {
    QRect United;
    for (const QWidget* W : FWidgets)
        United |= W->geometry();
    return United.translated(FParent->mapTo(FParent->window(), QPoint(0, 0)));
}

void TBackdrop::Render() {
    const double Ratio = FParent->devicePixelRatioF();
    FPlace = PlaceInWindow();
    FPicture = QPixmap(FPlace.size() * Ratio);
    FPicture.setDevicePixelRatio(Ratio);
    FPicture.fill(Qt::transparent);
    // From the window down to the parent, each painting itself alone over
    // what the ones before it left, as the backing store has them.
    std::vector<QWidget*> Layers;
    for (QWidget* W = FParent; W != nullptr; W = W->parentWidget()) {
        Layers.push_back(W);
        // A window such as a dialog can have a parent widget too, which is not behind it.
        if (W->isWindow())
            break;
    }
    QPainter Painter(&FPicture);
    for (auto It = Layers.rbegin(); It != Layers.rend(); ++It) {
        QWidget* Layer = *It;
        const QRect Behind(Layer->mapFrom(FParent->window(), FPlace.topLeft()), FPlace.size());
        // Leaving out DrawChildren keeps the watched widgets out of their own backdrop.
        Layer->render(&Painter, QPoint(0, 0), QRegion(Behind), QWidget::DrawWindowBackground);
    }
}
