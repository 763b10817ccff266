// SPDX-License-Identifier: MIT
#pragma once

// How long the window's event loop went without turning while a job ran.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// Measures the longest time the window's event loop went without turning,
// from Start on.
class TStopWatch {
public:
    TStopWatch() {
        QObject::connect(&FBeat, &QTimer::timeout, [this] {
            const qint64 Now = FClock.elapsed();
            if (FStarted >= 0)
                FLongestStop = std::max(FLongestStop, Now - FLast);
            FLast = Now;
        });
        FBeat.setInterval(2);
        FClock.start();
        FBeat.start();
    }
    void Start() { FStarted = FLast = FClock.elapsed(); }
    qint64 Elapsed() const { return FClock.elapsed() - FStarted; }
    qint64 LongestStop() const { return FLongestStop; }

private:
    QElapsedTimer FClock;
    QTimer FBeat;
    qint64 FStarted = -1;
    qint64 FLast = 0;
    qint64 FLongestStop = 0;
};
