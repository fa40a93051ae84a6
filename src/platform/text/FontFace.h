#pragma once

#include "base/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

using PangoFont = struct _PangoFont;

namespace Platform {

class CoverageMap;

/// One installed face at one size, which measures and draws its glyphs. Lengths are pixels and y runs downwards.
class FontFace {
public:
    /// The index of a glyph that draws nothing: a control character, or a letter that no installed face has.
    static constexpr uint32_t kNoGlyph = 0;

    explicit FontFace(PangoFont* font);

    /// Family and style, without the size.
    const std::string& Name() const { return _name; }
    double Descent() const { return _descent; }

    /// The box around the glyph's ink, from its origin on the baseline.
    Base::Rect InkBounds(uint32_t glyph) const;
    /// Adds the glyph to `target`, clipped to it. `stretch` widens the glyph about its origin.
    void Draw(uint32_t glyph, Base::Point origin, CoverageMap& target, double stretch = 1) const;

private:
    std::shared_ptr<PangoFont> _font;
    std::string _name;
    double _descent;
};

} // namespace Platform
