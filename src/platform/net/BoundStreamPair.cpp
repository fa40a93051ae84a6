#include "platform/net/BoundStreamPair.h"

#include "base/Queue.h"

#include <algorithm>

namespace Platform {

std::shared_ptr<BoundStreamPair> BoundStreamPair::Create(size_t bufferSize)
{
    return std::shared_ptr<BoundStreamPair>(new BoundStreamPair(bufferSize));
}

BoundStreamPair::BoundStreamPair(size_t bufferSize)
    : _capacity(bufferSize)
{
}

void BoundStreamPair::OpenProducer(std::function<void()> hasSpace)
{
    _hasSpace = std::move(hasSpace);
    OfferSpace();
}

size_t BoundStreamPair::Write(std::string_view bytes)
{
    if (_producerClosed || _consumerClosed)
        return 0;

    const size_t count = std::min(bytes.size(), _capacity - _buffer.size());
    _buffer.append(bytes.substr(0, count));
    if (_hasBytes)
        _hasBytes();
    OfferSpace();
    return count;
}

void BoundStreamPair::CloseProducer()
{
    _producerClosed = true;
    _hasSpace = nullptr;
    if (_hasBytes)
        _hasBytes();
}

void BoundStreamPair::OpenConsumer(std::function<void()> hasBytes)
{
    _hasBytes = std::move(hasBytes);
}

size_t BoundStreamPair::Read(std::span<char> into)
{
    const size_t count = _buffer.copy(into.data(), into.size());
    _buffer.erase(0, count);
    OfferSpace();
    return count;
}

void BoundStreamPair::CloseConsumer()
{
    _consumerClosed = true;
    _hasBytes = nullptr;
}

void BoundStreamPair::OfferSpace()
{
    if (_offerPosted || !_hasSpace)
        return;

    _offerPosted = true;
    Base::MainQueue().Async([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->_offerPosted = false;
        // A copy, because the producer may close its end from inside the call.
        if (const auto hasSpace = self->_hasSpace; hasSpace && self->_buffer.size() < self->_capacity)
            hasSpace();
    });
}

} // namespace Platform
