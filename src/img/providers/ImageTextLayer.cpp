#include "img/providers/ImageTextLayer.h"

#include "base/Assert.h"
#include "base/Text.h"
#include "img/engine/GraphFactory.h"
#include "img/providers/PixelBuffer.h"
#include "img/text/TextLayerImpl.h"

#include <algorithm>
#include <cmath>

using namespace IMGEngine;

namespace IMGObjectsStandard {

void ImageTextLayer::InitializeType(MyType& type)
{
    using Text = TextLayerImpl;
    constexpr auto layer = "Text Layer";
    constexpr auto layout = "Text Layout";
    type.GetParameterTypeForUpdate(SourceType)->SetDefaultValue("srcLocal");
    type.GetParameterTypeForUpdate(SupportedFiles)->SetDefaultValue("textlayer");
    type.AddParameterTypes({
        {"TextWidth", TextWidth, 1.0, "slider,0.001,1.0,0.001", layer, usageConstant},
        {"TextHeight", TextHeight, 1.0, "slider,0.001,1.0,0.001", layer, usageConstant},
        {"TextString", TextString, "", "string", layer, usageNotifyOwner},
        {"JustifyHorizontal", JustifyHorizontal, Text::tjhCenter, Text::kJustifyHorizontalRange, layout},
        {"JustifyVertical", JustifyVertical, Text::tjvCenter, Text::kJustifyVerticalRange, layout},
        {"Flow", Flow, Text::tfLeftRightTopBottom, Text::kFlowRange, layout},
        {"CharacterAlignment", CharacterAlignment, Text::tcaBaseline, Text::kCharacterAlignmentRange, layout},
        {"WordWrap", WordWrap, true, "checkbox", layout},
        {"PercentLeading", PercentLeading, 0.0, "slider,-1.0,1.0,0.001", layout},
        {"CurrentFontIndex", CurrentFontIndex, 0, "", "", usageInternal},
        {"CurrentLookIndex", CurrentLookIndex, 0, "", "", usageInternal},
        {"CurrentCursor", CurrentCursor, 0, "", "", usageInternal},
        {"CurrentSelectStart", CurrentSelectStart, 0, "", "", usageInternal | usageNotifyOwner},
        {"CurrentSelectCount", CurrentSelectCount, 0, "", "", usageInternal | usageNotifyOwner},
        {"OrigSceneWidth", OrigSceneWidth, 0, "", "TextLayer", usageInternal},
        {"OrigSceneHeight", OrigSceneHeight, 0, "", "TextLayer", usageInternal},
        {"OrigScenePixelAspect", OrigScenePixelAspect, 0.0, "", "TextLayer", usageInternal},
    });
}

void* ImageTextLayer::GetInterface(const std::string& name)
{
    return name == ITextLayer::InterfaceName ? static_cast<ITextLayer*>(this) : ImageProvider::GetInterface(name);
}

bool ImageTextLayer::Initialize(bool create)
{
    ImageProvider::Initialize(create);

    // A stored scene may have any size, and the engine insists on a real one.
    const double pixelAspect = Calc(PixelAspect).AsDouble();
    _tsLayer = CreateTextLayerImpl(std::max(Calc(Width).AsLong(), 1L), std::max(Calc(Height).AsLong(), 1L),
                                   pixelAspect > 0 ? pixelAspect : 1, 1);
    _tsLayer->SetWordWrap(Calc(WordWrap).AsBool());
    _tsLayer->SetFont(0, {.name = "Arial", .height = 72, .red = 1, .green = 1, .blue = 1});
    _tsLayer->AddString("Text", 0, 0, 0);
    return true;
}

bool ImageTextLayer::PreProcess()
{
    const auto hasChanged = [this](long index) { return Parms()[index].IsCalcValueChanged(); };
    const long watched[] = {Visible,  TextString,     JustifyHorizontal, JustifyVertical, Flow, CharacterAlignment,
                            WordWrap, PercentLeading, TextWidth,         TextHeight};
    if (!Parms()[Visible].GetValue().AsBool() || std::ranges::none_of(watched, hasChanged))
        return true;

    PassOnSettings();
    // A resize switches word wrap on, and it stays on until the parameter changes.
    if (hasChanged(WordWrap))
        _tsLayer->SetWordWrap(Calc(WordWrap).AsBool());
    Parms()[IsContentChanged].SetValue(true);
    for (const long side : {TextWidth, TextHeight}) {
        if (Calc(side).AsDouble() == 0)
            Parms()[side].SetValue(1.0);
    }

    if (const ObjectPtr scene = GetGraphFactory()->GetCurrentScene()) {
        const Value& width = scene->Parms()["SceneWidth"].GetCalcValue();
        const Value& pixelAspect = scene->Parms()["ScenePixelAspect"].GetCalcValue();
        RememberScene(width, scene->Parms()["SceneHeight"].GetCalcValue(), pixelAspect);
        const double originalWidth = Calc(OrigSceneWidth).AsDouble() * Calc(OrigScenePixelAspect).AsDouble();
        FitToScene(*scene, width.AsDouble() * pixelAspect.AsDouble() / originalWidth);
    }

    const std::string text = Calc(TextString).AsString();
    if (hasChanged(TextString) && !text.empty() && text != _tsLayer->GetSimpleText())
        TakeTextString();
    return true;
}

bool ImageTextLayer::ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long /*newWidth*/,
                                      long newHeight, double /*newPixelAspect*/, double /*aspectChange*/)
{
    RememberScene(oldWidth, oldHeight, oldPixelAspect);
    if (const ObjectPtr scene = GetGraphFactory()->GetCurrentScene())
        FitToScene(*scene, newHeight / Calc(OrigSceneHeight).AsDouble());
    TextChanged();
    return false;
}

