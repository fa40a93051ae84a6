#include "platform/media/encoding/PacketStore.h"

namespace AV {

PacketStore::PacketStore(MovieFile& file, bool isSpooled)
    : _file(file)
{
    if (isSpooled)
        _spool.emplace(file.Folder());
}

bool PacketStore::Push(PacketPtr packet)
{
    if (_spool)
        return _file.Check(_spool->Push(*packet));
    return _packets.Push(std::move(packet));
}

PacketPtr PacketStore::Pop()
{
    if (!_spool)
        return _packets.Pop();
    PacketPtr packet;
    _file.Check(_spool->Pop(packet));
    return _file.IsGood() ? std::move(packet) : nullptr;
}

} // namespace AV
