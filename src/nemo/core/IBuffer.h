#pragma once

#include "nemo/core/AppData.h"
#include "nemo/core/ImageSettings.h"

#include <memory>
#include <string_view>

namespace NemoRender {
class IResource;
}

namespace Nemo {

enum BufferTypes : int32_t {
    btInput,        ///< The caller writes the pixels into an image of the engine's.
    btInputApp,     ///< The pixels stay in the caller's memory.
    btIntermediate, ///< Carries a GPU image from one render to another.
    btOutput,
};

/// One image that crosses the engine's boundary. It may be filled, read and dropped on any thread, though not
/// changed while it is being rendered. Once its instance is shut down or gone, it has no pixels.
class IBuffer : public AppData {
public:
    virtual ~IBuffer() = default;

    virtual BufferTypes GetBufferType() const = 0;
    virtual const ImageSettings& GetSettings() const = 0;

    /// The pixels of an input's colour or alpha plane, or of an output that was read back.
    /// Lock and Unlock throw the bare code ecNotSupported for btInputApp.
    virtual LockedBuffer Lock(bool alpha) = 0;
    /// Marks the image as new content, so that it is uploaded again. False if there is no such image.
    virtual bool Unlock(bool alpha) = 0;
    /// Copies into a btInput plane; a count of 0 means the whole plane. False if the bytes do not fit.
    virtual bool UpdateBuffer(const void* source, size_t byteCount, size_t offset, bool alpha) = 0;

    /// btInputApp only. The memory must outlive the renders; call again whenever the pixels change.
    virtual bool SetAppBuffer(uint8_t* pixels, bool alpha) = 0;
    virtual uint8_t* GetAppBuffer(bool alpha) const = 0;
    virtual ContentID GetAppBufferContentID(bool alpha) const = 0;

    /// Transfers the best image of `source` to the best of this buffer. False if either has none.
    virtual bool CopyFromBuffer(const std::shared_ptr<IBuffer>& source, FieldMode field) = 0;
    /// Points at the GL name of the display image, else of the output image, else is null.
    virtual void* GetDeviceInterface() const = 0;
};

/// What nodes may ask of a buffer besides. Every buffer that an instance makes is one.
class IBufferInternal : public IBuffer {
public:
    /// Null if the buffer holds no image of that name.
    virtual std::shared_ptr<NemoRender::IResource> GetNamedResource(std::string_view name) const = 0;
};

} // namespace Nemo
