// SPDX-License-Identifier: MIT
#include "AfterFirstFrame.h"

#include <QEvent>
#include <QWidget>

#include <utility>

// As a child of Window it dies with it, and Qt then drops its queued calls, so FWork never runs
// for a destroyed window.
TAfterFirstFrame::TAfterFirstFrame(QWidget& Window, std::function<void()> Work)
    : QObject(&Window), FWork(std::move(Work)) {
    Window.installEventFilter(this);
}

bool TAfterFirstFrame::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::Paint) {
        // Removed at the first paint, so that a second one cannot queue the work again.
        Watched->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        FWork();
                        deleteLater();
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }
    // The base returns false, so the paint still reaches the window.
    return QObject::eventFilter(Watched, Event);
}
