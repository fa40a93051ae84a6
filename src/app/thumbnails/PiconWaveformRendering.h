#pragma once

#include "app/thumbnails/PiconWaveformRenderKey.h"
#include "app/thumbnails/PiconWaveformResult.h"

#include <optional>

/// Decodes what the key asks for; empty when its source has nothing of the kind. Not for the main thread.
std::optional<PiconWaveformResult> renderPiconWaveform(const PiconWaveformRenderKey& key);
