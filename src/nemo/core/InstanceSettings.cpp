#include "nemo/core/InstanceSettings.h"

#include "nemo/core/NemoLog.h"

namespace Nemo {
namespace {

constexpr size_t kMaxRenderNameLength = 64;

const char* NameOf(OutputType type)
{
    return type == otRead ? "otRead" : type == otDisplayAndRead ? "otDisplayAndRead" : "otDisplay";
}

const char* NameOf(DisplayType type)
{
    return type == dtFrame ? "dtFrame" : type == dtField ? "dtField" : "dtBoth";
}

const char* NameOf(ResourceMode mode)
{
    return mode == rmNormal ? "rmNorma" : mode == rmMaximum ? "rmMaximum" : "rmMinimum";
}

const char* NameOf(ThreadingMode mode)
{
    return mode == tmPerformance ? "tmPerformance" : "tmStability";
}

const char* NameOf(FlushMode mode)
{
    switch (mode) {
    case fmFlushWaitTarget:
        return "fmFlushWaitTarget";
    case fmFlushWaitAll:
        return "fmFlushWaitAl";
    case fmFlushNothing:
        return "fmFlushNothing";
    default:
        return "fmFlushOnly";
    }
}

} // namespace

InstanceSettings::InstanceSettings()
    : InstanceSettings(nullptr, 720, 480, pfBGRA32, 1.0, 0, true, "")
{
}

InstanceSettings::InstanceSettings(std::shared_ptr<GLDrawable> drawable_, uint32_t width, uint32_t height,
                                   PixelFormat format, double pixelAspect, int32_t samples_, bool depthStencil_,
                                   std::string_view renderName_)
    : drawable(std::move(drawable_))
    , outputType(drawable ? otDisplay : otRead)
    , render{.width = width, .height = height, .pixelFormat = format, .pixelAspect = pixelAspect}
    , input(render)
    , output(render)
    , samples(samples_)
    , depthStencil(depthStencil_)
    , renderName(renderName_.substr(0, kMaxRenderNameLength))
{
}

void LogInstanceSettings(const InstanceSettings& settings)
{
    NEMO_LOG(ltInstance, "Instance Settings\n");
    NEMO_LOG(ltInstance, "outputType     | %s\n", NameOf(settings.outputType));
    NEMO_LOG(ltInstance, "displayType    | %s\n", NameOf(settings.displayType));
    NEMO_LOG(ltInstance, "render         | %s\n", GetImageSettings(settings.render).c_str());
    NEMO_LOG(ltInstance, "input          | %s\n", GetImageSettings(settings.input).c_str());
    NEMO_LOG(ltInstance, "output         | %s\n", GetImageSettings(settings.output).c_str());
    NEMO_LOG(ltInstance, "renderName     | %s\n", settings.renderName.c_str());
    NEMO_LOG(ltInstance, "resourceMode   | %s\n", NameOf(settings.resourceMode));
    NEMO_LOG(ltInstance, "threadingMode  | %s\n", NameOf(settings.threadingMode));
    NEMO_LOG(ltInstance, "flushMode      | %s\n", NameOf(settings.flushMode));
}

} // namespace Nemo
