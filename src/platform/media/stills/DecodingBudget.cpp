#include "platform/media/stills/DecodingBudget.h"

#include "base/Assert.h"
#include "platform/media/stills/PhotoDecoder.h"

#include <utility>

namespace AV {

DecodingBudget::Reservation::Reservation(DecodingBudget& budget, int64_t bytes)
    : _budget(&budget)
    , _bytes(bytes)
{
}

DecodingBudget::Reservation::Reservation(Reservation&& other) noexcept
    : _budget(std::exchange(other._budget, nullptr))
    , _bytes(std::exchange(other._bytes, 0))
{
}

DecodingBudget::Reservation::~Reservation()
{
    if (_budget)
        _budget->Release(_bytes);
}

DecodingBudget::DecodingBudget(int64_t bytes)
    : _total(bytes)
    , _free(bytes)
{
}

DecodingBudget& DecodingBudget::ForPhotos()
{
    static DecodingBudget budget(kDecodingLimit);
    return budget;
}

std::optional<DecodingBudget::Reservation> DecodingBudget::Reserve(int64_t bytes, const std::stop_token& stop)
{
    KIV_ASSERT(bytes >= 0);
    if (bytes > _total)
        return std::nullopt;

    // Served in turn, so that a large photo is not kept waiting for good by a stream of small ones.
    std::unique_lock lock(_mutex);
    const uint64_t ticket = _nextTicket++;
    const bool isServed = _changed.wait(lock, stop, [&] { return _serving == ticket && _free >= bytes; });
    if (isServed) {
        _free -= bytes;
        ++_serving;
    } else {
        _givenUp.insert(ticket);
    }
    ServeNext();
    if (!isServed)
        return std::nullopt;
    return Reservation(*this, bytes);
}

void DecodingBudget::ServeNext()
{
    while (_givenUp.erase(_serving) > 0)
        ++_serving;
    _changed.notify_all();
}

void DecodingBudget::Release(int64_t bytes)
{
    const std::lock_guard lock(_mutex);
    _free += bytes;
    _changed.notify_all();
}

} // namespace AV
