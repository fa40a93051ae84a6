#include "img/providers/ImageTextLayer.h"

#include "base/Text.h"
#include "img/engine/GraphFactory.h"
#include "img/text/TextLayerImpl.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

constexpr double kKeepColor = -1;
constexpr TextLetter kNoLetter{.font = kNoID, .look = kNoID};

void SetColor(Object& geometry, double red, double green, double blue)
{
    geometry.Parms()["ObjectColorRed"].SetValue(red);
    geometry.Parms()["ObjectColorGreen"].SetValue(green);
    geometry.Parms()["ObjectColorBlue"].SetValue(blue);
}

double NumberOf(const Object& geometry, const char* parameter)
{
    return geometry.Parms()[parameter].GetValue().AsDouble();
}

} // namespace

bool ImageTextLayer::PrepareForQuery()
{
    PreProcess();
    _tsLayer->CalculateLayout();
    return true;
}

bool ImageTextLayer::InsertLetter(wchar_t character, long fontID, long /*lookID*/, long /*kerning*/, long /*leading*/)
{
    const bool inserted = _tsLayer->TL_InsertChar(character, fontID);
    TextChanged();
    return inserted;
}

bool ImageTextLayer::InsertString(const std::string& text, long fontID, long lookID, long kerning, long leading)
{
    for (const wchar_t character : PI_utf8toutf16(text))
        InsertLetter(character, fontID, lookID, kerning, leading);
    return true;
}

bool ImageTextLayer::MoveCursor(const std::string& movement, bool extendSelection, long index)
{
    const bool moved = _tsLayer->TL_MoveCursor(movement, extendSelection, index);
    CursorChanged();
    return moved;
}

bool ImageTextLayer::DeleteText(const std::string& mode, long position, long count)
{
    if (!_tsLayer->TL_DeleteText(mode, position, count))
        return false;
    TextChanged();
    return true;
}

bool ImageTextLayer::ReplaceText(const std::string& text)
{
    const TextLetter first = _tsLayer->TL_GetLetterValues(0).value_or(kNoLetter);
    DeleteText(TextLayerImpl::dtAll, 0, -1);
    return InsertString(text, first.font, first.look, first.kerning, 0);
}

std::string ImageTextLayer::GetText() const
{
    return _tsLayer->GetSimpleText();
}

long ImageTextLayer::GetLetterCount() const
{
    return _tsLayer->TL_GetLetterCount();
}

bool ImageTextLayer::GetLetterValues(long position, wchar_t& character, long& fontID, long& lookID, long& kerning,
                                     long& leading) const
{
    leading = 0;
    const std::optional<TextLetter> letter = _tsLayer->TL_GetLetterValues(position);
    if (letter)
        std::tie(character, fontID, lookID, kerning) =
            std::tie(letter->code, letter->font, letter->look, letter->kerning);
    return letter.has_value();
}

bool ImageTextLayer::SetLetterValues(long position, wchar_t character, long fontID, long lookID, long kerning,
                                     long /*leading*/)
{
    const TextLetter old = _tsLayer->TL_GetLetterValues(position).value_or(kNoLetter);
    const TextLetter letter{
        .code = character == kKeepCharacter ? old.code : character,
        .font = fontID == kKeepID ? old.font : fontID,
        .look = lookID == kKeepID ? old.look : lookID,
        .kerning = kerning == kKeepSpacing ? old.kerning : kerning,
    };
    if (!_tsLayer->TL_SetLetterValues(position, letter))
        return false;
    TextChanged();
    return true;
}

long ImageTextLayer::GetFontCount() const
{
    return _tsLayer->TL_GetFontCount();
}

bool ImageTextLayer::GetFontValues(long index, std::string& family, long& height, long& width, bool& italic, bool& bold,
                                   bool& underline, bool& strikeout, double& red, double& green, double& blue) const
{
    if (const ObjectPtr user = GetUsers().empty() ? nullptr : GetUsers().front().lock()) {
        red = NumberOf(*user, "ObjectColorRed");
        green = NumberOf(*user, "ObjectColorGreen");
        blue = NumberOf(*user, "ObjectColorBlue");
    }

    const std::optional<TextFont> font = _tsLayer->TL_GetFontValues(index);
    if (!font)
        return false;
    family = font->name;
    height = font->height;
    width = font->width;
    italic = font->italic;
    bold = font->bold;
    underline = font->underline;
    strikeout = font->strikeout;
    return true;
}

bool ImageTextLayer::SetFontValues(long index, const std::string& family, long height, long width, bool italic,
                                   bool bold, bool underline, bool strikeout, double red, double green, double blue)
{
    const TextFont font{family,    height,    width,      italic,       bold,
                        underline, strikeout, float(red), float(green), float(blue)};
    if (!_tsLayer->TL_SetFontValues(index, font))
        return false;
    if (red != kKeepColor)
        ColorUsers(red, green, blue);
    TextChanged();
    return true;
}

const std::vector<std::weak_ptr<Object>>& ImageTextLayer::GetUsers() const
{
    if (!_users.empty())
        return _users;
    for (const ObjectPtr& material : GetGraphFactory()->GetObjects("Material")) {
        const ObjectPtr geometry = material->GetFirstParent(ctObjectToMaterial);
        if (geometry && material->Parms()["MainImage"].GetValue().AsLong() == GetObjectID())
            _users.push_back(geometry);
    }
    return _users;
}

void ImageTextLayer::ColorUsers(double red, double green, double blue)
{
    const ObjectPtr face = GetUsers().empty() ? nullptr : GetUsers().back().lock();
    if (!face)
        return;

    // Of exactly two users the first is the text's shadow, which stays as much darker as it was.
    if (const ObjectPtr shadow = _users.size() == 2 ? _users.front().lock() : nullptr) {
        const double shade = NumberOf(*face, "ObjectColorRed") - NumberOf(*shadow, "ObjectColorRed");
        SetColor(*shadow, std::max(0.0, red - shade), std::max(0.0, green - shade), std::max(0.0, blue - shade));
    }
    SetColor(*face, red, green, blue);
}

} // namespace IMGObjectsStandard
