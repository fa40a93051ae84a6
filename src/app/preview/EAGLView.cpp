#include "app/preview/EAGLView.h"

#include "platform/gl/GLDrawable.h"

EAGLView::EAGLView(PlayerTouchDelegate* delegate, QSize pixelSize)
    : PlayerView(delegate)
    , _layer(std::make_shared<GLDrawable>(pixelSize.width(), pixelSize.height()))
{
    _layer->SetPresentHandler([layer = _layer.get(), show = sink()] {
        const auto frame = layer->GetLatestFrame();
        show(borrowImage(frame->pixels.data(), {frame->width, frame->height}, QImage::Format_RGBX8888, frame));
    });
}

EAGLView::~EAGLView()
{
    _layer->SetPresentHandler(nullptr);
}
