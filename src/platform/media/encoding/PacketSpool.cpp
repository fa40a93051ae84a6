#include "platform/media/encoding/PacketSpool.h"

#include "base/UnfinishedFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace AV {
namespace {

/// What is kept of a packet, before its data.
struct Header {
    int64_t pts = 0;
    int64_t dts = 0;
    int64_t duration = 0;
    int32_t size = 0;
    int32_t flags = 0;
};

int ErrorOf(ssize_t result, size_t expected)
{
    if (result < 0)
        return AVERROR(errno);
    return size_t(result) == expected ? 0 : AVERROR(ENOSPC);
}

/// A file that has no name, or, where the file system cannot make one, a hidden name that is removed at once: a kill
/// between the two leaves a name that the next start sweeps away.
int OpenNameless(const std::string& folder)
{
    const int file = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return file;
    const std::string path = Base::UnfinishedPathFor(folder + "/spool");
    const int named = open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (named >= 0)
        unlink(path.c_str());
    return named;
}

} // namespace

PacketSpool::PacketSpool(const std::string& folder)
    : _file(OpenNameless(folder))
    , _openError(_file < 0 ? AVERROR(errno) : 0)
{
}

PacketSpool::~PacketSpool()
{
    if (_file >= 0)
        close(_file);
}

int PacketSpool::Push(const AVPacket& packet)
{
    if (_openError < 0)
        return _openError;
    const Header header{packet.pts, packet.dts, packet.duration, packet.size, packet.flags};
    int result = ErrorOf(pwrite(_file, &header, sizeof(header), _writeAt), sizeof(header));
    if (result == 0)
        result = ErrorOf(pwrite(_file, packet.data, size_t(packet.size), _writeAt + int64_t(sizeof(header))),
                         size_t(packet.size));
    if (result == 0)
        _writeAt += int64_t(sizeof(header)) + packet.size;
    return result;
}

int PacketSpool::Pop(PacketPtr& packet)
{
    Header header;
    int result = ErrorOf(pread(_file, &header, sizeof(header), _readAt), sizeof(header));
    packet.reset(av_packet_alloc());
    if (result == 0)
        result = packet ? av_new_packet(packet.get(), header.size) : AVERROR(ENOMEM);
    if (result == 0)
        result = ErrorOf(pread(_file, packet->data, size_t(header.size), _readAt + int64_t(sizeof(header))),
                         size_t(header.size));
    if (result < 0)
        return result;
    packet->pts = header.pts;
    packet->dts = header.dts;
    packet->duration = header.duration;
    packet->flags = header.flags;
    _readAt += int64_t(sizeof(header)) + header.size;
    return 0;
}

} // namespace AV
