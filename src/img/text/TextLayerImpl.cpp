#include "img/text/TextLayerImpl.h"

#include "base/Assert.h"
#include "base/Text.h"
#include "img/text/TextProviderCells.h"
#include "platform/text/Characters.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace IMGEngine {
namespace {

constexpr long kDotsPerInch = 96;

} // namespace

std::shared_ptr<TextLayerImpl> CreateTextLayerImpl(long pixelWidth, long pixelHeight, double pixelAspect,
                                                   double fontScale)
{
    KIV_ASSERT(pixelWidth != 0 && pixelHeight != 0 && pixelAspect != 0);
    return std::make_shared<TextLayerImpl>(pixelWidth, pixelHeight, pixelAspect, fontScale);
}

TextLayerImpl::TextLayerImpl(long width, long height, double pixelAspect, double fontScale)
    : TextLayerBase(width, height, pixelAspect)
    , _fontScale(fontScale)
    , _provider(std::make_shared<TextProviderCells>(pixelAspect, fontScale))
{
}

void TextLayerImpl::SetLayerSize(long width, long height, double pixelAspect, double fontScale)
{
    if (width == _width && height == _height && pixelAspect == _pixelAspect && fontScale == _fontScale)
        return;
    _width = width;
    _height = height;
    _pixelAspect = pixelAspect;
    _fontScale = fontScale;
    _provider->SetPixelAspect(Base::TruncateToInteger(pixelAspect * kDotsPerInch), kDotsPerInch);
    _provider->SetFontScale(fontScale);
    _isLayoutValid = false;
}

bool TextLayerImpl::SetFont(long index, const TextFont& font)
{
    const bool stored = _provider->SetFontDescription(index, font);
    if (stored && !_provider->IsContextValid())
        _isLayoutValid = false;
    return stored;
}

std::string TextLayerImpl::GetSimpleText() const
{
    std::wstring codes;
    for (long i = 0; i < GetLetterCount() - 1; ++i)
        codes += Platform::ToScalarValue(_provider->GetLetter(i).code);
    return PI_utf16toutf8(codes);
}

void TextLayerImpl::AddString(const std::string& text, long font, long look, long kerning)
{
    for (const wchar_t code : PI_utf8toutf16(text)) {
        _provider->AddLetter({code, font, look, kerning});
        _isLayoutValid = false;
    }
}

void TextLayerImpl::InsertLetter(long index, const TextLetter& letter)
{
    _provider->InsertLetter(index, letter);
    _isLayoutValid = false;
}

long TextLayerImpl::RemoveLetters(long start, long count)
{
    const long removed = _provider->RemoveLetters(start, count);
    if (removed != 0) {
        _isLayoutValid = false;
        LimitCursorAndSelection(GetLetterInfoCount() - 1);
    }
    return removed;
}

void TextLayerImpl::CalculateLayout()
{
    _provider->CalculateContext();
    _layout = TextLayout::Calculate(*_provider, _width, _height, _settings);
    _isLayoutValid = true;
}

void TextLayerImpl::CalculateLayoutIfInvalid()
{
    if (!_isLayoutValid)
        CalculateLayout();
}

const TextLetterInfo& TextLayerImpl::GetLetterInfo(long letterIndex) const
{
    KIV_ASSERT(letterIndex >= 0 && letterIndex < GetLetterInfoCount());
    return _layout.letters[letterIndex];
}

TextLetterInfo& TextLayerImpl::GetLetterInfoForChange(long letterIndex)
{
    return const_cast<TextLetterInfo&>(GetLetterInfo(letterIndex));
}

const TextLineInfo& TextLayerImpl::GetLineInfo(long lineIndex) const
{
    KIV_ASSERT(lineIndex >= 0 && lineIndex < std::ssize(_layout.lines));
    return _layout.lines[lineIndex];
}

const TextWordInfo& TextLayerImpl::GetWordInfo(long wordIndex) const
{
    KIV_ASSERT(wordIndex >= 0 && wordIndex < std::ssize(_layout.words));
    return _layout.words[wordIndex];
}

