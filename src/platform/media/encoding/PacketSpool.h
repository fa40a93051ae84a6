#pragma once

#include "platform/media/ffmpeg/Ffmpeg.h"

#include <string>

namespace AV {

/// Packets kept in order until they may be written, in a file of no name in `folder` rather than in memory: a later
/// part of a film is encoded long before its turn to be written comes, and may be minutes long. The file is gone once
/// the spool is, even after a kill. Failures are FFmpeg's negative error numbers. One thread at a time.
class PacketSpool {
public:
    explicit PacketSpool(const std::string& folder);
    PacketSpool(const PacketSpool&) = delete;
    PacketSpool& operator=(const PacketSpool&) = delete;
    ~PacketSpool();

    /// Keeps the packet's data and timing.
    int Push(const AVPacket& packet);
    /// Gives the oldest packet that is kept, which there must be.
    int Pop(PacketPtr& packet);
    bool IsEmpty() const { return _readAt == _writeAt; }

private:
    int _file = -1;
    int _openError = 0;
    int64_t _writeAt = 0; ///< Bytes.
    int64_t _readAt = 0;
};

} // namespace AV
