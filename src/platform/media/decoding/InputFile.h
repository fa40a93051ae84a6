#pragma once

#include "platform/media/ffmpeg/Ffmpeg.h"

#include <string>

namespace AV {

using InputFile = std::unique_ptr<AVFormatContext, ReleaseByAddress<avformat_close_input>>;

/// Opens a regular local file in one of the containers that hold their own data, so that no file can
/// lead to another one or to the network. Null on failure.
InputFile OpenInputFile(const std::string& path);

} // namespace AV
