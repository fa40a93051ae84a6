#include "nemo/core/FrameTextures.h"

#include <algorithm>

using namespace NemoRender;

namespace Nemo {
namespace {

constexpr std::string_view kCaller = "RenderSample";

} // namespace

FrameTextures::~FrameTextures()
{
    for (const auto& node : _holders)
        Release(*node);
    for (Loan& loan : _loans)
        _instance.ReturnBufferResource(kCaller, loan.pool, std::move(loan.texture));
}

TexturePtr FrameTextures::Borrow(const NemoNode& node, BufferResourceTypes pool, const ImageSettings& settings,
                                 ContentID contentID)
{
    auto texture = std::static_pointer_cast<IResTextureGPU>(
        _instance.GetBufferResource(node.GetNodeName(), pool, settings, /*createNew=*/false, contentID));
    if (texture)
        _loans.push_back({texture, pool});
    return texture;
}

bool FrameTextures::Disown(const TexturePtr& texture)
{
    return std::erase_if(_loans, [&](const Loan& loan) { return loan.texture == texture; }) > 0;
}

void FrameTextures::SetInput(const std::shared_ptr<NemoNode>& node, size_t index, const TexturePtr& texture)
{
    Hold(node, texture);
    LetGo(node->GetInputResource(index));
    node->SetInputResource(index, texture);
}

void FrameTextures::SetOutput(const std::shared_ptr<NemoNode>& node, const TexturePtr& texture)
{
    Hold(node, texture);
    LetGo(node->GetOutputResource());
    node->SetOutputResource(texture);
}

void FrameTextures::Release(NemoNode& node)
{
    for (size_t index = 0; index < node.GetInputCount(); ++index) {
        LetGo(node.GetInputResource(index));
        node.ClearInputResource(index);
    }
    LetGo(node.GetOutputResource());
    node.ClearOutputResource();
}

void FrameTextures::Hold(const std::shared_ptr<NemoNode>& node, const TexturePtr& texture)
{
    texture->IncrementUseCount();
    _holders.push_back(node);
}

void FrameTextures::LetGo(const TexturePtr& texture)
{
    if (!texture || texture->DecrementUseCount() > 0 || texture->IsNoReturn())
        return;
    const auto loan = std::ranges::find(_loans, texture, &Loan::texture);
    if (loan == _loans.end())
        return;
    _instance.ReturnBufferResource(kCaller, loan->pool, texture);
    _loans.erase(loan);
}

} // namespace Nemo
