#pragma once

#include "img/engine/Forward.h"

#include <initializer_list>
#include <optional>

// What the kinds of title layer have in common, although they derive from different classes.
namespace IMGObjectsStandard {

/// Width over height of the current scene as it is shown; none without a scene.
std::optional<double> GetDisplayAspect(const IMGEngine::GraphFactory& factory);

/// Moves a layer to `positionX` if the scene is narrower than 3:2. A position of 0 stands for none.
void AdjustForNarrowScene(IMGEngine::Object& layer, double positionX);

/// Maps the object ids in these parameters to those that a read gave the objects.
void FixUpObjectIDs(IMGEngine::Object& object, std::initializer_list<long> parameters,
                    const IMGEngine::IFixupCallback& fixup);

} // namespace IMGObjectsStandard
