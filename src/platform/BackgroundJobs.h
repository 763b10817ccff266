// SPDX-License-Identifier: MIT
#pragma once

// Work too long for the window's thread, each job for a target (a file, the
// clipboard). A job runs on a thread of its own, at most a few at a time, and
// afterwards its Done runs on the thread that owns this object. For one
// target the newest request wins: one still waiting is dropped, one running
// is asked to stop and its Done dropped, and the newest starts once that has
// ended. Being destroyed stops the jobs, waits for those running and drops
// every Done.

#include <QObject>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <stop_token>

class TBackgroundJobs : public QObject {
public:
    // Work must not touch anything the owning thread may change meanwhile;
    // it gives up early, when it can, once Stop is asked for.
    using TWork = std::function<void(std::stop_token Stop)>;

    TBackgroundJobs(int MaxRunning, QObject* Parent);
    ~TBackgroundJobs() override;
    TBackgroundJobs(const TBackgroundJobs&) = delete;
    TBackgroundJobs& operator=(const TBackgroundJobs&) = delete;

    void Run(const QString& Target, TWork Work, std::function<void()> Done);
    // Drops the jobs for Target, waiting or running, with their Done.
    void Cancel(const QString& Target);
    // Jobs whose Done is still to come.
    int Pending() const;
    // Runs after a job has ended once no job is pending any more.
    void SetOnIdle(std::function<void()> OnIdle) { FOnIdle = std::move(OnIdle); }

private:
    struct TJob;
    using TJobs = std::list<std::shared_ptr<TJob>>;

    void StartWaiting();
    void Start(const std::shared_ptr<TJob>& Job);
    void Ended(const std::shared_ptr<TJob>& Job);
    bool IsRunning(const QString& Target) const;

    const int FMaxRunning;
    // In the order they were asked for.
    TJobs FWaiting;
    TJobs FRunning;
    std::function<void()> FOnIdle;
};
