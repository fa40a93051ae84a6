#pragma once

#include "img/text/ITextProvider.h"
#include "img/text/TextLayerBase.h"

#include <cstdint>
#include <vector>

namespace IMGEngine {

/// In fractions of the layer's width and height; `top` grows downwards.
struct TextBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double descent = 0;
    bool visible = true; ///< It lies between the layer's top and bottom.
};

struct TextLetterInfo : TextBox {
    TextLetter letter;
    long letterIndex = 0;
    long wordIndex = 0;
    long lineIndex = 0;
    long bitmapWidth = 0;
    long bitmapHeight = 0;
    uint64_t shapeKey = 0;
    bool isSpace = false;
    bool isLineBreak = false;
};

struct TextLineInfo : TextBox {
    long letterCount = 0; ///< Neither count includes a line break.
    long spaceCount = 0;
    bool endsWithBreak = false;
    bool endsWithSpace = false;
};

struct TextWordInfo : TextBox {
    long letterCount = 0; ///< With the space that ends the word.
    long firstLine = 0;
    long lastLine = 0;
};

/// The letters of an image text layer, broken into lines and words and justified. There is one for each of the
/// provider's letters, in their order.
struct TextLayout {
    /// Lays out the provider's calculated letters in a layer of this many pixels.
    static TextLayout Calculate(const ITextProvider& provider, long width, long height,
                                const TextLayerBase::Settings& settings);

    std::vector<TextLetterInfo> letters;
    std::vector<TextLineInfo> lines;
    std::vector<TextWordInfo> words;
    std::vector<std::vector<long>> lineLetterIndices;
    std::vector<std::vector<long>> wordLetterIndices;

private:
    void Justify(const TextLayerBase::Settings& settings);
    void JustifyLine(size_t lineIndex, double shiftY, const TextLayerBase::Settings& settings);
    void FitBox(TextBox& box, const std::vector<long>& indices, bool countsInnerSpaces) const;
};

} // namespace IMGEngine
