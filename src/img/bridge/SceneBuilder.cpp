#include "img/bridge/SceneBuilder.h"

#include "img/bridge/GeometryHandler.h"
#include "img/bridge/SceneHandler.h"
#include "img/bridge/SegmentObjectHandler.h"

#include <algorithm>

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

using Ground = LayerStack::Ground;

constexpr std::string_view kNullNode = "NullNode";

bool IsNullObject(const ObjectPtr& object)
{
    return object->IsKindOf("NullObject");
}

bool BlendsItsChildren(const ObjectPtr& object)
{
    if (!IsNullObject(object) || Calc(*object, "BlendType") == "btoNormal")
        return false;
    const std::vector<ObjectPtr> children = object->GetChildObjects(ctParentToChild);
    return children.size() == 2 && std::ranges::none_of(children, IsNullObject);
}

} // namespace

void SceneBuilder::Build(const ObjectPtr& scene, SceneResources& resources)
{
    SceneBuilder(resources, *scene->GetGraphFactory()).AddScene(scene);
}

SceneBuilder::SceneBuilder(SceneResources& resources, const GraphFactory& factory)
    : _resources(resources)
    , _graph(resources.GetGraph())
    , _pictures(resources, factory)
{
}

void SceneBuilder::AddScene(const ObjectPtr& scene)
{
    const long sceneID = scene->GetObjectID();
    const RenderNode& target = _graph.Add("TargetNode", sceneID);

    LayerStack stack(_graph, sceneID, Ground::Black);
    for (const ObjectPtr& root : scene->GetChildObjects(ctSceneToRoot))
        AddObject(root, {.scene = *scene}, stack);
    RenderNode& curtain = _graph.Add("PlaneNode", sceneID);
    stack.Add(curtain);

    RenderNode& layers = stack.GetOutput();
    const RenderNode& filtered = _pictures.AppendFilters(layers, scene->GetChildObjects(ctSceneToFilter));
    RenderNode* postBlend = nullptr;
    if (&filtered != &layers && Calc(*scene, "BlendFilterWithOriginal").AsBool()) {
        postBlend = &_graph.Add("MixupNode", sceneID);
        _graph.Link(layers, *postBlend, 0);
        _graph.Link(filtered, *postBlend, 1);
    }

    _graph.Link(postBlend ? *postBlend : filtered, target);
    _graph.SetTarget(target);
    _resources.AddHandler<SceneHandler>(scene, SceneHandler::Nodes{_graph.GetSceneNode(), layers, curtain, postBlend});
}

void SceneBuilder::AddObject(const ObjectPtr& object, const Ancestry& ancestry, LayerStack& stack)
{
    // A document may connect anything, and one object to several parents.
    if (!object->IsKindOf("Transform") || !_addedIDs.insert(object->GetObjectID()).second)
        return;

    const std::vector<ObjectPtr> filters = PictureLinker::GetPostFilters(*object);
    if (filters.empty())
        return AddUnfiltered(object, ancestry, stack);

    LayerStack alone(_graph, object->GetObjectID(), Ground::Transparent);
    AddUnfiltered(object, ancestry, alone);
    stack.AddPicture(_pictures.AppendFilters(alone.GetOutput(), filters), {&alone});
}

void SceneBuilder::AddUnfiltered(const ObjectPtr& object, Ancestry ancestry, LayerStack& stack)
{
    if (const TransformHandler* handler = AddOwnNodes(object, ancestry, stack))
        ancestry.parent = handler;
    if (object->IsKindOf("GroupLayer"))
        ancestry.group = object;

    if (BlendsItsChildren(object))
        return AddBlendedPair(*object, ancestry, stack);
    for (const ObjectPtr& child : object->GetChildObjects(ctParentToChild))
        AddObject(child, ancestry, stack);
}

void SceneBuilder::AddBlendedPair(const Object& parent, const Ancestry& ancestry, LayerStack& stack)
{
    const std::vector<ObjectPtr> children = parent.GetChildObjects(ctParentToChild);
    LayerStack base(_graph, parent.GetObjectID(), Ground::Transparent);
    LayerStack blend(_graph, parent.GetObjectID(), Ground::Transparent);
    AddObject(children[0], ancestry, base);
    AddObject(children[1], ancestry, blend);

    RenderNode& mixup = _graph.Add("MixupNode", parent.GetObjectID());
    mixup.Configure("BlendMode", CalcChoice(parent, "BlendType"));
    _graph.Link(base.GetOutput(), mixup, 0);
    _graph.Link(blend.GetOutput(), mixup, 1);
    stack.AddPicture(mixup, {&base, &blend});
}

const TransformHandler* SceneBuilder::AddOwnNodes(const ObjectPtr& object, const Ancestry& ancestry, LayerStack& stack)
{
    if (object->IsKindOf("Geometry"))
        return AddGeometry(object, ancestry, stack);
    if (object->IsKindOf("SegmentObject"))
        return AddSegmentObject(object, ancestry, stack);
    return &_resources.AddHandler<TransformHandler>(object, _graph.Add(kNullNode, object->GetObjectID()), ancestry);
}

const TransformHandler* SceneBuilder::AddGeometry(const ObjectPtr& object, const Ancestry& ancestry, LayerStack& stack)
{
    const std::string className = Calc(*object, "NemoObject").AsString();
    if (className.empty())
        return nullptr;

    // The compositor has no deformers: their pictures stay flat.
    RenderNode* node = _graph.TryAdd(className, Nemo::ntGeometry, object->GetObjectID());
    if (!node)
        node = &_graph.Add("PlaneNode", object->GetObjectID());

    if (className != kNullNode) {
        if (const ObjectPtr material = object->GetFirstChild(ctObjectToMaterial))
            _pictures.LinkMaterial(*object, *material, *node);
        stack.Add(*node);
    }
    return &_resources.AddHandler<GeometryHandler>(object, *node, ancestry);
}

const TransformHandler* SceneBuilder::AddSegmentObject(const ObjectPtr& object, const Ancestry& ancestry,
                                                       LayerStack& stack)
{
    auto& handler =
        _resources.AddHandler<SegmentObjectHandler>(object, _graph.Add(kNullNode, object->GetObjectID()), ancestry);

    for (const ObjectPtr& material : object->GetChildObjects(ctObjectToMaterial)) {
        RenderNode& node = _graph.Add(handler.GetMeshClassName(), material->GetObjectID());
        _pictures.LinkMaterial(*object, *material, node);
        handler.AddMesh(material, node);
        stack.Add(node);
    }
    return &handler;
}

} // namespace IMGRenderNemo
