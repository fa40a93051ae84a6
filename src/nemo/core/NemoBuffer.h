#pragma once

#include "nemo/core/IInstanceInternal.h"

#include <map>

namespace Nemo {

/// Holds the pooled images of one picture by name, and gives them back when it goes.
class NemoBuffer final : public IBufferInternal {
public:
    NemoBuffer(BufferTypes type, const std::shared_ptr<IInstanceInternal>& instance, const ImageSettings& settings);
    ~NemoBuffer() override;

    BufferTypes GetBufferType() const override { return _type; }
    const ImageSettings& GetSettings() const override { return _settings; }

    LockedBuffer Lock(bool alpha) override;
    bool Unlock(bool alpha) override;
    bool UpdateBuffer(const void* source, size_t byteCount, size_t offset, bool alpha) override;

    bool SetAppBuffer(uint8_t* pixels, bool alpha) override;
    uint8_t* GetAppBuffer(bool alpha) const override { return _appPlanes[alpha].pixels; }
    ContentID GetAppBufferContentID(bool alpha) const override { return _appPlanes[alpha].contentID; }

    bool CopyFromBuffer(const std::shared_ptr<IBuffer>& source, FieldMode field) override;
    void* GetDeviceInterface() const override;

    std::shared_ptr<NemoRender::IResource> GetNamedResource(std::string_view name) const override;
    /// An image that had the name before goes back to its pool.
    void SetNamedResource(std::string_view name, std::shared_ptr<NemoRender::IResource> resource);

    /// The first of these images that the buffer holds, or null.
    std::shared_ptr<NemoRender::IResource> FindResource(std::initializer_list<std::string_view> names) const;
    /// The GPU image that best shows `field` of a rendered frame, or null.
    NemoRender::TexturePtr FindRenderedImage(FieldMode field) const;
    /// The image that Lock gives, or null.
    std::shared_ptr<NemoRender::IResTextureCPU> GetCPUImage(bool alpha) const;

    /// Null once the instance is gone, or has been shut down since it made this buffer.
    std::shared_ptr<IInstanceInternal> GetInstanceInternal() const;

private:
    struct AppPlane {
        uint8_t* pixels = nullptr;
        ContentID contentID = kNoContent;
    };

    void ReturnNamedResource(std::string_view name);

    const BufferTypes _type;
    const ImageSettings _settings;
    const std::weak_ptr<IInstanceInternal> _instance;
    const std::weak_ptr<NemoRender::IRender> _render; ///< The device to which the images belong.
    std::map<std::string, std::shared_ptr<NemoRender::IResource>, std::less<>> _resources;
    std::array<AppPlane, 2> _appPlanes; ///< Colour, alpha.
};

} // namespace Nemo
