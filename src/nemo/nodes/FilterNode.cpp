#include "nemo/nodes/FilterNode.h"

#include "nemo/nodes/FullscreenPass.h"

using namespace Nemo;
using namespace NemoRender;

namespace NemoNodesStandard {
namespace {

constexpr int kDebugLevel = 10;

} // namespace

FilterNode::FilterNode(std::string_view className)
    : NemoNode(ntFilter, className)
{
    SetInputCount(1);
}

ShaderPtr FilterNode::GetFilterShader(const RenderContext& context, std::string_view name, std::string_view parameters,
                                      std::string_view operation)
{
    return context.GetNamedShader(name, [&] { return FullscreenSources(txuSample, parameters, operation); });
}

void FilterNode::DrawResult(const RenderContext& context, ShaderPtr shader, const char* debugLabel,
                            TexturePtr source) const
{
    const FullscreenPass pass{
        .shader = std::move(shader),
        .inputs = {source ? std::move(source) : GetInputOrTransparent(0, context)},
        .target = GetOutputResource(),
    };
    pass.Draw(context);
    context.instance.DebugResource(kDebugLevel, GetOutputResource(), debugLabel, GetNodeName());
}

} // namespace NemoNodesStandard
