#include "img/text/TextLayerBase.h"

#include "base/Text.h"
#include "img/engine/ArchiveItem.h"

#include <algorithm>

namespace IMGEngine {

TextLayerBase::TextLayerBase(long width, long height, double pixelAspect)
    : _width(width)
    , _height(height)
    , _pixelAspect(pixelAspect)
{
}

std::vector<TextLetter2> TextLayerBase::ReadLetterElements(const ArchiveItem& letters)
{
    std::vector<TextLetter2> result;
    for (int i = 0; i < letters.GetChildCount(); ++i) {
        const ArchiveItem& letter = letters.GetChild(Base::Format("L%d", i));
        const auto field = [&](const char* name) { return int32_t(letter.GetAttributeAsLong(name)); };
        if (field("C") != 0)
            result.push_back({field("C"), field("F"), field("L"), field("K")});
    }
    return result;
}

bool TextLayerBase::DeleteText(const std::string& how, long start, long count, long length)
{
    if (how == dtLeftChar && _cursor > 0) {
        RemoveLetters(--_cursor, 1);
    } else if (how == dtRightChar && _cursor < length) {
        RemoveLetters(_cursor, 1);
    } else if (how == dtSelected && _selectCount != 0) {
        RemoveLetters(_selectStart, _selectCount);
        _cursor = std::max(_selectStart, 0L);
        _selectStart = _selectCount = 0;
    } else if (how == dtSpecified) {
        RemoveLetters(start, count);
    } else if (how == dtAll && length > 0) {
        RemoveLetters(0, length);
        _cursor = _selectStart = _selectCount = 0;
    } else {
        return false;
    }
    return true;
}

void TextLayerBase::LimitCursorAndSelection(long lastPosition)
{
    _cursor = std::max(std::min(_cursor, lastPosition), 0L);
    if (_selectStart > lastPosition)
        _selectStart = 0;
    _selectCount = std::max(std::min(_selectCount, lastPosition - _selectStart), 0L);
}

void TextLayerBase::BeginMove(bool extendSelection)
{
    if (extendSelection && _selectCount == 0)
        _selectStart = _cursor;
    else if (!extendSelection && _selectCount != 0)
        _selectStart = _selectCount = 0;
}

void TextLayerBase::ExtendSelectionToCursor()
{
    if (_cursor < _selectStart) {
        _selectCount += _selectStart - _cursor;
        _selectStart = _cursor;
    } else {
        _selectCount = _cursor - _selectStart;
    }
}

} // namespace IMGEngine
