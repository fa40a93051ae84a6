#pragma once

#include <memory>

namespace UI {

/// Keeps `object` alive until the current event is over, so that it can be let go from inside one of its own methods.
void releaseLater(std::shared_ptr<void> object);

/// Lets go now of all that waits. For the window's last moments; no view may be on the call stack.
void drainReleasePool();

} // namespace UI
