#pragma once

#include "img/engine/Forward.h"
#include "img/text/ITextProvider2.h"
#include "img/text/TextLayerBase.h"

#include <map>
#include <optional>

namespace IMGEngine {

/// The text of a title layer and its layout into glyphs, words and lines.
///
/// Lines are flush left and wrap at the layer's width. Of the settings only the size mode matters here: the layer
/// justifies by moving the whole block. Only the owner lays out, and until it does, queries answer the old results.
class TextLayerImpl2 final : public TextLayerBase {
public:
    static constexpr char tsmAuto[] = "tsmAuto";
    static constexpr char tsmFixed[] = "tsmFixed";
    static constexpr char tsmRoll[] = "tsmRoll";   ///< The text may be taller than the layer.
    static constexpr char tsmCrawl[] = "tsmCrawl"; ///< Lines do not wrap.

    TextLayerImpl2(long width, long height, double pixelAspect);

    // Settings

    /// In pixels. Fonts scale with the height.
    void SetLayerSize(long width, long height, double pixelAspect);
    const std::string& GetSizeMode() const { return _sizeMode; }
    void SetSizeMode(const std::string& sizeMode);
    /// The calculated size in the mode tsmFixed.
    void SetTextLayerSize(double x, double y);
    void SetVornCalc(bool vornCalc) { _vornCalc = vornCalc; }

    // Fonts and looks

    /// The ids that new letters take in place of -1.
    long GetCurrentFontID() const { return _currentFontID; }
    bool SetCurrentFontID(long fontID);
    long GetCurrentLookID() const { return _currentLookID; }
    bool SetCurrentLookID(long lookID);
    /// Held weakly and read at each layout. An object that is no Font stands for the default font.
    void SetFontObject(long fontID, const ObjectPtr& font) { _fontObjects[fontID] = font; }

    /// The ids among the letters, ascending; -2 past the end.
    long GetFontIDCount() const { return _provider->GetFontCount(); }
    long GetFontID(long index) const { return _provider->GetFontID(index); }
    bool IsFontIDInUse(long fontID) const { return _provider->IsFontInUse(fontID); }
    long GetLookIDCount() const { return _provider->GetLookCount(); }
    long GetLookID(long index) const { return _provider->GetLookID(index); }
    bool IsLookIDInUse(long lookID) const { return _provider->IsLookInUse(lookID); }

    // Layout

    /// Starts from a view offset of 0, so the owner applies its own again afterwards.
    void CalculateLayout();
    /// Rolls or crawls the results of the last layout.
    void CalculateNewOffset(double offset);

    /// From the layer's top left corner to the far edges of the ink.
    double GetCalculatedWidth() const { return _calculatedWidth; }
    double GetCalculatedHeight() const { return _calculatedHeight; }
    double GetInternalLeading() const { return 0; }
    double GetViewOffset() const { return _viewOffset; }
    /// The height of a roll or the width of a crawl; otherwise 0.
    double GetViewTotal() const { return _viewTotal; }

    long GetLetterInfoCount() const { return std::ssize(_letterInfos); }
    /// By position among the glyphs. The index is clamped, and without glyphs the answer is the default record.
    const TextLetterInfo2& GetLetterInfo(long index) const;
    /// The same by position in the text. A letter without a glyph of its own gets that of the letter before it.
    const TextLetterInfo2& GetInfoOfLetter(long letterIndex) const;
    long GetLineInfoCount() const { return std::ssize(_lines); }
    const TextLineInfo2& GetLineInfo(long lineIndex) const;
    long GetWordInfoCount() const { return std::ssize(_words); }
    const TextWordInfo2& GetWordInfo(long wordIndex) const;

    /// What the glyph atlas would need for a letter that is not in the text yet.
    TextLetterInfo2 CalcSingleLetter(const TextLetter2& letter);

    // Drawing: see ITextProvider2.

    bool RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes, bool additive, double size,
                           double blur) const;
    /// False when no glyph has that shape.
    bool RenderUniqueShapeID(ShapeID2 shapeID, void* destination, long bytesPerPixel, long rowBytes, bool additive,
                             double size, double blur) const;
    ShapeData RenderUniqueShapeID(ShapeID2 shapeID, double size, double blur) const;

