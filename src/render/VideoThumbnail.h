#pragma once

#include "base/TimeUtilities.h"

#include <cstdint>
#include <string>
#include <vector>

/// The bytes of a PNG file that shows a movie's frame at `time`, upright and as large as fits into `width` x `height`.
/// Empty when there is no such frame. Decodes on the caller's thread.
std::vector<uint8_t> PI_RenderAndScaleMediaSampleToBuffer(const std::string& url, TimelineModel::Time time, long width,
                                                          long height);
