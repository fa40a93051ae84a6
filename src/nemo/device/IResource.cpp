#include "nemo/device/IResource.h"

#include "nemo/core/NemoException.h"

using namespace Nemo;

namespace NemoRender {

void IResource::TransferTo(IResource&)
{
    throw NemoException(ecNotSupported);
}

void IResourceGPU::Target(int)
{
    throw NemoException(ecNotSupported);
}

ITexture::ITexture(ResourceType type, const TextureSettings& settings)
    : _settings(settings)
{
    _settings.resourceType = type;
    _settings.pixels = nullptr;
}

bool ITexture::CompareImageSettings(const ImageSettings& image) const
{
    const ImageSettings& own = _settings.image;
    return own.width == image.width && own.height == image.height && own.pixelFormat == image.pixelFormat;
}

void ITexture::AdjustSettings(FieldMode fieldMode, FieldOrder fieldOrder, RowOrder rowOrder, bool premultiplied)
{
    _settings.image.fieldMode = fieldMode;
    _settings.image.fieldOrder = fieldOrder;
    _settings.image.rowOrder = rowOrder;
    _settings.image.premultiplied = premultiplied;
}

} // namespace NemoRender
