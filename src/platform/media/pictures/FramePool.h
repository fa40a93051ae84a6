#pragma once

#include "platform/media/Bitmap.h"
#include "platform/media/ffmpeg/Ffmpeg.h"

namespace AV {

/// A frame with undefined pixels and padded rows, as vector code runs past their ends. Its memory comes
/// from a pool of the calling thread, since fresh pages cost as much as filling them; it may be released
/// on any thread.
FramePtr AllocateFrame(AVPixelFormat format, PixelSize size);

} // namespace AV
