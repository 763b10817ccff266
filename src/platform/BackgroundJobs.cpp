// SPDX-License-Identifier: MIT
#include "BackgroundJobs.h"

#include <QThread>

#include <utility>

TBackgroundJobs::~TBackgroundJobs() {
    for (QThread* Job : findChildren<QThread*>(Qt::FindDirectChildrenOnly))
        Job->wait();
}

void TBackgroundJobs::Run(std::function<void()> Work, std::function<void()> Done) {
    QThread* Job = QThread::create(std::move(Work));
    Job->setParent(this);
    // Emitted on the job's thread, so Done waits in this object's queue.
    connect(Job, &QThread::finished, this, [Job, Done = std::move(Done)] {
        Job->deleteLater();
        Done();
    });
    Job->start();
}
