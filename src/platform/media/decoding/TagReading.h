#pragma once

#include "platform/media/Tags.h"
#include "platform/media/ffmpeg/Ffmpeg.h"

namespace AV {

/// The tags of the file, filled up with those of its main stream, where Ogg keeps them.
Tags ReadTags(const AVFormatContext& file, const AVStream& mainStream);

} // namespace AV
