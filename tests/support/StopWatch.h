// SPDX-License-Identifier: MIT
#pragma once

// How long the window's event loop went without turning while a job ran.

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>

// Measures, from Start on, the work the process did and the longest stretch
// of it the window's thread did without turning its event loop. Both are CPU
// time: on a busy machine the scheduler stretches wall time, between two
// turns of the loop as much as over the whole job, but a thread's CPU time
// grows only while it works. Lives on the window's thread.
class TStopWatch {
public:
    TStopWatch() {
        QObject::connect(&FBeat, &QTimer::timeout, [this] {
            const qint64 Now = Microseconds(CLOCK_THREAD_CPUTIME_ID);
            if (FStarted)
                FLongestStop = std::max(FLongestStop, Now - FLast);
            FLast = Now;
        });
        FBeat.setInterval(2);
        FBeat.start();
    }
    void Start() {
        FStarted = true;
        FLast = Microseconds(CLOCK_THREAD_CPUTIME_ID);
        FWorkStart = Microseconds(CLOCK_PROCESS_CPUTIME_ID);
    }
    // The CPU time of all the process's threads since Start, in ms.
    qint64 Worked() const { return (Microseconds(CLOCK_PROCESS_CPUTIME_ID) - FWorkStart) / 1000; }
    // The window's thread's longest CPU time between two turns, in ms.
    qint64 LongestStop() const { return FLongestStop / 1000; }

private:
    static qint64 Microseconds(clockid_t Clock) {
        timespec Now{};
        clock_gettime(Clock, &Now);
        return qint64{Now.tv_sec} * 1000000 + Now.tv_nsec / 1000;
    }

    QTimer FBeat;
    bool FStarted = false;
    qint64 FLast = 0;
    qint64 FWorkStart = 0;
    qint64 FLongestStop = 0;
};
