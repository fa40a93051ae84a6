#pragma once

#include "img/engine/Forward.h"
#include "img/text/TextLetter2.h"

#include <string>
#include <vector>

namespace IMGEngine {

/// What the two text layout engines have in common: the names of settings and edits, the settings themselves,
/// and a cursor with a selection. Positions count letters, and a cursor stands before the letter at its position.
class TextLayerBase {
public:
    static constexpr char tjhLeft[] = "tjhLeft";
    static constexpr char tjhRight[] = "tjhRight";
    static constexpr char tjhCenter[] = "tjhCenter";
    static constexpr char tjhFull[] = "tjhFull";
    static constexpr char tjhSpread[] = "tjhSpread";
    static constexpr char tjhFullWS[] = "tjhFullWS";
    static constexpr char tjhSpreadWS[] = "tjhSpreadWS";

    static constexpr char tjvTop[] = "tjvTop";
    static constexpr char tjvCenter[] = "tjvCenter";
    static constexpr char tjvBottom[] = "tjvBottom";
    static constexpr char tjvFull[] = "tjvFull";

    static constexpr char tfLeftRightTopBottom[] = "tfLeftRightTopBottom";
    static constexpr char tfRightLeftTopBottom[] = "tfRightLeftTopBottom";
    static constexpr char tfLeftRightBottomTop[] = "tfLeftRightBottomTop";
    static constexpr char tfRightLeftBottomTop[] = "tfRightLeftBottomTop";

    static constexpr char tcaBaseline[] = "tcaBaseline";
    static constexpr char tcaBottom[] = "tcaBottom";
    static constexpr char tcaCenter[] = "tcaCenter";

    static constexpr char dtLeftChar[] = "dtLeftChar";
    static constexpr char dtRightChar[] = "dtRightChar";
    static constexpr char dtSelected[] = "dtSelected";
    static constexpr char dtSpecified[] = "dtSpecified";
    static constexpr char dtAll[] = "dtAll";

    static constexpr char cpStartLayer[] = "cpStartLayer";
    static constexpr char cpEndLayer[] = "cpEndLayer";
    static constexpr char cpStartLine[] = "cpStartLine";
    static constexpr char cpEndLine[] = "cpEndLine";
    static constexpr char cpUpLine[] = "cpUpLine";
    static constexpr char cpDownLine[] = "cpDownLine";
    static constexpr char cpLeftWord[] = "cpLeftWord";
    static constexpr char cpRightWord[] = "cpRightWord";
    static constexpr char cpLeftLetter[] = "cpLeftLetter";
    static constexpr char cpRightLetter[] = "cpRightLetter";
    static constexpr char cpLetterIndex[] = "cpLetterIndex";

    // The ranges of the layers' parameters that hold these settings.
    static constexpr char kJustifyHorizontalRange[] =
        "enumstring,Left=tjhLeft,Right=tjhRight,Center=tjhCenter,Full=tjhFull,Spread=tjhSpread,"
        "Full spaces=tjhFullWS,Spread spaces=tjhSpreadWS";
    static constexpr char kJustifyVerticalRange[] =
        "enumstring,Top=tjvTop,Center=tjvCenter,Bottom=tjvBottom,Full=tjvFull";
    static constexpr char kFlowRange[] =
        "enumstring,Left->Right->Top->Bottom=tfLeftRightTopBottom,Right->Left->Top->Bottom=tfRightLeftTopBottom,"
        "Left->Right->Bottom->Top=tfLeftRightBottomTop,Right->Left->Bottom->Top=tfRightLeftBottomTop,"
        "Top->Bottom->Left->Right=tfTopBottomLeftRight,Top->Bottom->Right->Left=tfTopBottomRightLeft,"
        "Bottom->Top->Left->Right=tfBottomTopLeftRight,Bottom->Top->Right->Left=tfBottomTopRightLeft";
    static constexpr char kCharacterAlignmentRange[] =
        "enumstring,Baseline=tcaBaseline,Top=tcaTop,Bottom=tcaBottom,Center=tcaCenter";

    /// Any name is accepted; one that an engine does not know means left, or top.
    struct Settings {
        std::string justifyHorizontal = tjhCenter;
        std::string justifyVertical = tjvCenter;
        std::string textFlow = tfLeftRightTopBottom;
        std::string characterAlignment = tcaBaseline;
        bool wordWrap = false;
        double percentLeading = 0; ///< Extra space between lines, as a fraction of the layer's height.
    };

    virtual ~TextLayerBase() = default;

    long GetWidth() const { return _width; }
    long GetHeight() const { return _height; }
    double GetPixelAspect() const { return _pixelAspect; }

    // A setting that changes invalidates the layout.
    void SetJustifyHorizontal(const std::string& name) { Change(_settings.justifyHorizontal, name); }
    void SetJustifyVertical(const std::string& name) { Change(_settings.justifyVertical, name); }
    void SetTextFlow(const std::string& name) { Change(_settings.textFlow, name); }
    void SetCharacterAlignment(const std::string& name) { Change(_settings.characterAlignment, name); }
    void SetWordWrap(bool wordWrap) { Change(_settings.wordWrap, wordWrap); }
    void SetPercentLeading(double leading) { Change(_settings.percentLeading, leading); }

    bool IsLayoutValid() const { return _isLayoutValid; }
    void SetIsLayoutValid(bool valid) { _isLayoutValid = valid; }

    long GetCursor() const { return _cursor; }
    long GetSelectStart() const { return _selectStart; }
    long GetSelectCount() const { return _selectCount; }

    /// Answers how many were removed, and keeps cursor and selection within the text.
    virtual long RemoveLetters(long start, long count) = 0;

protected:
    /// Documents name the element that holds the letters alike for both engines, although its content differs.
    static constexpr char kLayerElement[] = "imgTextLayer";
    static constexpr char kLettersElement[] = "Letters";

    TextLayerBase(long width, long height, double pixelAspect);

    /// Reads letters that are stored as one child element each.
    static std::vector<TextLetter2> ReadLetterElements(const ArchiveItem& letters);

    template <class Type>
    void Change(Type& setting, const Type& value)
    {
        if (setting != value) {
            setting = value;
            _isLayoutValid = false;
        }
    }

    /// Deletes by one of the "dt" modes from a text of `length` letters. False when there is nothing to delete.
    bool DeleteText(const std::string& how, long start, long count, long length);
    void LimitCursorAndSelection(long lastPosition);
    /// Before a move of the cursor: anchors the selection at it, or drops the selection.
    void BeginMove(bool extendSelection);
    /// After the move.
    void ExtendSelectionToCursor();

    long _width;
    long _height;
    double _pixelAspect;
    Settings _settings;
    bool _isLayoutValid = false;
    long _cursor = 0;
    long _selectStart = 0;
    long _selectCount = 0;
};

} // namespace IMGEngine
