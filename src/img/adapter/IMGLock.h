#pragma once

#include <mutex>

namespace IMGAdapter {

/// Holds the one lock of the title engine for a scope. It guards the type registry, the text rasteriser and the scene
/// graphs of all instances, and is recursive.
class IMGLock {
public:
    IMGLock();

private:
    std::lock_guard<std::recursive_mutex> _guard;
};

} // namespace IMGAdapter
