#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ArchiveModel {

/// The sizes of an archive's media chunks, by file id.
using ChunkSizes = std::map<int64_t, int64_t>;

/// Whether the file is a whole archive whose manifest matches its chunks; if not, `error` says why.
/// Reads only the chunk headers and the manifest.
bool CheckArchive(const std::string& path, std::string& error);

/// The second half of `CheckArchive`.
bool ValidateManifest(const ChunkSizes& mediaChunks, std::string_view manifest, std::string& error);

} // namespace ArchiveModel
