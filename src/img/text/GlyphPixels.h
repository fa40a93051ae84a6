#pragma once

namespace Platform {
class CoverageMap;
}

namespace IMGEngine {

/// Copies a drawn glyph to pixels of one byte or, when `additive`, adds it as premultiplied white to pixels of four.
/// Without a destination, or with a size of 0, nothing is written.
void WriteGlyphPixels(const Platform::CoverageMap& glyph, void* destination, long bytesPerPixel, long rowBytes,
                      bool additive);

} // namespace IMGEngine
