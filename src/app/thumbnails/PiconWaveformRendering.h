#pragma once

#include "app/thumbnails/PiconWaveformRenderKey.h"
#include "app/thumbnails/PiconWaveformResult.h"

#include <optional>
#include <stop_token>
#include <string>

/// What a render came to.
struct PiconWaveformOutcome {
    /// Empty when the source has nothing of the kind.
    std::optional<PiconWaveformResult> result;
    /// Why the source could not be looked up; empty when it could.
    std::string failure;
};

/// Decodes what the key asks for. Not for the main thread. A photo's thumbnail gives up once `stop` is requested.
PiconWaveformOutcome renderPiconWaveform(const PiconWaveformRenderKey& key, const std::stop_token& stop = {});
