#pragma once

#include "img/text/TextLayout.h"

#include <optional>

namespace IMGEngine {

/// The text of an image text layer, with a font table of its own. Unlike TextLayerImpl2 it shapes nothing: it sets
/// letter after letter from left to right, and wraps, justifies and aligns them itself.
///
/// Its letter counts include the letter of code 0 that ends the text.
class TextLayerImpl final : public TextLayerBase {
public:
    TextLayerImpl(long width, long height, double pixelAspect, double fontScale);

    void SetLayerSize(long width, long height, double pixelAspect, double fontScale);

    long GetFontCount() const { return _provider->GetFontCount(); }
    TextFont GetFont(long index) const { return _provider->GetFontDescription(index); }
    bool SetFont(long index, const TextFont& font);

    // Letters. Texts are UTF-8, and every change invalidates the layout.

    std::string GetSimpleText() const;
    long GetLetterCount() const { return _provider->GetLetterCount(); }
    void AddString(const std::string& text, long font, long look, long kerning);
    void InsertLetter(long index, const TextLetter& letter);
    long RemoveLetters(long start, long count) override;

    // Layout. Indices must lie within the last one.

    void CalculateLayout();
    void CalculateLayoutIfInvalid();
    long GetLetterInfoCount() const { return std::ssize(_layout.letters); }
    const TextLetterInfo& GetLetterInfo(long letterIndex) const;
    TextLetterInfo& GetLetterInfoForChange(long letterIndex);
    const TextLineInfo& GetLineInfo(long lineIndex) const;
    const TextWordInfo& GetWordInfo(long wordIndex) const;
    const TextLetterInfo& GetLineLetterInfo(long lineIndex, long letterIndex) const;
    bool RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes, bool additive) const;

    // The operations behind ITextLayer. Those that need the layout bring it up to date.

    bool TL_InsertChar(wchar_t code, long font);
    bool TL_MoveCursor(const std::string& how, bool extend, long index);
    bool TL_DeleteText(const std::string& how, long start, long count);
    long TL_GetFontCount() const { return GetFontCount(); }
    /// Nothing for an entry without a name.
    std::optional<TextFont> TL_GetFontValues(long index) const;
    bool TL_SetFontValues(long index, const TextFont& font) { return SetFont(index, font); }
    long TL_GetLetterCount();
    /// These two fail for the end letter and for an index outside the text.
    std::optional<TextLetter> TL_GetLetterValues(long index);
    bool TL_SetLetterValues(long index, const TextLetter& letter);

    // Documents hold fonts and letters, in a child of `parent`.

    void WriteLayerDescription(ArchiveItem& parent) const;
    /// Changes nothing when there is no such child.
    void ReadLayerDescription(const ArchiveItem& parent);

private:
    long CursorTarget(const std::string& how, long index) const;
    long NearestOnLine(long lineIndex, const TextLetterInfo& from) const;

    double _fontScale;
    std::shared_ptr<ITextProvider> _provider;
    TextLayout _layout;
};

std::shared_ptr<TextLayerImpl> CreateTextLayerImpl(long pixelWidth, long pixelHeight, double pixelAspect,
                                                   double fontScale);

} // namespace IMGEngine
