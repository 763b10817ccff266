// SPDX-License-Identifier: MIT
// Jobs off the owner's thread: the newest request for a target wins, only a
// few run at once, and being destroyed stops them and drops what is left.
#include "BackgroundJobs.h"

#include "PictureFile.h"

#include <QFile>

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A job that runs until it is stopped or let go.
struct TGate {
    // The worker thread sets these flags while the test thread polls them, hence atomics.
    std::atomic<bool> Started = false;
    std::atomic<bool> Open = false;
    std::atomic<bool> SawStop = false;

    // The returned job keeps a bare pointer to this gate, so the gate has to outlive the job.
    TBackgroundJobs::TWork Work() {
        return [this](std::stop_token Stop) {
            Started = true;
            while (!Open && !Stop.stop_requested())
                std::this_thread::sleep_for(1ms);
            // Written as the job's last step, so a test may rely on it only after the job has
            // ended.
            SawStop = Stop.stop_requested();
        };
    }
};

TEST(BackgroundJobs, TheNewestRequestForATargetWins) {
    TBackgroundJobs Jobs(2, nullptr);
    QStringList Done;
    TGate First;
    std::atomic<bool> SecondRan = false;
    Jobs.Run("file", First.Work(), [&] { Done << "first"; });
    // Once the first job is running it can only be stopped, not replaced in the queue as the
    // second request is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return First.Started.load(); }));
    Jobs.Run(
        "file", [&](std::stop_token) { SecondRan = true; }, [&] { Done << "second"; });
    Jobs.Run(
        "file", [](std::stop_token) {}, [&] { Done << "third"; });
    // Three requests leave one pending: the stopped first job no longer counts, and the third has
    // taken the second's place.
    EXPECT_EQ(Jobs.Pending(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Jobs.Pending() == 0; }));
    EXPECT_TRUE(First.SawStop);
    EXPECT_FALSE(SecondRan);
    EXPECT_EQ(Done, QStringList{"third"});
}

TEST(BackgroundJobs, AJobForATargetStartsOnlyOnceTheOlderHasEnded) {
    // Two slots, so the limit on running jobs is not what keeps these two apart; only their common
    // target is.
    TBackgroundJobs Jobs(2, nullptr);
    auto Older = std::make_shared<TGate>();
    std::atomic<bool> OlderRunning = false;
    std::atomic<bool> Overlapped = false;
    Jobs.Run(
        "clipboard",
        [Older, &OlderRunning](std::stop_token Stop) {
            OlderRunning = true;
            // Goes on a while after being asked to stop, as a paint does.
            Older->Work()(Stop);
            // A newer job started too early would fall into these 50 ms and still read
            // OlderRunning as true.
            std::this_thread::sleep_for(50ms);
            OlderRunning = false;
        },
        [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Older->Started.load(); }));
    bool NewerDone = false;
    Jobs.Run(
        "clipboard", [&](std::stop_token) { Overlapped = OlderRunning.load(); },
        [&] { NewerDone = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return NewerDone; }));
    EXPECT_FALSE(Overlapped);
}

// Saves keyed by the file they write: one under a link's name, slowed, then
// one under the file's own name, which must land last.
TEST(BackgroundJobs, OfTwoSavesOfOneFileUnderTwoNamesTheNewerLandsLast) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Real = Folder.filePath("chart.png");
    const QString Link = Folder.filePath("link.png");
    // The target does not exist yet, so the link dangles when WrittenFileName resolves it; both
    // names must still give one key.
    ASSERT_TRUE(QFile::link(Real, Link));
    TFileCalls Slowed = TFileCalls::System();
    // With the delay, a newer save running alongside would finish first and then be overwritten by
    // the older one.
    Slowed.Write = [](int Fd, const void* Data, size_t Size) {
        std::this_thread::sleep_for(200ms);
        return ::write(Fd, Data, Size);
    };
    TBackgroundJobs Jobs(2, nullptr);
    std::atomic<bool> Started = false;
    Jobs.Run(
        WrittenFileName(Link),
        [&](std::stop_token) {
            Started = true;
            WriteFileWhole(Link, "older", Slowed);
        },
        [] {});
    // Without this wait the newer request could replace the older before it ran, and no two saves
    // would compete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Started.load(); }));
    Jobs.Run(
        WrittenFileName(Real), [&](std::stop_token) { WriteFileWhole(Real, "newer"); }, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Jobs.Pending() == 0; }));
    QFile Written(Real);
    ASSERT_TRUE(Written.open(QIODevice::ReadOnly));
    EXPECT_EQ(Written.readAll(), "newer");
}

