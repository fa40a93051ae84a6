#include "platform/media/stills/DecodingBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace AV {
namespace {

TEST(DecodingBudgetTest, RefusesAtOnceWhatCouldNeverFit)
{
    DecodingBudget budget(100);
    const auto all = budget.Reserve(100);
    ASSERT_TRUE(all);
    // Refused even while the budget is taken, rather than waiting for good.
    EXPECT_FALSE(budget.Reserve(101));
}

TEST(DecodingBudgetTest, ReadersWaitTheirTurnAndNeverHoldMoreThanTheWhole)
{
    constexpr int64_t kTotal = 100;
    DecodingBudget budget(kTotal);
    std::atomic<int64_t> held = 0, mostHeld = 0;
    std::atomic<int> served = 0;
    std::vector<std::jthread> readers;
    for (unsigned seed = 0; seed < 8; ++seed) {
        readers.emplace_back([&, seed] {
            std::minstd_rand random(seed);
            for (int read = 0; read < 300; ++read) {
                const int64_t bytes = 20 + int64_t(random() % 61);
                const auto reservation = budget.Reserve(bytes);
                ASSERT_TRUE(reservation);
                const int64_t now = held += bytes;
                for (int64_t most = mostHeld; now > most && !mostHeld.compare_exchange_weak(most, now);) {}
                std::this_thread::yield();
                held -= bytes;
                ++served;
            }
        });
    }
    readers.clear();
    EXPECT_EQ(served, 8 * 300);
    EXPECT_LE(mostHeld, kTotal);
}

TEST(DecodingBudgetTest, AReaderThatWaitsIsServedOnceTheBudgetIsGivenBack)
{
    DecodingBudget budget(100);
    std::optional<DecodingBudget::Reservation> first = budget.Reserve(60);
    std::atomic<bool> isServed = false;
    std::jthread second([&] {
        const auto reservation = budget.Reserve(60);
        isServed = reservation.has_value();
    });
    first.reset();
    second.join();
    EXPECT_TRUE(isServed);
    EXPECT_TRUE(budget.Reserve(100)); // Everything was given back.
}

// A reader that is stopped while it waits leaves the queue: those behind it are still served in turn.
TEST(DecodingBudgetTest, AReaderThatStopsWaitingGivesUpItsTurn)
{
    DecodingBudget budget(100);
    std::optional<DecodingBudget::Reservation> first = budget.Reserve(100);
    std::stop_source stop;
    std::atomic<int> waiting = 0;
    std::atomic<bool> isStoppedServed = true, isNextServed = false;
    std::jthread stopped([&] {
        ++waiting;
        isStoppedServed = budget.Reserve(60, stop.get_token()).has_value();
    });
    while (waiting == 0)
        std::this_thread::yield();
    std::jthread next([&] {
        ++waiting;
        isNextServed = budget.Reserve(60).has_value();
    });
    stop.request_stop();
    stopped.join();
    EXPECT_FALSE(isStoppedServed);

    first.reset();
    next.join();
    EXPECT_TRUE(isNextServed);
    EXPECT_TRUE(budget.Reserve(100)); // Everything was given back.
}

} // namespace
} // namespace AV
