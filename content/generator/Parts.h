#pragma once

#include "generator/Bundle.h"

namespace Content {

/// The movies that stand in for nothing, and for a clip whose source is gone.
void MakePlaceholders(const Bundle& bundle);

/// The list of transitions, with a sample movie and an icon for each.
void MakeTransitions(const Bundle& bundle);

/// The numbered pictures that drop zones show until the user fills them.
void MakeDropZones(const Bundle& bundle);

/// Each scene's document, and its icon as the engine draws it.
void MakeTitles(const Bundle& bundle);
void MakeMontages(const Bundle& bundle);
void MakePresets(const Bundle& bundle);

/// The sound effects, all equally loud.
void MakeSounds(const Bundle& bundle);

} // namespace Content
