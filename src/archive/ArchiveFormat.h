#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// An archive is its id followed by chunks: the manifest, the project as file 0, then each media file. A chunk is an
// id, a size and that many bytes. Ids and sizes are 64-bit little-endian words; there is no count and no checksum.

namespace ArchiveModel {

inline constexpr int64_t kWordSize = 8;
using WordBytes = std::array<uint8_t, kWordSize>;

/// The first character is the most significant, so an id reads backwards on disk.
constexpr uint64_t MakeID(std::string_view characters)
{
    uint64_t id = 0;
    for (const char character : characters)
        id = id << 8 | static_cast<uint8_t>(character);
    return id;
}

inline constexpr uint64_t kArchiveID = MakeID("KIVARCHV");
inline constexpr uint64_t kManifestID = MakeID("MANIFEST");
inline constexpr int64_t kProjectFileID = 0;

constexpr uint64_t FileChunkID(int64_t fileID)
{
    return MakeID("FILE") << 32 | static_cast<uint32_t>(fileID);
}

constexpr int64_t FileIDOf(uint64_t chunkID)
{
    return static_cast<uint32_t>(chunkID);
}

constexpr bool IsFileChunk(uint64_t chunkID)
{
    return chunkID == FileChunkID(FileIDOf(chunkID));
}

constexpr WordBytes EncodeWord(uint64_t word)
{
    WordBytes bytes{};
    for (size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<uint8_t>(word >> 8 * index);
    return bytes;
}

constexpr uint64_t DecodeWord(const WordBytes& bytes)
{
    uint64_t word = 0;
    for (size_t index = 0; index < bytes.size(); ++index)
        word |= uint64_t{bytes[index]} << 8 * index;
    return word;
}

} // namespace ArchiveModel
