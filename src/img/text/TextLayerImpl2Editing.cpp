#include "img/text/TextLayerImpl2.h"

#include "base/Text.h"
#include "platform/text/Characters.h"

#include <algorithm>
#include <cmath>

namespace IMGEngine {

std::string TextLayerImpl2::GetSimpleText() const
{
    std::wstring codes;
    for (long i = 0; i < GetLetterCount(); ++i)
        codes += Platform::ToScalarValue(GetLetter(i).code);
    return PI_utf16toutf8(codes);
}

void TextLayerImpl2::SetLetter(long index, const TextLetter2& letter)
{
    _provider->SetLetter(index, letter);
    _isLayoutValid = false;
}

void TextLayerImpl2::InsertLetter(long index, const TextLetter2& letter)
{
    const long fontID = letter.fontID == kNoID ? _currentFontID : letter.fontID;
    const long lookID = letter.lookID == kNoID ? _currentLookID : letter.lookID;
    _provider->InsertLetter(index, TextLetter2::From(letter.code, fontID, lookID, letter.kerning, letter.leading));
    _isLayoutValid = false;
}

long TextLayerImpl2::RemoveLetters(long start, long count)
{
    const long removed = _provider->RemoveLetters(start, count);
    if (removed > 0) {
        _isLayoutValid = false;
        LimitCursorAndSelection(GetLetterCount());
    }
    return removed;
}

void TextLayerImpl2::AddString(const std::string& utf8, long fontID, long lookID, long kerning, long leading)
{
    for (const wchar_t code : PI_utf8toutf16(utf8))
        InsertLetter(GetLetterCount(), TextLetter2::From(code, fontID, lookID, kerning, leading));
}

void TextLayerImpl2::SetCursor(long cursor)
{
    _cursor = std::max(cursor, 0L);
}

void TextLayerImpl2::SetSelect(long start, long count)
{
    _selectStart = start;
    _selectCount = count;
}

bool TextLayerImpl2::TL_InsertLetter(wchar_t code, long fontID, long lookID, long kerning, long leading)
{
    InsertLetter(_cursor++, TextLetter2::From(code, fontID, lookID, kerning, leading));
    return true;
}

bool TextLayerImpl2::TL_DeleteText(const std::string& how, long start, long count)
{
    return DeleteText(how, start, count, GetLetterCount());
}

bool TextLayerImpl2::NamesLetter(long index) const
{
    return index >= 0 && index < GetLetterCount() && GetLetter(index).code != 0;
}

bool TextLayerImpl2::TL_GetLetterValues(long index, wchar_t& code, long& fontID, long& lookID, long& kerning,
                                        long& leading) const
{
    if (!NamesLetter(index))
        return false;
    const TextLetter2 letter = GetLetter(index);
    code = letter.code;
    fontID = letter.fontID;
    lookID = letter.lookID;
    kerning = letter.kerning;
    leading = letter.leading;
    return true;
}

bool TextLayerImpl2::TL_SetLetterValues(long index, wchar_t code, long fontID, long lookID, long kerning, long leading)
{
    if (!NamesLetter(index))
        return false;
    SetLetter(index, TextLetter2::From(code, fontID, lookID, kerning, leading));
    return true;
}

bool TextLayerImpl2::TL_MoveCursor(const std::string& how, bool extend, long index)
{
    if (GetLetterCount() == 0)
        return false;

    BeginMove(extend);
    const std::optional<long> target = CursorTarget(how, index);
    if (!target)
        return false;
    _cursor = std::clamp(*target, 0L, GetLetterCount());
    if (!extend)
        return true;

    // Moving forwards within a selection gives back what moving backwards took in.
    const long selectEnd = _selectStart + _selectCount;
    const bool isInside = _selectCount >= 1 && _cursor <= selectEnd;
    if (isInside && how == cpDownLine)
        SetSelect(_cursor, selectEnd - _cursor);
    else if (isInside && how == cpRightLetter)
        SetSelect(_cursor, _selectCount - 1);
    else
        ExtendSelectionToCursor();
    return true;
}

std::optional<long> TextLayerImpl2::CursorTarget(const std::string& how, long index) const
{
    const long end = GetLetterCount();
    const long position = std::min(_cursor, end);
    if (how == cpStartLayer)
        return 0;
    if (how == cpEndLayer)
        return end;
    if (how == cpStartLine)
        return StartOfLine(position);
    if (how == cpEndLine)
        return EndOfLine(position);
    if (how == cpUpLine || how == cpDownLine)
        return NearestOnLine(position, how == cpUpLine ? -1 : 1);
    if (how == cpLeftLetter)
        return position > 0 ? std::optional(position - 1) : std::nullopt;
    if (how == cpRightLetter)
        return position < end ? std::optional(position + 1) : std::nullopt;
    if (how == cpLeftWord)
        return PreviousWord(position);
    if (how == cpRightWord)
        return NextWord(position);
    return how == cpLetterIndex ? index : position;
}

bool TextLayerImpl2::IsSpaceAt(long position) const
{
    return Platform::IsWhiteSpace(GetLetter(position).code);
}

long TextLayerImpl2::LineAt(long position) const
{
    // After a final line break the cursor stands on a line that has no letters yet.
    const TextLetterInfo2& letter = GetInfoOfLetter(position);
    return letter.lineIndex + (position == GetLetterCount() && letter.isLineBreak ? 1 : 0);
}

long TextLayerImpl2::StartOfLine(long position) const
{
    const long line = LineAt(position);
    while (position > 0 && LineAt(position - 1) == line)
        --position;
    return position;
}

long TextLayerImpl2::EndOfLine(long position) const
{
    const long line = LineAt(position);
    while (position < GetLetterCount() && LineAt(position) == line)
        ++position;
    return position;
}

/// The letter most nearly above (-1) or below (1) the one at `position`; of two as near, the one met first.
std::optional<long> TextLayerImpl2::NearestOnLine(long position, long direction) const
{
    const long line = LineAt(position) + direction;
    if (line < 0 || line >= GetLineInfoCount())
        return std::nullopt;

    const double x = GetInfoOfLetter(position).left;
    long nearest = 0;
    double nearestDistance = 1;
    for (long i = position + direction; i >= 0 && i < GetLetterCount(); i += direction) {
        const double distance = std::abs(GetInfoOfLetter(i).left - x);
        if (LineAt(i) == line && distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

long TextLayerImpl2::PreviousWord(long position) const
{
    if (position > 0 && IsSpaceAt(position - 1))
        --position;
    while (position > 0 && !IsSpaceAt(position - 1))
        --position;
    return position;
}

long TextLayerImpl2::NextWord(long position) const
{
    while (position < GetLetterCount() && !IsSpaceAt(position))
        ++position;
    return position + 1;
}

} // namespace IMGEngine
