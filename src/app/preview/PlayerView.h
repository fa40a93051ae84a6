#pragma once

#include "app/preview/PlayerTouchDelegate.h"
#include "platform/ui/PictureView.h"

namespace AV {
class Bitmap;
}

/// Shows a player's pictures, and passes every touch and gesture on.
class PlayerView : public UI::PictureView {
public:
    /// Without a delegate, touches are swallowed.
    explicit PlayerView(PlayerTouchDelegate* delegate);
    void setDelegate(PlayerTouchDelegate* delegate) { _delegate = delegate; }

    /// Null clears the view.
    void showBitmap(const std::shared_ptr<const AV::Bitmap>& bitmap);

    void touchesBegan(const UI::Touch& touch) override { forward(&PlayerTouchDelegate::playerTouchesBegan, touch); }
    void touchesMoved(const UI::Touch& touch) override { forward(&PlayerTouchDelegate::playerTouchesMoved, touch); }
    void touchesEnded(const UI::Touch& touch) override { forward(&PlayerTouchDelegate::playerTouchesEnded, touch); }
    void touchesCancelled(const UI::Touch& touch) override
    {
        forward(&PlayerTouchDelegate::playerTouchesCancelled, touch);
    }

protected:
    /// An image of pixels that `owner` holds, which it keeps alive.
    static QImage borrowImage(const uint8_t* pixels, QSize size, QImage::Format format,
                              std::shared_ptr<const void> owner);

private:
    void forward(auto call, auto& event)
    {
        if (_delegate)
            (_delegate->*call)(event);
    }

    template <class Gesture, class... Args>
    Gesture& forwardGesture(void (PlayerTouchDelegate::*call)(Gesture&), Args... args)
    {
        return addGesture<Gesture>(
            this, [this, call](Gesture& gesture) { forward(call, gesture); }, args...);
    }

    PlayerTouchDelegate* _delegate;
};
