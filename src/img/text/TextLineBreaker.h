#pragma once

#include "img/text/TextLayout.h"

#include <optional>

namespace IMGEngine {

/// The first pass of a TextLayout: fills lines from the top left corner, one letter after another.
class TextLineBreaker {
public:
    TextLineBreaker(const ITextProvider& provider, long width, long height, const TextLayerBase::Settings& settings);

    TextLayout Run() &&;

private:
    // The last line and the last word of the layout are the open ones.
    TextLineInfo& Line() { return _layout.lines.back(); }
    TextWordInfo& Word() { return _layout.words.back(); }
    long LineIndex() const { return std::ssize(_layout.lines) - 1; }

    double AdvanceOf(const TextCalcLetter& letter) const;
    std::optional<long> LastSpaceOfLine() const;
    void WrapAfter(long space);
    void BreakLine();
    void Place(const TextCalcLetter& letter);
    void OpenLine(double top);
    void OpenWord();
    void CloseLine();
    void CloseWord();

    const ITextProvider& _provider;
    double _width;
    double _height;
    const TextLayerBase::Settings& _settings;
    TextLayout _layout;
    double _previousAdvance = 0;
};

} // namespace IMGEngine
