// SPDX-License-Identifier: MIT
#pragma once

// Ends the event loop once the watched widget has painted for the first time,
// so that a process lives exactly from its start to its first frame.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class TQuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && !FQuitPosted) {
            FQuitPosted = true;
            // Queued, so that this paint and the frame it belongs to finish first.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    bool FQuitPosted = false;
};
