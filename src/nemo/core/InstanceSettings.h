#pragma once

#include "nemo/core/ImageSettings.h"

#include <memory>
#include <string>
#include <string_view>

class GLDrawable;

namespace Nemo {

enum OutputType : int32_t { otRead, otDisplay, otDisplayAndRead };

/// Which part of an interlaced frame is prepared for the display.
enum DisplayType : int32_t { dtBoth, dtFrame, dtField };

/// Selects the memory budget of the pools.
enum ResourceMode : int32_t { rmNormal, rmMinimum, rmMaximum };

/// Recorded and logged only.
enum ThreadingMode : int32_t { tmPerformance, tmStability };

/// GL is flushed after each node unless this is fmFlushNothing; the other three behave alike.
enum FlushMode : int32_t { fmFlushOnly, fmFlushWaitTarget, fmFlushWaitAll, fmFlushNothing };

/// Configures one render instance. IInstance::Initialize completes the record and hands it back.
struct InstanceSettings {
    /// Offscreen, 720x480, pfBGRA32.
    InstanceSettings();
    /// Gives all three images the same format. With a drawable the instance displays, without one it reads back.
    InstanceSettings(std::shared_ptr<GLDrawable> drawable, uint32_t width, uint32_t height, PixelFormat format,
                     double pixelAspect, int32_t samples, bool depthStencil, std::string_view renderName);

    std::shared_ptr<GLDrawable> drawable;
    OutputType outputType;
    DisplayType displayType = dtBoth;
    ImageSettings render; ///< The format in which nodes work.
    ImageSettings input;  ///< The default format of input buffers; width 0 takes the render size.
    ImageSettings output; ///< The default format of output buffers; likewise.
    int32_t samples;
    bool depthStencil;
    std::string renderName; ///< A registered device; empty means "RenderEGL2".
    ResourceMode resourceMode = rmNormal;
    ThreadingMode threadingMode = tmStability;
    FlushMode flushMode = fmFlushNothing;
};

void LogInstanceSettings(const InstanceSettings& settings);

} // namespace Nemo
