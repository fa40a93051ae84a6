#include "nemo/core/SuperFastHash.h"

namespace Nemo {
namespace {

uint32_t Word(std::string_view data)
{
    return uint32_t(uint8_t(data[0])) | uint32_t(uint8_t(data[1])) << 8;
}

uint32_t SignedByte(char byte)
{
    return uint32_t(int32_t(int8_t(byte)));
}

uint32_t AddTail(uint32_t hash, std::string_view tail)
{
    switch (tail.size()) {
    case 3:
        hash += Word(tail);
        hash ^= hash << 16;
        hash ^= SignedByte(tail[2]) << 18;
        return hash + (hash >> 11);
    case 2:
        hash += Word(tail);
        hash ^= hash << 11;
        return hash + (hash >> 17);
    case 1:
        hash += SignedByte(tail[0]);
        hash ^= hash << 10;
        return hash + (hash >> 1);
    default:
        return hash;
    }
}

uint32_t Avalanche(uint32_t hash)
{
    hash ^= hash << 3;
    hash += hash >> 5;
    hash ^= hash << 4;
    hash += hash >> 17;
    hash ^= hash << 25;
    return hash + (hash >> 6);
}

} // namespace

uint32_t SuperFastHash(std::string_view data)
{
    auto hash = uint32_t(data.size());
    for (; data.size() >= 4; data.remove_prefix(4)) {
        hash += Word(data);
        hash = (hash << 16) ^ (Word(data.substr(2)) << 11) ^ hash;
        hash += hash >> 11;
    }
    return Avalanche(AddTail(hash, data));
}

std::string SuperFastHashStringA(std::string_view text)
{
    return std::to_string(SuperFastHash(text)) + 'd';
}

} // namespace Nemo
