#include "nemo/core/RenderContext.h"

#include "base/SuperFastHash.h"

using namespace NemoRender;

namespace Nemo {

std::string SuperFastHashStringA(std::string_view text)
{
    return std::to_string(Base::SuperFastHash(text)) + 'd';
}

BufferPtr RenderContext::GetBuffer(std::string_view name) const
{
    return std::dynamic_pointer_cast<IResBufferGPU>(instance.GetNamedResource(name));
}

void RenderContext::SelectState(std::string_view name, int unit) const
{
    render.SelectState(instance.GetNamedState(name), unit);
}

ShaderPtr RenderContext::GetNamedShader(std::string_view name, const std::function<ShaderSettings()>& sources) const
{
    auto shader = std::dynamic_pointer_cast<IResShaderGPU>(instance.GetNamedResource(name));
    if (!shader) {
        shader = render.CreateResourceGPU(sources());
        instance.SetNamedResource(name, shader);
    }
    return shader;
}

ShaderPtr RenderContext::GetHashedShader(std::string_view prefix, const ShaderSettings& sources) const
{
    // Thirty-two bits can collide, so the name grows until it is free or stands for these very sources.
    for (auto name = std::string(prefix) + SuperFastHashStringA(sources.vertexSource + sources.pixelSource);;
         name += '+') {
        ShaderPtr shader = GetNamedShader(name, [&] { return sources; });
        const ShaderSettings& found = shader->GetSettings();
        if (found.vertexSource == sources.vertexSource && found.pixelSource == sources.pixelSource)
            return shader;
    }
}

} // namespace Nemo
