#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

/// A producer stream and a consumer stream bound by a buffer of fixed size: a request body that is written
/// only as fast as the network takes it. Main thread only; neither end ever blocks.
class BoundStreamPair : public std::enable_shared_from_this<BoundStreamPair> {
public:
    static std::shared_ptr<BoundStreamPair> Create(size_t bufferSize);

    /// Calls `hasSpace` from the main queue whenever `Write` would take something, until `CloseProducer`.
    void OpenProducer(std::function<void()> hasSpace);
    /// The number of bytes taken: 0 when the buffer is full or either end is closed.
    size_t Write(std::string_view bytes);
    /// Ends the stream. What is in the buffer can still be read.
    void CloseProducer();

    /// Calls `hasBytes` from inside `Write` and `CloseProducer`, until `CloseConsumer`.
    void OpenConsumer(std::function<void()> hasBytes);
    size_t Read(std::span<char> into);
    void CloseConsumer();

    size_t BytesAvailable() const { return _buffer.size(); }
    bool IsAtEnd() const { return _producerClosed && _buffer.empty(); }

private:
    explicit BoundStreamPair(size_t bufferSize);

    void OfferSpace();

    const size_t _capacity;
    std::string _buffer;
    std::function<void()> _hasSpace;
    std::function<void()> _hasBytes;
    bool _producerClosed = false;
    bool _consumerClosed = false;
    bool _offerPosted = false;
};

} // namespace Platform
