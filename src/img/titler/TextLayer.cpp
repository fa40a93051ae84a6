#include "img/titler/TextLayer.h"

#include "base/Assert.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/IFixupCallback.h"
#include "img/providers/ImageGlyphCache2.h"
#include "img/text/TextLayerImpl2.h"
#include "img/titler/LayerUtilities.h"
#include "img/titler/ObserverGuard.h"

#include <utility>

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

using Layout = TextLayerImpl2;

/// The frame of a scene in pixels. The defaults serve a layer that has no scene.
struct Raster {
    long width = 720;
    long height = 480;
    double pixelAspect = 1;

    bool operator==(const Raster&) const = default;
};

Raster RasterOf(const Object& scene)
{
    const auto value = [&](const char* name) -> const Value& { return scene.Parms()[name].GetCalcValue(); };
    return {value("SceneWidth").AsLong(), value("SceneHeight").AsLong(), value("ScenePixelAspect").AsDouble()};
}

} // namespace

void TextLayer::InitializeType(MyType& type)
{
    constexpr auto sizeModes = "enumstring,Auto=tsmAuto,Fixed=tsmFixed,Roll=tsmRoll,Crawl=tsmCrawl";
    constexpr auto layout = "TextLayer Layout";
    constexpr auto editing = usageInternal | usageNotifyOwner;
    constexpr auto unstored = usageInternal | usageNoSerialize;
    constexpr auto transient = unstored | usageNoStateSerialize;
    constexpr auto derived = transient | usageNoFlags;
    type.AddParameterTypes({
        {"SizeMode", SizeMode, Layout::tsmAuto, sizeModes, "Text Layer", usageConstant | usageNotifyOwner},
        {"TextWidth", TextWidth, 1.0, "slider,0.001,1.0,0.001", "Text Layer", usageReadOnly},
        {"TextHeight", TextHeight, 1.0, "slider,0.001,1.0,0.001", "Text Layer", usageReadOnly},
        {"TextString", TextString, "", "string", "", editing},
        {"JustifyHorizontal", JustifyHorizontal, Layout::tjhCenter, Layout::kJustifyHorizontalRange, layout,
         usageNotifyOwner},
        {"JustifyVertical", JustifyVertical, Layout::tjvCenter, Layout::kJustifyVerticalRange, layout,
         usageNotifyOwner},
        {"Flow", Flow, Layout::tfLeftRightTopBottom, Layout::kFlowRange, layout, usageNotifyOwner},
        {"CharacterAlignment", CharacterAlignment, Layout::tcaBaseline, Layout::kCharacterAlignmentRange, layout,
         usageNotifyOwner},
        {"WordWrap", WordWrap, true, "checkbox", layout},
        {"PercentLeading", PercentLeading, 0.0, "slider,-1.0,1.0,0.001", layout},
        {"CurrentFontID", CurrentFontID, kNoID, "objectid,Font", "", editing},
        {"CurrentLookID", CurrentLookID, kNoID, "objectid,Look", "", editing},
        {"CurrentCursor", CurrentCursor, 0, "", "", editing},
        {"CurrentSelectStart", CurrentSelectStart, 0, "", "", editing},
        {"CurrentSelectCount", CurrentSelectCount, 0, "", "", editing},
        {"GlyphImage", GlyphImage, kNoID, "objectid,ImageProvider,0", "", unstored | usageConstant},
        {"UseName", UseName, false, "", "", usageInternal},
        {"TextFull", TextFull, false, "", "", unstored},
        {"Adjust43X", Adjust43X, 0.0, "", "", usageInternal},
        {"IsTextChanged", IsTextChanged, false, "", "", derived},
        {"TmHeight", TmHeight, 32, "", "", derived},
        {"DetailChanged", DetailChanged, false, "", "", transient | usageConstantNeedRebuild},
        {"IsPositioned", IsPositioned, false, "", "", usageInternal},
        {"JustifyOffsetX", JustifyOffsetX, 0.0, "", "", usageInternal},
        {"JustifyOffsetY", JustifyOffsetY, 0.0, "", "", usageInternal},
        {"ViewOffset", ViewOffset, 0.0, "slider,-2.0,2.0,0.001"},
        {"ViewTotal", ViewTotal, 0.0, "", "", derived},
        {"InternalLeading", InternalLeading, 0.0, "", "", derived},
        {"VornCalc", VornCalc, false, "", "", usageInternal},
    });
}

TextLayer::TextLayer(long objectID, const ObjectTypePtr& type)
    : SegmentObject(objectID, type)
{
    Parms()[Divisions].SetValue("Layer,Lines,Words,Letters,Details");
    for (const char* division : {"Layer", "Lines", "Words", "Letters", "Details"})
        AddDivision(division);
}

void* TextLayer::GetInterface(const std::string& name)
{
    return name == ITextLayer::InterfaceName ? static_cast<ITextLayer*>(this) : SegmentObject::GetInterface(name);
}

