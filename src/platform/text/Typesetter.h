#pragma once

#include "platform/text/FontFace.h"
#include "platform/text/FontRequest.h"

#include <optional>
#include <span>
#include <vector>

namespace Platform {

/// A stretch of text in one font.
struct TextSpan {
    std::wstring text; ///< One code point an element, none of them 0.
    FontRequest font;
};

/// A glyph at its place. Shaping may give a letter several glyphs, or several letters one.
struct PlacedGlyph {
    std::shared_ptr<const FontFace> face; ///< The one it was shaped in; the index means nothing in another.
    bool isFallback = false;              ///< That is not the face that was asked for.
    uint32_t index = FontFace::kNoGlyph;
    long letterIndex = 0; ///< The first letter that it stands for, counted through all spans.
    int runIndex = 0;     ///< Its position among neighbours of one face, script and direction.
    Base::Point origin;   ///< Pixels from the frame's top left corner.
    double advance = 0;
};

struct TypesetLine {
    double ascent = 0;
    double descent = 0;
    /// From left to right, followed by a blank glyph for each character of the line break.
    std::vector<PlacedGlyph> glyphs;
};

/// In pixels. Without a width lines do not wrap; without a height none is dropped.
struct TextFrame {
    std::optional<double> width;
    std::optional<double> height;
};

/// Shapes text and breaks it into lines, all flush left, whatever their direction. Optional ligatures are off, so
/// that Latin text has a glyph for each letter. This and the faces that it answers are for one thread at a time.
std::vector<TypesetLine> Typeset(std::span<const TextSpan> spans, const TextFrame& frame = {});

} // namespace Platform
