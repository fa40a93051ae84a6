#pragma once

#include "support/TemporaryFolder.h"

namespace Support {

/// Cuts a test or benchmark program off from the user's display, sound device, graphics card, session bus and
/// folders, and opens a container for it. The first thing that `main` makes.
class Sandbox {
public:
    Sandbox();

private:
    TemporaryFolder _home;
};

} // namespace Support