// Life cycle

bool TextLayer::Initialize(bool create)
{
    const ObjectPtr scene = GetGraphFactory()->GetCurrentScene();
    const Raster raster = scene ? RasterOf(*scene) : Raster();
    _tsLayer = CreateTextLayerImpl2(raster.width, raster.height, raster.pixelAspect);
    if (create)
        CreateStuff(false);

    SetHasDependents(true);
    for (const long index : {CustomVertices, CustomVerticesPerSegment, IsVectorArt})
        Parms()[index].SetValue(false);
    AdjustForNarrowScene(*this, Stored(Adjust43X).AsDouble());
    return Object::Initialize(create);
}

bool TextLayer::ChangeResolution(long, long, double, long, long, double, double)
{
    TextChanged();
    return false;
}

bool TextLayer::Rebuild()
{
    // A font may have changed without saying so.
    _tsLayer->SetIsLayoutValid(false);
    if (!GetAtlas())
        DestroyOwnerlessAtlases();
    DestroyDependents();
    CreateStuff(true);

    Parms()[IsTextChanged].SetValue(false);
    Parms()[DetailChanged].SetValue(false);
    return Object::Rebuild();
}

// Documents

void TextLayer::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    KIV_ASSERT(_tsLayer);
    const ObserverGuard guard(*this);
    Object::Serialize(item, direction);
    if (IsWriting(direction)) {
        _tsLayer->WriteLayerDescription(item);
        return;
    }

    _tsLayer->ReadLayerDescription(item);
    _tsLayer->SetCursor(Calc(CurrentCursor).AsLong());
    _tsLayer->SetSelect(Calc(CurrentSelectStart).AsLong(), Calc(CurrentSelectCount).AsLong());
    HandOverCurrentIDs();
}

bool TextLayer::SerializeFixup(IFixupCallback* fixup)
{
    FixUpObjectIDs(*this, {CurrentFontID, CurrentLookID, GlyphImage}, *fixup);
    for (long i = 0; i < _tsLayer->GetLetterCount(); ++i) {
        TextLetter2 letter = _tsLayer->GetLetter(i);
        letter.fontID = int32_t(fixup->GetFixupObjectID(letter.fontID));
        letter.lookID = int32_t(fixup->GetFixupObjectID(letter.lookID));
        _tsLayer->SetLetter(i, letter);
    }
    return true;
}

bool TextLayer::PostSerializeRead()
{
    // Unlike a document, a state snapshot brings along the dependents that the layer once had.
    _materials.DestroyAll();
    DestroyOwnerlessAtlases();

    // The glyphs wait for the first frame: many documents are read without ever being drawn.
    CreateStuff(false);
    Parms()[IsTextChanged].SetValue(true);
    return true;
}

// Frames

bool TextLayer::IsShown() const
{
    const auto atlas = GetAtlas();
    return Stored(Visible).AsBool() && (!atlas || atlas->Parms()[Visible].GetValue().AsBool());
}

bool TextLayer::Prepare()
{
    Object::Prepare();
    if (!IsShown())
        return true;
    if (LacksDependents())
        return Rebuild();

    if (Calc(IsTextChanged).AsBool()) {
        GetAtlas()->ReleaseAllGlyphs(true);
        PrepareTextLayer();
        BuildSegments(true);
        UpdateSegments();
        GetGraphFactory()->SetNeedCalculateBounds();
        Parms()[IsTextChanged].SetValue(false);
    }
    return true;
}

bool TextLayer::Process()
{
    Object::Process();
    if (!IsShown())
        return true;
    if (!GetAtlas())
        return Rebuild();
    if (!HaveCalcValuesChanged())
        return true;

    HandOverSettings();
    _tsLayer->SetWordWrap(Calc(WordWrap).AsBool());
    _tsLayer->SetPercentLeading(Calc(PercentLeading).AsDouble());
    DoCalculateLayout();
    if (std::exchange(_cursorMoved, false))
        FollowCursor();
    return UpdateSegments() || Rebuild();
}

/// Scrolls a roll or a crawl that is being typed into, so that the letter at the cursor is in view.
void TextLayer::FollowCursor()
{
    const GraphFactory& factory = *GetGraphFactory();
    const bool rolls = _tsLayer->GetSizeMode() == Layout::tsmRoll;
    const bool crawls = _tsLayer->GetSizeMode() == Layout::tsmCrawl;
    const bool isTyping = factory.GetRenderNaturalPosition() && factory.GetIMGMode() == imEditLayers && IsTakingInput();
    if (!isTyping || !(rolls || crawls))
        return;

    // The view runs from 0 to 1, and the letter has the present offset in it.
    const TextLetterInfo2& letter = _tsLayer->GetInfoOfLetter(_tsLayer->GetCursor());
    const double start = rolls ? letter.top : letter.left;
    const double end = start + (rolls ? letter.height : letter.width);
    const double shift = start < 0 ? start : std::max(end - 1, 0.0);
    Parms()[ViewOffset].SetValue(_tsLayer->GetViewOffset() + shift);
}

