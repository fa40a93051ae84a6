#pragma once

#include "img/text/ShapeID2.h"

// The results of a layout. Lengths are fractions of the layer's width and height, and `top` grows downwards.
namespace IMGEngine {

/// A calculated letter: one glyph. Shaping, right-to-left text and overflow make glyphs differ from letters in
/// number and order, so only `letterIndex` leads back to the text.
struct TextLetterInfo2 {
    double left = 0; ///< The box around the ink.
    double top = 0;
    double width = 0;
    double height = 0;
    double descent = 0;
    bool valid = true;
    double layoutLeft = 0; ///< `left` without the crawl's offset.
    int32_t glyph = 0;
    int32_t fontID = -1;
    int32_t lookID = -1;
    int32_t kerning = 0;
    int32_t leading = 0;
    int32_t letterIndex = -1;
    int32_t runIndex = -1;
    /// From a provider, the number of spaces before it: a space belongs to the word that it ends. A layout also
    /// starts a word on each line.
    int32_t wordIndex = -1;
    int32_t lineIndex = -1;
    int32_t pixelWidth = 0; ///< The raster box: the ink with a border of one pixel.
    int32_t pixelHeight = 0;
    ShapeID2 shapeID;
    bool isSpace = false; ///< Line breaks are spaces too.
    bool isLineBreak = false;
    double boxWidth = 0; ///< The raster box again, as fractions.
    double boxHeight = 0;
};

struct TextLineInfo2 {
    double left = 0; ///< Left and top are those of the first letter; height and descent are the largest.
    double top = 0;
    double width = 0;
    double height = 0;
    double descent = 0;
    bool valid = true;
    double maxDescent = 0; ///< 0 unless a later letter descends further than the first.
    int32_t letterCount = 0;
    int32_t spaceCount = 0;
    bool endsWithBreak = false; ///< Neither flag is set on the last line.
    bool endsWithSpace = false;
    int32_t firstLetter = 0; ///< Among the calculated letters.
};

struct TextWordInfo2 {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double descent = 0;
    bool valid = true;
    int32_t letterCount = 0;
    int32_t firstLine = 0;
    int32_t lastLine = 0;
};

} // namespace IMGEngine
