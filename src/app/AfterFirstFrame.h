// SPDX-License-Identifier: MIT
#pragma once

// Work that nothing in a window's first frame shows, run once right after
// that frame, so that the window appears sooner.

#include <QObject>

#include <functional>

class QWidget;

// Owned by Window. Its first paint queues a call that queues the work, so
// that the work also waits for whatever that frame queued itself; then it
// deletes itself.
class TAfterFirstFrame : public QObject {
public:
    TAfterFirstFrame(QWidget& Window, std::function<void()> Work);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::function<void()> FWork;
};
