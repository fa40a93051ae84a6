#include "nemo/core/NemoException.h"

namespace Nemo {

const char* NemoException::what() const noexcept
{
    switch (_code) {
    case ecInvalidParameter:
        return "render engine: invalid parameter";
    case ecNotSupported:
        return "render engine: operation not supported";
    case ecInvalidState:
        return "render engine: resource in the wrong state";
    case ecFramebufferIncomplete:
        return "render engine: framebuffer incomplete";
    }
    return "render engine: unknown error";
}

} // namespace Nemo
