#include "platform/net/ConsumerDevice.h"

#include "platform/net/BoundStreamPair.h"

namespace Platform {

ConsumerDevice::ConsumerDevice(std::shared_ptr<BoundStreamPair> streams, QObject* parent)
    : QIODevice(parent)
    , _streams(std::move(streams))
{
    open(ReadOnly | Unbuffered);
    _streams->OpenConsumer([this] { Q_EMIT readyRead(); });
}

ConsumerDevice::~ConsumerDevice()
{
    _streams->CloseConsumer();
}

bool ConsumerDevice::atEnd() const
{
    return _streams->IsAtEnd();
}

qint64 ConsumerDevice::bytesAvailable() const
{
    return static_cast<qint64>(_streams->BytesAvailable());
}

qint64 ConsumerDevice::readData(char* data, qint64 maxSize)
{
    if (_streams->IsAtEnd())
        return -1;

    const size_t count = _streams->Read({data, static_cast<size_t>(maxSize)});
    _wasRead = _wasRead || count > 0;
    return static_cast<qint64>(count);
}

} // namespace Platform
