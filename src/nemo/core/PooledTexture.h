#pragma once

#include "nemo/core/IInstanceInternal.h"

namespace Nemo {

/// A working texture, borrowed from the instance's pool for the length of a scope. It holds an old picture.
class PooledTexture {
public:
    /// `caller` is for the log and must outlive the object. Throws ecInvalidState if the pool gives nothing,
    /// which fails the node.
    PooledTexture(IInstanceInternal& instance, std::string_view caller, const ImageSettings& settings);
    ~PooledTexture();

    PooledTexture(const PooledTexture&) = delete;
    PooledTexture& operator=(const PooledTexture&) = delete;

    const NemoRender::TexturePtr& Get() const { return _texture; }

private:
    IInstanceInternal& _instance;
    std::string_view _caller;
    NemoRender::TexturePtr _texture;
};

} // namespace Nemo
