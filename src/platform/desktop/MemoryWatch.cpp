#include "platform/desktop/MemoryWatch.h"

#include "base/Text.h"

#include <fstream>
#include <malloc.h>
#include <utility>

namespace Platform {

namespace {

constexpr double kSecondsBetweenLooks = 10;
constexpr int64_t kFewestKilobytes = 256 * 1024;

bool IsMemoryShort()
{
    constexpr std::string_view kField = "MemAvailable:";
    std::ifstream facts("/proc/meminfo");
    for (std::string line; std::getline(facts, line);) {
        if (line.starts_with(kField))
            return Base::LeadingInteger(Base::Trim(line.erase(0, kField.size()))) < kFewestKilobytes;
    }
    return false;
}

} // namespace

MemoryWatch::MemoryWatch(std::function<void()> warn)
{
    _timer.StartRepeating(kSecondsBetweenLooks, [this, warn = std::move(warn)] {
        // The heaps that the threads share keep the room of freed frames long after the decoding that used it ended.
        malloc_trim(0);
        if (!std::exchange(_wasShort, IsMemoryShort()) && _wasShort)
            warn();
    });
}

} // namespace Platform
