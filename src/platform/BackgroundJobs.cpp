// SPDX-License-Identifier: MIT
#include "BackgroundJobs.h"

#include <QThread>

#include <algorithm>
#include <utility>

struct TBackgroundJobs::TJob {
    QString Target;
    TWork Work;
    std::function<void()> Done;
    std::stop_source Stop;
    // A newer job for the target came, or the target was cancelled.
    bool Dropped = false;
    QThread* Thread = nullptr;
};

TBackgroundJobs::TBackgroundJobs(int MaxRunning, QObject* Parent)
    : QObject(Parent), FMaxRunning(MaxRunning) {}

TBackgroundJobs::~TBackgroundJobs() {
    for (const std::shared_ptr<TJob>& Job : FRunning)
        Job->Stop.request_stop();
    // Also the threads of jobs that have ended and are yet to be deleted.
    for (QThread* Thread : findChildren<QThread*>(Qt::FindDirectChildrenOnly))
        Thread->wait();
}

void TBackgroundJobs::Run(const QString& Target, TWork Work, std::function<void()> Done) {
    Cancel(Target);
    auto Job = std::make_shared<TJob>();
    Job->Target = Target;
    Job->Work = std::move(Work);
    Job->Done = std::move(Done);
    FWaiting.push_back(std::move(Job));
    StartWaiting();
}

void TBackgroundJobs::Cancel(const QString& Target) {
    FWaiting.remove_if(
        [&Target](const std::shared_ptr<TJob>& Job) { return Job->Target == Target; });
    for (const std::shared_ptr<TJob>& Job : FRunning) {
        if (Job->Target == Target) {
            Job->Dropped = true;
            Job->Stop.request_stop();
        }
    }
}

int TBackgroundJobs::Pending() const {
    const auto Counted = std::ranges::count_if(
        FRunning, [](const std::shared_ptr<TJob>& Job) { return !Job->Dropped; });
    return static_cast<int>(FWaiting.size()) + static_cast<int>(Counted);
}

bool TBackgroundJobs::IsRunning(const QString& Target) const {
    return std::ranges::any_of(
        FRunning, [&Target](const std::shared_ptr<TJob>& Job) { return Job->Target == Target; });
}

void TBackgroundJobs::StartWaiting() {
    // One job per target at a time, so that the newest is also the last to end.
    for (auto Job = FWaiting.begin();
         Job != FWaiting.end() && static_cast<int>(FRunning.size()) < FMaxRunning;) {
        if (IsRunning((*Job)->Target)) {
            ++Job;
            continue;
        }
        FRunning.push_back(*Job);
        Job = FWaiting.erase(Job);
        Start(FRunning.back());
    }
}

void TBackgroundJobs::Start(const std::shared_ptr<TJob>& Job) {
    Job->Thread = QThread::create([Job] { Job->Work(Job->Stop.get_token()); });
    Job->Thread->setParent(this);
    // Emitted on the job's thread, so Ended waits in this object's queue.
    connect(Job->Thread, &QThread::finished, this, [this, Job] { Ended(Job); });
    Job->Thread->start();
}

void TBackgroundJobs::Ended(const std::shared_ptr<TJob>& Job) {
    FRunning.remove(Job);
    Job->Thread->deleteLater();
    StartWaiting();
    if (!Job->Dropped)
        Job->Done();
    if (Pending() == 0 && FOnIdle)
        FOnIdle();
}
