#include "app/preview/PlayerView.h"

#include "platform/media/Bitmap.h"
#include "platform/ui/PinchGesture.h"
#include "platform/ui/RotationGesture.h"
#include "platform/ui/TapGesture.h"

PlayerView::PlayerView(PlayerTouchDelegate* delegate)
    : _delegate(delegate)
{
    setBackgroundColor(Qt::black);
    forwardGesture(&PlayerTouchDelegate::playerRotateGesture)
        .recognizeTogetherWith(forwardGesture(&PlayerTouchDelegate::playerPinchGesture));
    auto& doubleTap = forwardGesture(&PlayerTouchDelegate::playerDoubleTapGesture, 2);
    forwardGesture(&PlayerTouchDelegate::playerTapGesture).requireToFail(doubleTap);
}

void PlayerView::showBitmap(const std::shared_ptr<const AV::Bitmap>& bitmap)
{
    setPicture(bitmap ? borrowImage(bitmap->Pixels(), {bitmap->Width(), bitmap->Height()}, QImage::Format_RGB32, bitmap)
                      : QImage());
}

QImage PlayerView::borrowImage(const uint8_t* pixels, QSize size, QImage::Format format,
                               std::shared_ptr<const void> owner)
{
    using Owner = std::shared_ptr<const void>;
    if (size.isEmpty())
        return {};
    return {pixels,
            size.width(),
            size.height(),
            format,
            [](void* held) { std::unique_ptr<Owner>(static_cast<Owner*>(held)).reset(); },
            std::make_unique<Owner>(std::move(owner)).release()};
}
