#pragma once

#include "base/Log.h"
#include "nemo/core/NemoException.h"

namespace RenderModel {

/// Runs `step`, which gives the compositor work, and answers what it answers. The compositor refuses a request by
/// throwing (a buffer in the wrong state, a size mismatch, an incomplete framebuffer), which on a queue would end the
/// program. A refusal fails only this step instead: it costs a log line in `area`, and the answer is false.
template <typename Step>
bool GuardCompositor(LogArea area, const char* stepName, Step&& step)
{
    try {
        return step();
    } catch (const Nemo::NemoException& refusal) {
        PI_LOG(area, LOG_ERROR, "%s failed: %s", stepName, refusal.what());
    } catch (Nemo::ExceptionCode code) {
        // Buffers of the caller's own pixels throw the bare code.
        PI_LOG(area, LOG_ERROR, "%s failed: %s", stepName, Nemo::NemoException(code).what());
    }
    return false;
}

} // namespace RenderModel
