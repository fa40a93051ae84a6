#include "nemo/core/PooledTexture.h"

#include "nemo/core/NemoException.h"

namespace Nemo {

PooledTexture::PooledTexture(IInstanceInternal& instance, std::string_view caller, const ImageSettings& settings)
    : _instance(instance)
    , _caller(caller)
    , _texture(std::static_pointer_cast<NemoRender::IResTextureGPU>(
          instance.GetBufferResource(caller, brGpuTexture, settings, /*createNew=*/true, kNoContent)))
{
    if (!_texture)
        throw NemoException(ecInvalidState);
}

PooledTexture::~PooledTexture()
{
    _instance.ReturnBufferResource(_caller, brGpuTexture, std::move(_texture));
}

} // namespace Nemo
