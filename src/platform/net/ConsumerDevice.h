#pragma once

#include <QIODevice>

#include <memory>

namespace Platform {

class BoundStreamPair;

/// The consumer of a bound stream pair, in the shape from which Qt Network reads a request body.
class ConsumerDevice : public QIODevice {
public:
    ConsumerDevice(std::shared_ptr<BoundStreamPair> streams, QObject* parent);
    ~ConsumerDevice() override;

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;
    /// Qt rewinds a body to send it again after a broken connection, which works only while none of it is gone.
    bool reset() override { return !_wasRead; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<BoundStreamPair> _streams;
    bool _wasRead = false;
};

} // namespace Platform
