#include "platform/library/ReadAhead.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <optional>

#include <sched.h>

namespace Platform {
namespace {

TEST(ReadAhead, HandsOverEveryItemInOrder)
{
    ReadAhead<size_t> squares(300, [](size_t index) { return index * index; });
    for (size_t index = 0; index < 300; ++index) {
        const auto [handed, square] = squares.Next();
        EXPECT_EQ(handed, index);
        EXPECT_EQ(square, index * index);
    }
}

/// Keeps the threads that the calling thread starts to one core, as on a machine of one core.
class OneCore {
public:
    OneCore()
    {
        EXPECT_EQ(sched_getaffinity(0, sizeof(_cores), &_cores), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int core = 0; !CPU_COUNT(&one); ++core) {
            if (CPU_ISSET(core, &_cores))
                CPU_SET(core, &one);
        }
        EXPECT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    }
    ~OneCore() { sched_setaffinity(0, sizeof(_cores), &_cores); }

private:
    cpu_set_t _cores;
};

TEST(ReadAhead, SlowItemsTakeOneWorkerAndAreHandedOverAfterTheOthers)
{
    // Every fifth item is slow, and its reading waits until every other has been handed over: were the others held
    // up behind a slow one, they would be handed only once its wait had run out (and the waits after it are skipped);
    // were two slow ones read at once, it would be counted. On one core, the slow lane must still be a worker of its
    // own.
    constexpr size_t kCount = 400;
    constexpr auto kPatience = std::chrono::seconds(10);
    const auto isSlow = [](size_t index) { return index % 5 == 1; };
    std::promise<void> everyOtherHanded;
    const std::shared_future<void> isEveryOtherHanded = everyOtherHanded.get_future().share();
    std::atomic<int> slowReading = 0, mostSlowReading = 0, slowTiredOfWaiting = 0;
    const auto read = [&](size_t index) {
        if (!isSlow(index))
            return index;
        mostSlowReading = std::max(mostSlowReading.load(), ++slowReading);
        if (!slowTiredOfWaiting && isEveryOtherHanded.wait_for(kPatience) == std::future_status::timeout)
            ++slowTiredOfWaiting;
        --slowReading;
        return index;
    };
    std::optional<ReadAhead<size_t>> items;
    {
        const OneCore oneCore;
        items.emplace(kCount, read, isSlow);
    }
    std::vector<size_t> handed;
    for (size_t count = 0; count < kCount; ++count) {
        EXPECT_EQ(items->AreOnlySlowLeft(), count >= kCount / 5 * 4) << count;
        if (count == kCount / 5 * 4)
            everyOtherHanded.set_value();
        handed.push_back(items->Next().item);
    }
    // The slow ones come as they are read, which begins with the first one found.
    std::ranges::sort(handed.begin() + kCount / 5 * 4, handed.end());
    std::vector<size_t> expected;
    for (const bool slow : {false, true}) {
        for (size_t index = 0; index < kCount; ++index) {
            if (isSlow(index) == slow)
                expected.push_back(index);
        }
    }
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(mostSlowReading.load(), 1);
    EXPECT_EQ(slowTiredOfWaiting.load(), 0);
}

} // namespace
} // namespace Platform
