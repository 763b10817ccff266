// SPDX-License-Identifier: MIT
#pragma once

// Work too long for the window's thread: each job runs on a thread of its
// own, and afterwards its Done on the thread that owns this object. Being
// destroyed waits for the jobs still running and drops their Done.

#include <QObject>

#include <functional>

class TBackgroundJobs : public QObject {
public:
    using QObject::QObject;
    ~TBackgroundJobs() override;
    TBackgroundJobs(const TBackgroundJobs&) = delete;
    TBackgroundJobs& operator=(const TBackgroundJobs&) = delete;

    // Work must not touch anything the owning thread may change meanwhile.
    void Run(std::function<void()> Work, std::function<void()> Done);
};
