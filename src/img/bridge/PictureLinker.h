#pragma once

#include "img/bridge/SceneResources.h"

namespace IMGRenderNemo {

/// Builds the paths on which pictures reach the nodes that draw them:
///
///     image provider -> input node -> [shader] -> [filters] -> geometry node
class PictureLinker {
public:
    /// A "TextureStage": the image of a material that a shader or filter works on.
    enum Stage : long {
        stageMain = 0,
        stageSecond = 1,
        stagePost = 3, ///< No image, but what the object has drawn.
        stageShape = 5,
    };

    /// Makes the input nodes that callers feed. It has to come before all other nodes, since these need their names.
    PictureLinker(SceneResources& resources, const IMGEngine::GraphFactory& factory);

    /// Feeds `node` with the images of a material of `owner`.
    void LinkMaterial(const IMGEngine::Object& owner, const IMGEngine::Object& material, const RenderNode& node);

    /// The filters for what an object has drawn, in their order: its materials', then its own.
    static std::vector<IMGEngine::ObjectPtr> GetPostFilters(const IMGEngine::Object& owner);
    /// Answers the end of the chain. A filter that the compositor lacks is left out.
    const RenderNode& AppendFilters(const RenderNode& picture, const std::vector<IMGEngine::ObjectPtr>& filters);

private:
    struct Surface {
        const IMGEngine::Object& owner;
        const IMGEngine::Object& material;
    };

    const RenderNode* LinkImage(const Surface& surface, Stage stage, const RenderNode* gradient = nullptr);
    const RenderNode& AppendShader(const RenderNode& picture, const IMGEngine::ObjectPtr& shader,
                                   const RenderNode* gradient = nullptr);
    const RenderNode& GetGlyphMask(const RenderNode& atlas, const IMGEngine::ObjectPtr& shader);
    const RenderNode* FindInput(const IMGEngine::Object& material, Stage stage);
    const RenderNode& GetWhiteInput(long objectID);

    SceneResources& _resources;
    RenderGraph& _graph;
    const IMGEngine::GraphFactory& _factory;
    /// By the object ids of their providers.
    std::map<long, const RenderNode*> _inputs;
    /// By the input nodes of their atlases.
    std::map<const RenderNode*, const RenderNode*> _glyphMasks;
    RenderNode* _white = nullptr;
};

} // namespace IMGRenderNemo
