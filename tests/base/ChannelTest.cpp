#include "base/Channel.h"
#include "support/Waiting.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace Base;

namespace {

struct Tally {
    std::atomic<size_t> held = 0;
    std::atomic<size_t> most = 0;
};

/// Keeps numbers in memory and counts them, refusing the negative ones as a store on a full disk refuses.
class CountingStore {
public:
    explicit CountingStore(Tally& tally)
        : _tally(tally)
    {
    }

    bool Push(int number)
    {
        if (number < 0)
            return false;
        _numbers.Push(number);
        _tally.most = std::max(_tally.most.load(), ++_tally.held);
        return true;
    }

    int Pop()
    {
        --_tally.held;
        return _numbers.Pop();
    }

private:
    Tally& _tally;
    MemoryStore<int> _numbers;
};

using Numbers = Channel<int, std::string, CountingStore>;

std::stop_token Stopped()
{
    std::stop_source source;
    source.request_stop();
    return source.get_token();
}

/// Runs `call` on a thread of its own until it waits on `channel`, then does `end` to that thread, and answers whether
/// that ended the wait. Where it did not, `release` ends it, so that the thread can be joined.
testing::AssertionResult EndsTheWait(const Numbers& channel, const std::function<void(const std::stop_token&)>& call,
                                     const std::function<void(std::jthread&)>& end,
                                     const std::function<void(std::jthread&)>& release)
{
    std::atomic<bool> isDone = false;
    std::jthread waiter([&](const std::stop_token& stop) {
        call(stop);
        isDone = true;
    });
    if (!Support::WaitUntil([&] { return channel.Waiting() == 1 || isDone; }) || isDone)
        return testing::AssertionFailure() << "the call did not wait";
    end(waiter);
    constexpr double kLongEnough = 10;
    if (Support::WaitUntil([&] { return isDone.load(); }, kLongEnough))
        return testing::AssertionSuccess();
    release(waiter);
    return testing::AssertionFailure() << "the wait went on";
}

TEST(Channel, HoldsItsBoundAndAStopEndsOnlyAWait)
{
    Tally tally;
    Numbers channel(2, tally);
    EXPECT_FALSE(channel.Send(-1));
    EXPECT_TRUE(channel.Send(1, Stopped())); // There is room, so the stop changes nothing.
    EXPECT_TRUE(channel.Send(2));
    EXPECT_FALSE(channel.Send(3, Stopped())); // Full: the wait ends at once, and 3 is dropped.
    EXPECT_EQ(channel.Receive(Stopped()), 1);
    EXPECT_TRUE(channel.Send(4));
    EXPECT_EQ(channel.Receive(), 2);
    EXPECT_EQ(channel.Receive(), 4);

    // The refused number took no room and is never received.
    EXPECT_EQ(channel.Receive(Stopped()), std::nullopt);
    EXPECT_EQ(tally.most, 2u);
    EXPECT_EQ(channel.SenderReason(), std::nullopt);
}

TEST(Channel, TheReceiverTakesAllThatWasSentInOrderAndThenTheSendersReason)
{
    constexpr int kCount = 2000;
    Tally tally;
    Numbers channel(3, tally);
    std::vector<int> received;
    std::atomic<size_t> receivedCount = 0;
    std::optional<std::string> reason;
    std::jthread receiver([&] {
        while (const std::optional<int> number = channel.Receive()) {
            received.push_back(*number);
            ++receivedCount;
        }
        reason = channel.SenderReason();
    });

    for (int number = 0; number < kCount; ++number)
        ASSERT_TRUE(channel.Send(number));
    // The receiver waits on an empty channel when the sender closes it.
    ASSERT_TRUE(Support::WaitUntil([&] { return receivedCount == kCount && channel.Waiting() == 1; }));
    channel.CloseSending("done");
    channel.CloseSending("again");
    receiver.join();

    std::vector<int> sent(kCount);
    std::ranges::generate(sent, [number = 0]() mutable { return number++; });
    EXPECT_EQ(received, sent);
    EXPECT_EQ(reason, "done");
    EXPECT_LE(tally.most, 3u);
}

TEST(Channel, WhatIsLeftWhenTheSenderClosesIsStillReceived)
{
    Tally tally;
    Numbers channel(Numbers::kUnbounded, tally);
    ASSERT_TRUE(channel.Send(1));
    ASSERT_TRUE(channel.Send(2));
    channel.CloseSending("done");
    EXPECT_EQ(channel.SenderReason(), "done");
    EXPECT_EQ(channel.Receive(), 1);
    EXPECT_EQ(channel.Receive(), 2);
    EXPECT_EQ(channel.Receive(), std::nullopt);
}

TEST(Channel, TheReceiversCloseEndsTheSendersWaitOnAFullChannel)
{
    Tally tally;
    Numbers channel(2, tally);
    int sent = 0;
    std::optional<std::string> reason;
    const auto sendAll = [&](const std::stop_token& stop) {
        while (channel.Send(sent, stop))
            ++sent;
        reason = channel.ReceiverReason();
    };
    ASSERT_TRUE(EndsTheWait(
        channel, sendAll, [&](std::jthread&) { channel.CloseReceiving("gone"); },
        [](std::jthread& sender) { sender.request_stop(); }));
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(reason, "gone");
    EXPECT_FALSE(channel.Send(5));
}

TEST(Channel, AStopRequestEndsEitherWait)
{
    const auto requestStop = [](std::jthread& waiter) { waiter.request_stop(); };
    Tally tally;
    Numbers channel(1, tally);
    std::optional<int> received = 0;
    ASSERT_TRUE(EndsTheWait(
        channel, [&](const std::stop_token& stop) { received = channel.Receive(stop); }, requestStop,
        [&](std::jthread&) { channel.CloseSending("released"); }));
    EXPECT_EQ(received, std::nullopt);

    ASSERT_TRUE(channel.Send(1));
    bool isSent = true;
    ASSERT_TRUE(EndsTheWait(
        channel, [&](const std::stop_token& stop) { isSent = channel.Send(2, stop); }, requestStop,
        [&](std::jthread&) { channel.CloseReceiving("released"); }));
    EXPECT_FALSE(isSent);

    // Neither side closed, and what the stopped send had is not kept.
    EXPECT_EQ(channel.SenderReason(), std::nullopt);
    EXPECT_EQ(channel.ReceiverReason(), std::nullopt);
    EXPECT_EQ(channel.Receive(), 1);
    EXPECT_EQ(channel.Receive(Stopped()), std::nullopt);
}

} // namespace
