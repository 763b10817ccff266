// SPDX-License-Identifier: MIT
#include "NumEditWheelRouter.h"

#include "Edit2.h"

#include <QApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

constexpr const char* kZoomsWithWheel = "zoomsWithWheel";

bool ZoomsWithWheel(const QObject* Watched, const QEvent* Event) {
    if (!static_cast<const QWheelEvent*>(Event)->modifiers().testFlag(Qt::ControlModifier))
        return false;
    for (const QWidget* W = qobject_cast<const QWidget*>(Watched); W != nullptr;
         W = W->parentWidget())
        if (W->property(kZoomsWithWheel).toBool())
            return true;
    return false;
}

} // namespace

void KeepZoomWheel(QWidget& Widget) {
    Widget.setProperty(kZoomsWithWheel, true);
}

TNumEditWheelRouter::TNumEditWheelRouter(QObject* Parent) : QObject(Parent) {}

bool TNumEditWheelRouter::eventFilter(QObject* Watched, QEvent* Event) {
    // Widgets only: the window sees the event first and hands it on to one.
    // An open popup keeps its wheel events.
    if (Event->type() != QEvent::Wheel || !Watched->isWidgetType() ||
        QApplication::activePopupWidget() != nullptr || ZoomsWithWheel(Watched, Event))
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