void ImageTextLayer::PassOnSettings()
{
    _tsLayer->SetJustifyHorizontal(Calc(JustifyHorizontal).AsString());
    _tsLayer->SetJustifyVertical(Calc(JustifyVertical).AsString());
    _tsLayer->SetTextFlow(Calc(Flow).AsString());
    _tsLayer->SetCharacterAlignment(Calc(CharacterAlignment).AsString());
    _tsLayer->SetPercentLeading(Calc(PercentLeading).AsDouble());
}

void ImageTextLayer::RememberScene(const Value& width, const Value& height, const Value& pixelAspect)
{
    if (Calc(OrigSceneWidth).AsLong() != 0)
        return;
    Parms()[OrigSceneWidth].SetValue(width);
    Parms()[OrigSceneHeight].SetValue(height);
    Parms()[OrigScenePixelAspect].SetValue(pixelAspect);
}

void ImageTextLayer::FitToScene(const Object& scene, double fontScale)
{
    const auto sceneValue = [&](const char* name) { return scene.Parms()[name].GetCalcValue().AsDouble(); };
    const long width = Base::TruncateToInteger(sceneValue("SceneWidth") * Calc(TextWidth).AsDouble());
    const long height = Base::TruncateToInteger(sceneValue("SceneHeight") * Calc(TextHeight).AsDouble());
    if (width == _tsLayer->GetWidth() && height == _tsLayer->GetHeight())
        return;

    _tsLayer->SetLayerSize(width, height, sceneValue("ScenePixelAspect"), std::isfinite(fontScale) ? fontScale : 1);
    PassOnSettings();
    _tsLayer->SetWordWrap(true);
}

void ImageTextLayer::TakeTextString()
{
    _tsLayer->RemoveLetters(0, _tsLayer->GetLetterCount() - 1);
    CursorChanged();
    _tsLayer->AddString(Calc(TextString).AsString(), 0, 0, 0);
}

void ImageTextLayer::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    KIV_ASSERT(_tsLayer);
    ImageProvider::Serialize(item, direction);
    if (IsWriting(direction))
        _tsLayer->WriteLayerDescription(item);
    else
        _tsLayer->ReadLayerDescription(item);
}

bool ImageTextLayer::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                                    const std::string& parmName)
{
    ImageProvider::ObserverUpdate(event, sender, source, parmName);
    if (event != etValueChanged || !_tsLayer)
        return false;
    if (parmName == "TextString")
        TakeTextString();
    TextChanged();
    return false;
}

void ImageTextLayer::TextChanged()
{
    CursorChanged();
    Parms()[IsContentChanged].SetValue(true);
}

void ImageTextLayer::CursorChanged()
{
    Parms()[CurrentCursor].SetValue(_tsLayer->GetCursor());
    Parms()[CurrentSelectStart].SetValue(_tsLayer->GetSelectStart());
    Parms()[CurrentSelectCount].SetValue(_tsLayer->GetSelectCount());
}

bool ImageTextLayer::FillBuffer(unsigned char* buffer, long bytesPerPixel, long pitch)
{
    if (!Parms()[Visible].GetValue().AsBool())
        return true;
    _tsLayer->CalculateLayoutIfInvalid();

    KIV_ASSERT(bytesPerPixel == 4);
    const PixelBuffer image(*this, buffer, bytesPerPixel, pitch);
    image.Clear();
    for (long i = 0; i < _tsLayer->GetLetterInfoCount(); ++i) {
        const TextLetterInfo& letter = _tsLayer->GetLetterInfo(i);
        if (letter.visible && !letter.isSpace)
            DrawLetter(i, image);
    }
    return true;
}

void ImageTextLayer::DrawLetter(long index, const PixelBuffer& image) const
{
    // The text's area is centred in the image.
    const TextLetterInfo& letter = _tsLayer->GetLetterInfo(index);
    const long areaWidth = _tsLayer->GetWidth();
    const long areaHeight = _tsLayer->GetHeight();
    const long x = Base::TruncateToInteger(letter.left * areaWidth) + image.width / 2 - areaWidth / 2;
    const long y = Base::TruncateToInteger(letter.top * areaHeight) + image.height / 2 - areaHeight / 2;

    // The glyph is drawn apart, so that it can be clipped.
    std::vector<RGBQUAD> glyph(letter.bitmapWidth * letter.bitmapHeight);
    _tsLayer->RenderLetterShape(index, glyph.data(), sizeof(RGBQUAD), letter.bitmapWidth * sizeof(RGBQUAD), true);
    for (long row = std::max(y, 0L); row < std::min(y + letter.bitmapHeight, image.height); ++row) {
        for (long column = std::max(x, 0L); column < std::min(x + letter.bitmapWidth, image.width); ++column) {
            const int coverage = glyph[(row - y) * letter.bitmapWidth + column - x].alpha;
            const auto level = uint8_t(std::min(image.Pixel(column, row).alpha + coverage, 255));
            image.Pixel(column, row) = {level, level, level, level};
        }
    }
}

} // namespace IMGObjectsStandard
