#pragma once

#include "app/globals/Handles.h"
#include "base/Lifetime.h"
#include "base/Queue.h"
#include "platform/ui/Callback.h"
#include "platform/ui/ViewController.h"

namespace UI {
class ImageView;
class Label;
class PanGesture;
} // namespace UI

/// Lies over a previewed asset. It names a song and shows its cover, and takes the pan that drags any asset out.
class PlayerOverlayController : public UI::ViewController {
public:
    /// Covers are decoded on `queue`, which outlives every call.
    PlayerOverlayController(UI::Callback<UI::PanGesture&> ovPanGesture, Base::Queue& queue);

    void setFrame(const QRectF& frame);
    /// An empty asset changes nothing.
    void setAsset(const AssetHandle& asset);
    void clearAsset();
    void showOverlayAnimated(bool animated) { fadeTo(1, animated); }
    void hideOverlayAnimated(bool animated) { fadeTo(0, animated); }

protected:
    void loadView() override;

private:
    void fadeTo(double alpha, bool animated);
    void setAlbumArtwork(const std::string& url);

    const UI::Callback<UI::PanGesture&> _ovPanGesture;
    Base::Queue& _queue;
    std::shared_ptr<UI::View> _songView;
    std::shared_ptr<UI::ImageView> _songArtwork;
    std::shared_ptr<UI::Label> _songTitle;
    std::shared_ptr<UI::Label> _songArtist;
    std::shared_ptr<UI::Label> _songAlbum;
    Base::Lifetime _asset; ///< Of the work for the asset on show.
};
