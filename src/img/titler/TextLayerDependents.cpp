#include "img/titler/TextLayer.h"

#include "img/engine/GraphFactory.h"
#include "img/providers/ImageGlyphCache2.h"
#include "img/text/TextLayerImpl2.h"
#include "img/titler/Detail.h"
#include "img/titler/Look.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

// The image of its material from which a glyph shader reads the glyphs.
constexpr long kMainImageStage = 0;
constexpr long kShapeImageStage = 5;

/// The blank pixels between two glyphs.
long GlyphMargin(long rasterHeight)
{
    return rasterHeight <= 240 ? 4 : 2;
}

} // namespace

std::shared_ptr<ImageGlyphCache2> TextLayer::GetAtlas() const
{
    const auto atlas = _glyphCache.lock();
    return atlas && !atlas->IsDestroyed() ? atlas : nullptr;
}

LayerMaterials::Details TextLayer::GetDetailsInUse() const
{
    LayerMaterials::Details details;
    for (long i = 0; i < _tsLayer->GetLookIDCount(); ++i)
        std::ranges::move(Look::FindDetails(*GetGraphFactory(), _tsLayer->GetLookID(i)), std::back_inserter(details));
    return details;
}

/// An undo re-creates a layer without its dependents, and in most modes a look gains details in silence.
bool TextLayer::LacksDependents() const
{
    return !GetAtlas() || !_materials.Cover(GetDetailsInUse());
}

void TextLayer::CreateStuff(bool placeGlyphs)
{
    CreateAtlas();
    PrepareTextLayer();
    CreateMaterials();
    BuildSegments(placeGlyphs);
    UpdateSegments();
    GetGraphFactory()->SetNeedCalculateBounds();
}

bool TextLayer::DestroyDependents()
{
    _materials.DestroyAll();
    GetGraphFactory()->DestroyObject(GetAtlas());
    return Object::DestroyDependents();
}

void TextLayer::CreateAtlas()
{
    GraphFactory& factory = *GetGraphFactory();
    const auto atlas = std::static_pointer_cast<ImageGlyphCache2>(factory.CreateObject(ImageGlyphCache2::ClassName));
    atlas->SetNoSerialize(true);
    atlas->Parms()[ImageGlyphCache2::Margin].SetValue(GlyphMargin(_tsLayer->GetHeight()));
    if (const ObjectPtr scene = factory.GetCurrentScene())
        factory.CreateConnection(ctSceneToImage, scene, atlas);

    _glyphCache = atlas;
    Parms()[GlyphImage].SetValue(atlas->GetObjectID());
}

/// An undo or a state snapshot brings back a layer and its atlas, but not the tie between them.
void TextLayer::DestroyOwnerlessAtlases()
{
    GraphFactory& factory = *GetGraphFactory();
    std::vector<ObjectPtr> atlases = factory.GetObjects(ImageGlyphCache2::ClassName);
    for (const ObjectPtr& layer : factory.GetObjects(ClassName))
        std::erase(atlases, static_cast<const TextLayer&>(*layer).GetAtlas());
    for (const ObjectPtr& atlas : atlases)
        factory.DestroyObject(atlas);
}

void TextLayer::CreateMaterials()
{
    _materials.Update(GetDetailsInUse());
    _materials.GetDefault()->Parms()["MainImage"].SetValue(Calc(GlyphImage));
    AttachShader(_materials.GetDefault(), kMainImageStage, 0);

    for (long i = 0; i < _tsLayer->GetLookIDCount(); ++i) {
        long position = 0;
        for (const ObjectPtr& detail : Look::FindDetails(*GetGraphFactory(), _tsLayer->GetLookID(i))) {
            const long channel = position++ % ImageGlyphCache2::kChannelCount;
            detail->Parms()[Detail::GlyphChannel].SetValue(channel);

            const ObjectPtr material = _materials.Find(*detail);
            if (Detail::HasImageFill(*detail)) {
                material->Parms()["MainImage"].SetValue(detail->Parms()[Detail::FillImage].GetCalcValue());
                material->Parms()["ShapeImage"].SetValue(Calc(GlyphImage));
                AttachShader(material, kShapeImageStage, channel);
            } else {
                material->Parms()["MainImage"].SetValue(Calc(GlyphImage));
                AttachShader(material, kMainImageStage, channel);
            }
        }
    }
}

void TextLayer::AttachShader(const ObjectPtr& material, long textureStage, long channel)
{
    ObjectPtr shader = material->GetFirstChild(ctMaterialToShader);
    if (!shader) {
        shader = GetGraphFactory()->CreateObject("GlyphShader");
        shader->SetIsDependent(true);
        shader->SetNoSerialize(true);
        GetGraphFactory()->CreateConnection(ctMaterialToShader, material, shader);
        material->SetHasDependents(true);
    }
    shader->Parms()["TextureStage"].SetValue(textureStage);
    shader->Parms()["Channel"].SetValue(channel);
}

/// Counts a use of the letter's glyph, and draws it if the atlas does not hold it yet. False when there is no room.
bool TextLayer::PlaceGlyph(const TextLetterInfo2& letter)
{
    ImageGlyphCache2& atlas = *GetAtlas();
    if (!atlas.AddGlyph(letter.shapeID, kGlyphChannel, letter.pixelWidth, letter.pixelHeight))
        return false;

    long width = 0, height = 0, rowBytes = 0;
    unsigned char* pixels = nullptr;
    if (atlas.IsGlyphDirty(letter.shapeID, kGlyphChannel)
        && atlas.GetGlyphMemory(letter.shapeID, kGlyphChannel, width, height, rowBytes, pixels)) {
        _tsLayer->RenderUniqueShapeID(letter.shapeID, pixels, 1, rowBytes, false, 0, 0);
        atlas.MarkGlyph(letter.shapeID, kGlyphChannel, false);
    }
    return true;
}

TextLayer::Area TextLayer::GetShapePosition(ShapeID2 shapeID, long channel) const
{
    Area area;
    GetAtlas()->GetGlyphPosition(shapeID, channel, area.left, area.top, area.width, area.height);
    return area;
}

} // namespace IMGObjectsStandard
