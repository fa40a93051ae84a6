#pragma once

#include "nemo/core/Value.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Nemo {
class IBuffer;
class INode;
class ISample;
} // namespace Nemo

namespace IMGRenderNemo {

/// One node of the compositor, with what it has been told so far.
///
/// Handlers say in every frame what its parameters should be. Nodes keep their values, so only the differences
/// travel in the frame's sample.
class RenderNode {
public:
    /// Without a node it stands for the render scene itself, which has the camera and the scene's lights.
    explicit RenderNode(std::shared_ptr<Nemo::INode> node = nullptr);

    const std::shared_ptr<Nemo::INode>& GetNode() const { return _node; }
    /// Empty for the scene.
    const std::string& GetName() const { return _name; }

    /// Sets at once what never changes.
    void Configure(std::string_view name, const Nemo::Value& value);
    /// The last value given in a frame counts.
    void Set(std::string_view name, Nemo::Value value);
    /// Takes `value` as sent already, which leaves the node at its own default until a different one is set.
    void Assume(std::string_view name, Nemo::Value value);

    void SetVisible(bool visible) { _visible = visible; }
    /// For a node that only shows what others have drawn: it is hidden while all of them are.
    void ShowWith(const std::vector<RenderNode*>& contents);

    /// The picture of an input node, for the samples that bring none for it.
    void SetPicture(std::shared_ptr<Nemo::IBuffer> picture) { _picture = std::move(picture); }

    void WriteChanges(Nemo::ISample& sample);

private:
    using Values = std::map<std::string, Nemo::Value, std::less<>>;

    bool IsVisible() const;

    std::shared_ptr<Nemo::INode> _node;
    std::string _name;
    Values _sent;
    Values _changes;
    bool _visible = true;
    std::vector<const RenderNode*> _contents;
    std::shared_ptr<Nemo::IBuffer> _picture;
};

} // namespace IMGRenderNemo
