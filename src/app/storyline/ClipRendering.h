#pragma once

#include "app/globals/Handles.h"
#include "app/thumbnails/PiconWaveformRenderKey.h"

#include <QColor>

#include <optional>

/// Empty for a clip that shows no picture of the user's.
std::optional<PiconWaveformRenderKey> generatePiconKey(const ClipHandle& clip, int longestDimension);

/// For a template clip, that of its first input.
PiconWaveformRenderKey generateWaveformKey(const ClipHandle& clip);
bool hasWaveform(const ClipHandle& clip);

/// The colour as a highlighted clip wears it.
QColor brightened(const QColor& color);
