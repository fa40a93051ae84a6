#include "img/bridge/RenderNode.h"

#include "nemo/core/INode.h"
#include "nemo/core/ISample.h"

#include <algorithm>

namespace IMGRenderNemo {

RenderNode::RenderNode(std::shared_ptr<Nemo::INode> node)
    : _node(std::move(node))
    , _name(_node ? _node->GetNodeName() : "")
{
}

void RenderNode::Configure(std::string_view name, const Nemo::Value& value)
{
    _node->SetParameterValue(name, value);
}

void RenderNode::Set(std::string_view name, Nemo::Value value)
{
    if (const auto sent = _sent.find(name); sent == _sent.end() || sent->second != value)
        _changes.insert_or_assign(std::string(name), std::move(value));
    else if (const auto change = _changes.find(name); change != _changes.end())
        _changes.erase(change);
}

void RenderNode::Assume(std::string_view name, Nemo::Value value)
{
    _sent.insert_or_assign(std::string(name), std::move(value));
}

void RenderNode::ShowWith(const std::vector<RenderNode*>& contents)
{
    _visible = false;
    _contents.insert(_contents.end(), contents.begin(), contents.end());
}

bool RenderNode::IsVisible() const
{
    return _visible || std::ranges::any_of(_contents, &RenderNode::IsVisible);
}

void RenderNode::WriteChanges(Nemo::ISample& sample)
{
    if (_node)
        Set("Visible", int32_t{IsVisible()});

    for (auto& [name, value] : _changes) {
        sample.SetParameterValue(_name, name, value);
        _sent.insert_or_assign(name, std::move(value));
    }
    _changes.clear();

    if (_picture && !sample.GetBufferInput(_name))
        sample.SetBufferInput(_name, _picture);
}

} // namespace IMGRenderNemo
