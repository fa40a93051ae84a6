#include "img/bridge/ImageHandler.h"

#include "img/engine/ImageProvider.h"
#include "nemo/core/IBuffer.h"

using namespace IMGEngine;

namespace IMGRenderNemo {
namespace {

constexpr long kBytesPerPixel = 4;

/// The fourth byte of an atlas is one more glyph map, mostly empty: multiplying by it would wipe out the text.
bool IsPremultiplied(const Object& provider)
{
    return provider.IsKindOf("ImageGlyphCache2") || provider.IsKindOf("ImageTextLayer");
}

} // namespace

ImageHandler::ImageHandler(ObjectPtr provider, RenderGraph& graph, RenderNode& input)
    : ObjectHandler(std::move(provider))
    , _graph(graph)
    , _input(input)
{
}

void ImageHandler::Update()
{
    Parameter& contentChanged = _object->Parms()[ImageProvider::IsContentChanged];
    if (_picture && !contentChanged.GetCalcValue().AsBool())
        return;

    _input.SetPicture(Fill() ? _picture : _graph.GetTransparentPicture());
    contentChanged.SetValue(false);
}

bool ImageHandler::Fill()
{
    const long width = Calc(*_object, "Width").AsLong();
    const long height = Calc(*_object, "Height").AsLong();
    if (!_picture || _picture->GetSettings().width != width || _picture->GetSettings().height != height)
        _picture = _graph.NewPicture(width, height, IsPremultiplied(*_object));

    const Nemo::LockedBuffer locked = _picture ? _picture->Lock(/*alpha=*/false) : Nemo::LockedBuffer();
    if (!locked.pixels)
        return false;

    auto& provider = static_cast<ImageProvider&>(*_object);
    const bool filled = provider.FillBuffer(locked.pixels, kBytesPerPixel, static_cast<long>(locked.rowPitch));
    _picture->Unlock(/*alpha=*/false);
    return filled;
}

} // namespace IMGRenderNemo