const TextLetterInfo& TextLayerImpl::GetLineLetterInfo(long lineIndex, long letterIndex) const
{
    KIV_ASSERT(lineIndex >= 0 && lineIndex < std::ssize(_layout.lines));
    const std::vector<long>& indices = _layout.lineLetterIndices[lineIndex];
    KIV_ASSERT(letterIndex >= 0 && letterIndex < std::ssize(indices));
    return _layout.letters[indices[letterIndex]];
}

bool TextLayerImpl::RenderLetterShape(long index, void* destination, long bytesPerPixel, long rowBytes,
                                      bool additive) const
{
    return _provider->RenderLetterShape(index, destination, bytesPerPixel, rowBytes, additive);
}

bool TextLayerImpl::TL_InsertChar(wchar_t code, long font)
{
    // A second end letter would leave a gap among the stored letters.
    if (code == 0)
        return false;
    InsertLetter(_cursor++, {code, font, kNoID, 0});
    return true;
}

bool TextLayerImpl::TL_MoveCursor(const std::string& how, bool extend, long index)
{
    const long end = TL_GetLetterCount() - 1;
    _cursor = std::min(_cursor, end);
    BeginMove(extend);
    _cursor = std::clamp(CursorTarget(how, index), 0L, end);
    if (extend)
        ExtendSelectionToCursor();
    return true;
}

long TextLayerImpl::CursorTarget(const std::string& how, long index) const
{
    const TextLetterInfo& letter = GetLetterInfo(_cursor);
    const long line = letter.lineIndex;
    if (how == cpStartLayer)
        return 0;
    if (how == cpEndLayer)
        return GetLetterInfoCount() - 1;
    if (how == cpStartLine)
        return GetLineLetterInfo(line, 0).letterIndex;
    if (how == cpEndLine)
        return GetLineLetterInfo(line, std::max(GetLineInfo(line).letterCount - 1, 0L)).letterIndex;
    if (how == cpUpLine || how == cpDownLine)
        return NearestOnLine(line + (how == cpUpLine ? -1 : 1), letter);
    if (how == cpLeftLetter || how == cpRightLetter)
        return _cursor + (how == cpLeftLetter ? -1 : 1);
    return how == cpLetterIndex ? index : _cursor;
}

/// Answers `from` itself where there is no such line, or one without letters.
long TextLayerImpl::NearestOnLine(long lineIndex, const TextLetterInfo& from) const
{
    if (lineIndex < 0 || lineIndex >= std::ssize(_layout.lines) || _layout.lineLetterIndices[lineIndex].empty())
        return from.letterIndex;
    const auto distance = [&](long index) { return std::min(std::abs(GetLetterInfo(index).left - from.left), 1.0); };
    return std::ranges::min(_layout.lineLetterIndices[lineIndex], {}, distance);
}

bool TextLayerImpl::TL_DeleteText(const std::string& how, long start, long count)
{
    if (how == dtSelected && _selectCount == 0)
        _cursor = std::exchange(_selectStart, 0);
    DeleteText(how, start, count, TL_GetLetterCount() - 1);
    if (how == dtAll)
        _cursor = _selectStart = _selectCount = 0;
    return true;
}

std::optional<TextFont> TextLayerImpl::TL_GetFontValues(long index) const
{
    const TextFont font = GetFont(index);
    return font.name.empty() ? std::nullopt : std::optional(font);
}

long TextLayerImpl::TL_GetLetterCount()
{
    CalculateLayoutIfInvalid();
    return GetLetterInfoCount();
}

std::optional<TextLetter> TextLayerImpl::TL_GetLetterValues(long index)
{
    if (index < 0 || index >= TL_GetLetterCount() - 1)
        return std::nullopt;
    return GetLetterInfo(index).letter;
}

bool TextLayerImpl::TL_SetLetterValues(long index, const TextLetter& letter)
{
    if (letter.code == 0 || !TL_GetLetterValues(index))
        return false;
    GetLetterInfoForChange(index).letter = letter;
    _provider->SetLetter(index, letter);
    _isLayoutValid = false;
    return true;
}

} // namespace IMGEngine
