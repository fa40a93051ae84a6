#include "platform/media/decoding/PictureIndex.h"

#include <algorithm>
#include <cmath>

namespace AV {

PictureIndex::PictureIndex(std::vector<Entry> entries, double tick, double start, int64_t reordering)
    : _entries(std::move(entries))
    , _tick(tick)
    , _start(start)
    , _reordering(reordering)
{
}

int64_t PictureIndex::PicturesBefore(double time) const
{
    // The picture on show is the last one decoded by then.
    const auto timestamp = int64_t(std::floor((time + _start) / _tick)) - _reordering;
    const auto after = std::ranges::upper_bound(_entries, timestamp, {}, &Entry::timestamp);
    return after == _entries.begin() ? 0 : std::prev(after)->sinceKey;
}

} // namespace AV