    // Letters. Every change invalidates the layout.

    /// UTF-8.
    std::string GetSimpleText() const;
    long GetLetterCount() const { return _provider->GetLetterCount(); }
    /// At the letter count stands the empty letter.
    TextLetter2 GetLetter(long index) const { return _provider->GetLetter(index); }
    void SetLetter(long index, const TextLetter2& letter);
    void InsertLetter(long index, const TextLetter2& letter);
    long RemoveLetters(long start, long count) override;
    void AddString(const std::string& utf8, long fontID, long lookID, long kerning, long leading);

    // Cursor and selection, which these do not check against the text.

    void SetCursor(long cursor);
    void SetSelect(long start, long count);
    void SetSelectStart(long start) { _selectStart = start; }
    void SetSelectCount(long count) { _selectCount = count; }

    // The operations behind ITextLayer

    bool TL_InsertLetter(wchar_t code, long fontID, long lookID, long kerning, long leading);
    /// Goes by the lines of the last layout. False when there is nowhere to go.
    bool TL_MoveCursor(const std::string& how, bool extend, long index);
    bool TL_DeleteText(const std::string& how, long start, long count);
    std::string TL_GetText() const { return GetSimpleText(); }
    long TL_GetLetterCount() const { return GetLetterCount(); }
    bool TL_GetLetterValues(long index, wchar_t& code, long& fontID, long& lookID, long& kerning, long& leading) const;
    bool TL_SetLetterValues(long index, wchar_t code, long fontID, long lookID, long kerning, long leading);
    long TL_GetFontCount() const { return GetFontIDCount(); }
    long TL_GetFontID(long index) const { return GetFontID(index); }
    bool TL_IsFontIDInUse(long fontID) const { return IsFontIDInUse(fontID); }
    long TL_GetLookCount() const { return GetLookIDCount(); }
    long TL_GetLookID(long index) const { return GetLookID(index); }
    bool TL_IsLookIDInUse(long lookID) const { return IsLookIDInUse(lookID); }

    // Documents hold the letters alone, in a child of `parent`.

    void WriteLayerDescription(ArchiveItem& parent) const;
    /// Changes nothing when there is no such child. Otherwise the font objects have to be set again.
    void ReadLayerDescription(const ArchiveItem& parent);

private:
    void DescribeFont(long fontID);
    void AddToLine(long index);
    void AddToWord(const TextLetterInfo2& letter);
    void MapLettersToInfos();
    std::optional<long> FindShape(ShapeID2 shapeID) const;

    bool NamesLetter(long index) const;
    bool IsSpaceAt(long position) const;
    long LineAt(long position) const;
    std::optional<long> CursorTarget(const std::string& how, long index) const;
    long StartOfLine(long position) const;
    long EndOfLine(long position) const;
    std::optional<long> NearestOnLine(long position, long direction) const;
    long PreviousWord(long position) const;
    long NextWord(long position) const;

    std::string _sizeMode = tsmAuto;
    bool _vornCalc = false;
    long _currentFontID = kNoID;
    long _currentLookID = kNoID;
    double _textLayerSizeX = 1;
    double _textLayerSizeY = 1;
    double _calculatedWidth = 1;
    double _calculatedHeight = 1;
    double _viewOffset = 0;
    double _viewTotal = 0;
    std::shared_ptr<ITextProvider2> _provider;
    std::map<long, std::weak_ptr<Object>> _fontObjects;
    std::vector<TextLineInfo2> _lines;
    std::vector<TextWordInfo2> _words;
    std::vector<TextLetterInfo2> _letterInfos;
    std::vector<long> _infoOfLetter; ///< For each letter of the last layout, an index into `_letterInfos`.
};

/// The flag has no effect.
std::shared_ptr<TextLayerImpl2> CreateTextLayerImpl2(long width, long height, double pixelAspect, bool flag = false);

} // namespace IMGEngine
