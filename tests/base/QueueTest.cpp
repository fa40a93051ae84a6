#include "base/Queue.h"
#include "base/Clock.h"
#include "base/Lifetime.h"
#include "base/NotificationCenter.h"
#include "base/Timer.h"
#include "support/TemporaryContainer.h"
#include "support/Waiting.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace Base;

namespace {

class Queues : public testing::Test {
protected:
    Queues() { Clock::SetFrozen(true); }

    Support::TemporaryContainer _container;
    std::string _trace;
};

TEST_F(Queues, RunTasksInTheOrderTheyFallDue)
{
    SerialQueue queue("test");
    queue.After(60, [&] { _trace += "late"; });
    queue.Async([&] { queue.Sync([&] { _trace += queue.IsCurrent() && !IsMainThread() ? "a" : "?"; }); });
    queue.Sync([&] { _trace += "b"; });
    EXPECT_EQ(_trace, "ab");

    Clock::Advance(61);
    queue.Sync([] {});
    EXPECT_EQ(_trace, "ablate");
}

TEST_F(Queues, ATaskMayDestroyItsOwnQueue)
{
    auto queue = std::make_unique<SerialQueue>("test");
    bool answered = false;
    queue->Sync([&] {
        queue->Async([&] { MainQueue().Async([&] { answered = true; }); });
        queue.reset();
    });
    EXPECT_TRUE(Support::WaitUntil([&] { return answered; }));
}

TEST_F(Queues, WhatAMainTaskPostsWaitsForTheNextRound)
{
    MainQueue().Async([&] { MainQueue().Async([&] { _trace += "inner"; }); });
    MainQueue().RunDue();
    EXPECT_EQ(_trace, "");
    MainQueue().RunDue();
    EXPECT_EQ(_trace, "inner");
}

TEST_F(Queues, TimersAndGuardedCallsEndWithTheirOwners)
{
    Timer beat, once;
    beat.StartRepeating(0.25, [&] { _trace += "."; });
    once.StartOnce(0.1, [&] { _trace += "replaced"; });
    once.StartOnce(1.1, [&] { beat.Stop(); });
    Timer().StartOnce(0.1, [&] { _trace += "destroyed"; });
    MainQueue().Async(Lifetime().Guard([&] { _trace += "gone"; }));

    Support::AdvanceClock(5);
    EXPECT_EQ(_trace, "....");
    EXPECT_FALSE(once.IsRunning());
}

TEST(NotificationCenter, AnObserverThatLeavesDuringAPostIsNotCalled)
{
    NotificationCenter center;
    std::string trace;
    Subscription second;
    const auto first = center.Subscribe("event", [&](const Notification& notification) {
        trace += std::any_cast<const char*>(notification.payload);
        second.reset();
    });
    second = center.Subscribe("event", [&](const Notification&) { trace += "second"; });
    const auto choosy = center.Subscribe(
        "event", [&](const Notification&) { trace += "!"; }, &trace);

    center.Post("event", nullptr, "a");
    center.Post("event", &trace, "b");
    center.Post("other", &trace, "c");
    EXPECT_EQ(trace, "ab!");
}

} // namespace
