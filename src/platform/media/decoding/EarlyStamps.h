#pragma once

#include <string>

namespace AV {

/// Whether FFmpeg's own times put the pictures that an MPEG-4 or QuickTime stream's edit list keeps before the start
/// of that edit, as they do where the first samples take longer to decode than to show. Such a stream is read with
/// `EditTiming::ByTables`. Reads a few packets of the stream and decodes nothing.
bool IsStampedEarly(const std::string& path, int streamIndex);

} // namespace AV
