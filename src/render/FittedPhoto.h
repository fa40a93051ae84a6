#pragma once

#include "model/timeline/IMedia.h"
#include "platform/media/Bitmap.h"

#include <stop_token>

namespace RenderModel {

/// The photo, upright and centred, in a picture of exactly `size`; what it leaves free is black. Empty, and logged,
/// when it cannot be read, and once `stop` is requested. Decodes on the caller's thread.
AV::Bitmap ReadFittedPhoto(const std::string& url, AV::PixelSize size, TimelineModel::FitMode mode,
                           std::stop_token stop = {});

} // namespace RenderModel
