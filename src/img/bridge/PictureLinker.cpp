#include "img/bridge/PictureLinker.h"

#include "img/bridge/FilterHandler.h"
#include "img/bridge/ImageHandler.h"
#include "img/bridge/ShaderHandler.h"
#include "img/engine/GraphFactory.h"

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

using Stage = PictureLinker::Stage;

bool IsAtStage(const Object& shaderOrFilter, Stage stage)
{
    return Calc(shaderOrFilter, "TextureStage").AsLong() == stage;
}

ObjectPtr FindShader(const Object& material, Stage stage)
{
    for (const ObjectPtr& shader : material.GetChildObjects(ctMaterialToShader)) {
        if (shader->IsKindOf("GradientWipe") ? stage == Stage::stageMain : IsAtStage(*shader, stage))
            return shader;
    }
    return nullptr;
}

void CollectFilters(const Object& parent, ConnectionType type, Stage stage, std::vector<ObjectPtr>& filters)
{
    for (const ObjectPtr& filter : parent.GetChildObjects(type)) {
        if (IsAtStage(*filter, stage))
            filters.push_back(filter);
    }
}

} // namespace

PictureLinker::PictureLinker(SceneResources& resources, const GraphFactory& factory)
    : _resources(resources)
    , _graph(resources.GetGraph())
    , _factory(factory)
{
    // Their pictures come with each sample, under the reference id that the clip's media know them by.
    std::map<long, RenderNode*> byRefID;
    for (const ObjectPtr& image : factory.GetObjects("ImageExplicit")) {
        const long refID = Calc(*image, "SourceRefID").AsID();
        RenderNode*& input = byRefID[refID];
        if (!input) {
            input = &_graph.Add("InputNode", refID);
            input->SetPicture(_graph.GetTransparentPicture());
        }
        _inputs[image->GetObjectID()] = input;
    }
}

void PictureLinker::LinkMaterial(const Object& owner, const Object& material, const RenderNode& node)
{
    const Surface surface{owner, material};

    // A gradient wipe takes the second image, or else the shape, as the order in which the main image vanishes.
    const ObjectPtr mainShader = FindShader(material, stageMain);
    const bool hasWipe = mainShader && mainShader->IsKindOf("GradientWipe") && FindInput(material, stageMain);
    const Stage gradientStage = hasWipe && FindInput(material, stageSecond) ? stageSecond : stageShape;
    const RenderNode* fill = LinkImage(surface, stageMain, hasWipe ? LinkImage(surface, gradientStage) : nullptr);

    const RenderNode* other = nullptr;
    if (owner.IsKindOf("Peel") && Calc(owner, "BackSide") == "bsSecondary")
        other = LinkImage(surface, stageSecond);
    else if (!hasWipe || gradientStage != stageShape)
        other = LinkImage(surface, stageShape);

    if (fill || other)
        _graph.Link(fill ? *fill : GetWhiteInput(material.GetObjectID()), node, 0);
    if (other)
        _graph.Link(*other, node, 1);
}

/// The image after its shader and filters, or null if the material has none at that stage.
const RenderNode* PictureLinker::LinkImage(const Surface& surface, Stage stage, const RenderNode* gradient)
{
    const RenderNode* picture = FindInput(surface.material, stage);
    if (!picture)
        return nullptr;

    if (const ObjectPtr shader = FindShader(surface.material, stage)) {
        picture = shader->IsKindOf("GlyphShader") ? &GetGlyphMask(*picture, shader)
                                                  : &AppendShader(*picture, shader, gradient);
    }

    std::vector<ObjectPtr> filters;
    CollectFilters(surface.material, ctMaterialToFilter, stage, filters);
    CollectFilters(surface.owner, ctObjectToFilter, stage, filters);
    return &AppendFilters(*picture, filters);
}

const RenderNode& PictureLinker::AppendShader(const RenderNode& picture, const ObjectPtr& shader,
                                              const RenderNode* gradient)
{
    RenderNode& node = _graph.Add("CustomFilterNode", shader->GetObjectID());
    _resources.AddHandler<ShaderHandler>(shader, node);
    _graph.Link(picture, node, 0);
    if (gradient)
        _graph.Link(*gradient, node, 1);
    return node;
}

/// Shadow, edge and face all make the same mask of their atlas, so one pass over it serves them all.
const RenderNode& PictureLinker::GetGlyphMask(const RenderNode& atlas, const ObjectPtr& shader)
{
    const RenderNode*& mask = _glyphMasks[&atlas];
    if (!mask)
        mask = &AppendShader(atlas, shader);
    return *mask;
}

/// Makes the node of a computed image on first use.
const RenderNode* PictureLinker::FindInput(const Object& material, Stage stage)
{
    const char* parmName = stage == stageMain ? "MainImage" : stage == stageSecond ? "SecondImage" : "ShapeImage";
    const ObjectPtr provider = _factory.GetObjectByID(Calc(material, parmName).AsID());
    if (!provider || !provider->IsKindOf("ImageProvider"))
        return nullptr;

    const RenderNode*& input = _inputs[provider->GetObjectID()];
    if (!input) {
        RenderNode& node = _graph.Add("InputNode", provider->GetObjectID());
        _resources.AddHandler<ImageHandler>(provider, _graph, node);
        input = &node;
    }
    return input;
}

const RenderNode& PictureLinker::GetWhiteInput(long objectID)
{
    if (!_white) {
        _white = &_graph.Add("InputNode", objectID);
        _white->SetPicture(_graph.GetWhitePicture());
    }
    return *_white;
}

std::vector<ObjectPtr> PictureLinker::GetPostFilters(const Object& owner)
{
    std::vector<ObjectPtr> filters;
    for (const ObjectPtr& material : owner.GetChildObjects(ctObjectToMaterial))
        CollectFilters(*material, ctMaterialToFilter, stagePost, filters);
    CollectFilters(owner, ctObjectToFilter, stagePost, filters);
    return filters;
}

const RenderNode& PictureLinker::AppendFilters(const RenderNode& picture, const std::vector<ObjectPtr>& filters)
{
    const RenderNode* end = &picture;
    for (const ObjectPtr& filter : filters) {
        RenderNode* node = _graph.TryAdd(Calc(*filter, "NemoFilter").AsString(), Nemo::ntFilter, filter->GetObjectID());
        if (!node)
            continue;
        _resources.AddHandler<FilterHandler>(filter, *node);
        _graph.Link(*end, *node);
        end = node;
    }
    return *end;
}

} // namespace IMGRenderNemo
