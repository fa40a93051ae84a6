#pragma once

#include "sounds/Channel.h"

#include <span>

namespace Content {

/// A shipped sound. Its group and its title are also keys of the strings table.
struct Effect {
    const char* group;
    const char* title;
    double duration;
    /// At any level: loudness is evened out afterwards.
    void (*synthesise)(Channel&);
};

std::span<const Effect> Effects();

} // namespace Content
