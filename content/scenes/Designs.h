#pragma once

#include "scenes/Scene.h"

#include <span>

namespace Content {

/// The square of the frame that an icon shows: its middle, and its side as a share of the frame's height.
struct IconCrop {
    double x = 0;
    double y = 0;
    double side = 1;
};

/// A shipped scene.
struct Design {
    const char* group; ///< Also a key of the strings table.
    const char* title; ///< Unique in the bundle; a group is listed in the order of its titles.
    double duration;
    int zoneCount;
    void (*describe)(Scene&);
    double iconTime;
    IconCrop iconCrop = {};

    std::string ToDocument() const
    {
        Scene scene(duration, zoneCount);
        describe(scene);
        return scene.ToDocument();
    }
};

std::span<const Design> Titles();
std::span<const Design> Montages();
std::span<const Design> Presets();

} // namespace Content