// Layout

/// Brings the layout engine in line with the scene and the parameters.
void TextLayer::PrepareTextLayer()
{
    for (const long extent : {TextWidth, TextHeight}) {
        if (Calc(extent).AsDouble() == 0)
            Parms()[extent].SetValue(1.0);
    }
    const ObjectPtr scene = GetGraphFactory()->GetCurrentScene();
    if (!scene)
        return;

    const Raster raster = RasterOf(*scene);
    const std::string sizeMode = Calc(SizeMode).AsString();
    if (raster != Raster{_tsLayer->GetWidth(), _tsLayer->GetHeight(), _tsLayer->GetPixelAspect()}
        || sizeMode != _tsLayer->GetSizeMode()) {
        _tsLayer->SetSizeMode(sizeMode);
        _tsLayer->SetLayerSize(raster.width, raster.height, raster.pixelAspect);
        _tsLayer->SetTextLayerSize(1, 1);
        _tsLayer->SetWordWrap(true);
        HandOverSettings();
        if (const auto atlas = GetAtlas()) {
            atlas->FreeUnusedRects();
            atlas->CombineFreeRects();
        }
    }

    if (const std::string text = Calc(TextString).AsString(); !text.empty() && text != _tsLayer->GetSimpleText())
        TakeTextString();
    _tsLayer->SetVornCalc(Stored(VornCalc).AsBool());
}

/// Only a setting that differs invalidates the layout.
void TextLayer::HandOverSettings()
{
    _tsLayer->SetJustifyHorizontal(Calc(JustifyHorizontal).AsString());
    _tsLayer->SetJustifyVertical(Calc(JustifyVertical).AsString());
    _tsLayer->SetTextFlow(Calc(Flow).AsString());
    _tsLayer->SetCharacterAlignment(Calc(CharacterAlignment).AsString());
}

void TextLayer::HandOverCurrentIDs()
{
    _tsLayer->SetCurrentFontID(Calc(CurrentFontID).AsID());
    _tsLayer->SetCurrentLookID(Calc(CurrentLookID).AsID());
}

/// The layout needs the fonts alone; looks are read when the segments are built.
void TextLayer::SetFontsAndLooks()
{
    for (long i = 0; i < _tsLayer->GetFontIDCount(); ++i) {
        const long fontID = _tsLayer->GetFontID(i);
        if (const ObjectPtr font = GetGraphFactory()->GetObjectByID(fontID))
            _tsLayer->SetFontObject(fontID, font);
    }
}

void TextLayer::DoCalculateLayout()
{
    if (_tsLayer->IsLayoutValid())
        return;

    _tsLayer->SetTextLayerSize(1, 1);
    _tsLayer->CalculateLayout();
    Parms()[ViewTotal].SetValue(_tsLayer->GetViewTotal());
    Parms()[TextWidth].SetValue(_tsLayer->GetCalculatedWidth());
    Parms()[TextHeight].SetValue(_tsLayer->GetCalculatedHeight());
    Parms()[InternalLeading].SetValue(_tsLayer->GetInternalLeading());
    Parms()[JustifyOffsetX].SetValue(GetJustifyOffsetX());
    Parms()[JustifyOffsetY].SetValue(GetJustifyOffsetY());
    GetGraphFactory()->SetNeedCalculateBounds();
}

void TextLayer::RefreshLayout()
{
    SetFontsAndLooks();
    DoCalculateLayout();
}

/// Twice the distance from the layer's position to the centre of its text.
double TextLayer::GetJustifyOffsetX() const
{
    const Value& justify = Stored(JustifyHorizontal);
    const double width = Stored(TextWidth).AsDouble();
    return justify == Layout::tjhCenter ? 0 : justify == Layout::tjhRight ? -width : width;
}

/// Text that is neither centred nor at the bottom hangs from the layer's position as top justified text does, "Full"
/// included, so it answers as the top does.
double TextLayer::GetJustifyOffsetY() const
{
    const Value& justify = Stored(JustifyVertical);
    const double height = Stored(TextHeight).AsDouble();
    return justify == Layout::tjvCenter ? 0 : justify == Layout::tjvBottom ? height : -height;
}

/// A new justification moves the text against the layer's position, so the position moves the other way.
void TextLayer::KeepTextInPlace()
{
    const auto compensate = [&](long position, long offset, double newOffset) {
        Parms()[position].SetValue(Stored(position).AsDouble() - (newOffset - Stored(offset).AsDouble()) / 2);
        // At once, or a second change before the next layout would compensate for this one again.
        Parms()[offset].SetValue(newOffset);
    };
    compensate(PositionX, JustifyOffsetX, GetJustifyOffsetX());
    compensate(PositionY, JustifyOffsetY, GetJustifyOffsetY());
}

} // namespace IMGObjectsStandard
