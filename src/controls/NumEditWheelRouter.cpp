// SPDX-License-Identifier: MIT
#include "NumEditWheelRouter.h"

#include "Edit2.h"

#include <QApplication>
#include <QEvent>

TNumEditWheelRouter::TNumEditWheelRouter(QObject* Parent) : QObject(Parent) {}

bool TNumEditWheelRouter::eventFilter(QObject* Watched, QEvent* Event) {
    // Widgets only: the window sees the event first and hands it on to one.
    // An open popup keeps its wheel events.
    if (Event->type() != QEvent::Wheel || !Watched->isWidgetType() ||
        QApplication::activePopupWidget() != nullptr)
        return QObject::eventFilter(Watched, Event);
    auto* const Focused = qobject_cast<TNumEdit*>(QApplication::focusWidget());
    if (Focused == nullptr || Focused == Watched)
        return QObject::eventFilter(Watched, Event);
    QApplication::sendEvent(Focused, Event);
    // Accepted whatever the field did with it: an ignored event would be offered
    // to the parents of Watched next, and routed once more.
    Event->accept();
    return true;
}