TEST(BackgroundJobs, OnlyAFewRunAtOnceAndEveryTargetGetsItsTurn) {
    constexpr int kMaxRunning = 2;
    TBackgroundJobs Jobs(kMaxRunning, nullptr);
    std::atomic<int> Running = 0;
    std::atomic<int> MostRunning = 0;
    // Needs no lock: the done callbacks come through the event loop that qWaitFor runs on this
    // thread.
    QStringList Done;
    bool Idle = false;
    Jobs.SetOnIdle([&] { Idle = true; });
    for (const QString Target : {"a", "b", "c", "d", "e", "f"}) {
        Jobs.Run(
            Target,
            [&](std::stop_token) {
                const int Now = ++Running;
                int Most = MostRunning;
                // Raises the maximum without a lock. With Now 2 and Most 1 it stores 2; if another
                // job stored 2 first, the exchange fails, reloads Most as 2 and the loop ends.
                while (Now > Most && !MostRunning.compare_exchange_weak(Most, Now)) {
                }
                // Keeps jobs running long enough to overlap; otherwise the maximum might never
                // reach 2.
                std::this_thread::sleep_for(20ms);
                --Running;
            },
            [&Done, Target] { Done << Target; });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return Idle; }));
    EXPECT_EQ(MostRunning, kMaxRunning);
    // Jobs running side by side may finish in either order, so only the set of targets is
    // compared.
    Done.sort();
    EXPECT_EQ(Done, QStringList({"a", "b", "c", "d", "e", "f"}));
}

TEST(BackgroundJobs, CancellingATargetDropsItsJobs) {
    // With a single slot, the file's job can start only after the gate's job has ended, which
    // makes SawStop final below.
    TBackgroundJobs Jobs(1, nullptr);
    TGate Running;
    bool AnyDone = false;
    Jobs.Run("clipboard", Running.Work(), [&] { AnyDone = true; });
    Jobs.Run(
        "file", [](std::stop_token) {}, [] {});
    Jobs.Run(
        "clipboard", [](std::stop_token) {}, [&] { AnyDone = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return Running.Started.load(); }));
    // Has to drop the waiting clipboard job as well as the running one, so neither done callback
    // may set AnyDone.
    Jobs.Cancel("clipboard");
    EXPECT_EQ(Jobs.Pending(), 1); // the file's
    ASSERT_TRUE(QTest::qWaitFor([&] { return Jobs.Pending() == 0; }));
    EXPECT_TRUE(Running.SawStop);
    EXPECT_FALSE(AnyDone);
}

TEST(BackgroundJobs, BeingDestroyedStopsTheRunningAndDropsTheRest) {
    // Declared outside the block because the job still uses the gate while Jobs is being
    // destroyed.
    TGate Running;
    std::atomic<bool> WaitingRan = false;
    bool AnyDone = false;
    {
        TBackgroundJobs Jobs(1, nullptr);
        Jobs.Run("a", Running.Work(), [&] { AnyDone = true; });
        Jobs.Run(
            "b", [&](std::stop_token) { WaitingRan = true; }, [&] { AnyDone = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return Running.Started.load(); }));
    }
    // Read without waiting, so the destructor must return only after the running job has ended.
    EXPECT_TRUE(Running.SawStop);
    EXPECT_FALSE(WaitingRan);
    QTest::qWait(20); // a Done still queued would come now
    EXPECT_FALSE(AnyDone);
}

} // namespace
