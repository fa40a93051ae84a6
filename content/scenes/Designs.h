#pragma once

#include "scenes/Scene.h"

#include <span>

namespace Content {

/// A shipped scene.
struct Design {
    const char* group; ///< Also a key of the strings table.
    const char* title; ///< Unique in the bundle; a group is listed in the order of its titles.
    double duration;
    void (*describe)(Scene&);
    double iconMoment = 0.5; ///< As a share of the duration.
};

std::span<const Design> Titles();
std::span<const Design> Montages();
std::span<const Design> Presets();

} // namespace Content
