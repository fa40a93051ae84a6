#pragma once

namespace UI {
class PinchGesture;
class RotationGesture;
class TapGesture;
struct Touch;
} // namespace UI

/// Hears the touches and gestures on a player's picture.
class PlayerTouchDelegate {
public:
    virtual void playerTouchesBegan(const UI::Touch&) {}
    virtual void playerTouchesMoved(const UI::Touch&) {}
    virtual void playerTouchesEnded(const UI::Touch&) {}
    virtual void playerTouchesCancelled(const UI::Touch&) {}
    virtual void playerPinchGesture(UI::PinchGesture&) {}
    virtual void playerRotateGesture(UI::RotationGesture&) {}
    virtual void playerTapGesture(UI::TapGesture&) {}
    virtual void playerDoubleTapGesture(UI::TapGesture&) {}

protected:
    ~PlayerTouchDelegate() = default;
};
