#include "platform/library/ReadAhead.h"

#include <gmock/gmock.h>

#include <atomic>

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

TEST(ReadAhead, SlowItemsTakeOneWorkerAndAreHandedOverAfterTheOthers)
{
    // Every fifth item is slow, and its reading waits until every other has been handed over: were the others held
    // up behind a slow one, they would never be; were two slow ones read at once, it would be counted.
    constexpr size_t kCount = 400;
    const auto isSlow = [](size_t index) { return index % 5 == 1; };
    std::atomic<bool> isEveryOtherHanded = false;
    std::atomic<int> slowReading = 0, mostSlowReading = 0;
    const auto read = [&](size_t index) {
        if (!isSlow(index))
            return index;
        mostSlowReading = std::max(mostSlowReading.load(), ++slowReading);
        isEveryOtherHanded.wait(false);
        --slowReading;
        return index;
    };
    ReadAhead<size_t> items(kCount, read, isSlow);
    std::vector<size_t> handed;
    for (size_t count = 0; count < kCount; ++count) {
        handed.push_back(items.Next().item);
        if (handed.size() == kCount / 5 * 4) {
            isEveryOtherHanded = true;
            isEveryOtherHanded.notify_all();
        }
    }
    std::vector<size_t> expected;
    for (const bool slow : {false, true}) {
        for (size_t index = 0; index < kCount; ++index) {
            if (isSlow(index) == slow)
                expected.push_back(index);
        }
    }
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(mostSlowReading.load(), 1);
}

} // namespace
} // namespace Platform
