#pragma once

#include "platform/media/MediaInfo.h"
#include "platform/media/ffmpeg/Ffmpeg.h"

namespace AV {

/// Looks into a file, believing a track only when its first frame decodes.
MediaInfo InspectFile(const std::string& path);

/// Null when the file has no embedded picture.
const AVPacket* FindCoverArt(const AVFormatContext& file);

} // namespace AV
