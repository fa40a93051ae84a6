#include "render/VideoThumbnail.h"

#include "base/Log.h"
#include "platform/media/FrameReader.h"
#include "platform/media/StillImage.h"
#include "render/Frame.h"

std::vector<uint8_t> PI_RenderAndScaleMediaSampleToBuffer(const std::string& url, TimelineModel::Time time, long width,
                                                          long height)
{
    const AV::PixelSize box{int(width), int(height)};
    if (box.IsEmpty())
        return {};

    AV::Error error;
    const AV::Bitmap frame = AV::ReadThumbnail(url, RenderModel::ToMediaTime(time), box, &error);
    if (frame.IsEmpty())
        PI_LOG(AREA_PI, LOG_ERROR, "**** Asset reader failure ****: Description=%s", error.description.c_str());
    return AV::EncodePng(frame);
}
