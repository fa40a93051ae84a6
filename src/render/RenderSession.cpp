#include "render/RenderSession.h"

#include "base/Cores.h"
#include "base/Log.h"
#include "platform/media/MovieWriter.h"
#include "render/Frame.h"

#include <chrono>
#include <thread>

using RenderModel::ToMediaTime;
using TimelineModel::Time;

RenderSession PI_RenderSessionStart(const std::string& path, AV::PixelSize size, Time frameDuration)
{
    PI_LOG(AREA_PI, LOG_DETAIL, "RenderSessionStart %s", path.c_str());
    AV::Error error;
    RenderSession session = AV::MovieWriter::Create(path, size, ToMediaTime(frameDuration), &error);
    if (!session)
        PI_LOG(AREA_PI, LOG_ERROR, " - failure: error creating AssetWriter: %s", error.description.c_str());
    return session;
}

bool PI_RenderSessionAddBuffer(const RenderSession& session, const uint8_t* pixels, size_t rowPitch, Time time,
                               Time duration)
{
    PI_LOG(AREA_PI, LOG_DETAIL, "RenderSessionAddBuffer %ld", time.value);
    if (!session->Append(pixels, rowPitch, ToMediaTime(time))) {
        PI_LOG(AREA_PI, LOG_WARN, "Failed to append buffer, error is %s", session->GetError().description.c_str());
        return false;
    }

    // With a single processor the interface would starve.
    static const bool hasOneProcessor = Base::UsableCores() == 1;
    if (hasOneProcessor)
        std::this_thread::sleep_for(std::chrono::duration<double>(ToMediaTime(duration).Seconds()));
    return true;
}

bool PI_RenderSessionEnd(RenderSession session, bool ok)
{
    if (!session || !ok)
        return false;
    if (!session->Finish()) {
        PI_LOG(AREA_PI, LOG_ERROR, "RenderSessionEnd - finished with error: %s",
               session->GetError().description.c_str());
        return false;
    }
    PI_LOG(AREA_PI, LOG_DETAIL, "RenderSessionEnd - finished");
    return true;
}

std::shared_ptr<AV::Bitmap> PI_CreateImageFromBuffer(const uint8_t* pixels, size_t rowPitch, AV::PixelSize size)
{
    constexpr int kAlphaByte = 3;
    auto image = std::make_shared<AV::Bitmap>(size, pixels, rowPitch);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            image->PixelAt(x, y)[kAlphaByte] = UINT8_MAX;
    }
    return image;
}
