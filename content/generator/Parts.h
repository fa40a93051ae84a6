#pragma once

#include "generator/Bundle.h"

namespace Content {

/// The movies that stand in for nothing, and for a clip whose source is gone.
void MakePlaceholders(const Bundle& bundle);

/// The list of transitions, with a sample movie and an icon for each.
void MakeTransitions(const Bundle& bundle);

} // namespace Content
