#pragma once

#include "nemo/core/Value.h"
#include "nemo/device/GLObject.h"
#include "nemo/device/IResource.h"

#include <map>
#include <optional>

namespace NemoRender {

/// A GL program, linked once. A uniform that is set while another program is in use waits for the next Select.
class EGL2ResShaderGPU final : public IResShaderGPU {
public:
    EGL2ResShaderGPU(std::shared_ptr<GLTrash> trash, const ShaderSettings& settings);

    const ShaderSettings& GetSettings() const override { return _settings; }
    void Destroy() override;

    void Select(int unit) override;
    void DeSelect(int unit) override;

    void SetVertexParm(std::string_view name, const Nemo::Value& value) override { SetShaderParameter(name, value); }
    void SetPixelParm(std::string_view name, const Nemo::Value& value) override { SetShaderParameter(name, value); }
    bool IsLinked() const override { return _linked; }

private:
    struct Uniform {
        GLint location;
        GLenum type;
        std::optional<Nemo::Value> pending;
    };

    bool Link();
    void FindUniforms();
    bool IsInUse() const;
    void SetShaderParameter(std::string_view name, const Nemo::Value& value);
    static void SendPending(Uniform& uniform);

    const ShaderSettings _settings;
    GLObject _program;
    bool _linked = false;
    std::map<std::string, Uniform, std::less<>> _uniforms;
};

} // namespace NemoRender
