#pragma once

#include "app/globals/Handles.h"
#include "app/preview/PlayerView.h"
#include "base/Lifetime.h"

namespace RenderModel {
class IRender;
}

/// Shows a template clip at one time of its movie, as the renderer draws it with its drop zones filled, over the
/// player of a side of the cut, which shows plain sources only. Main thread only.
class TemplateStill {
public:
    /// Lies over all that `preview` holds so far. Its touches go to `touches`, as do the player's.
    TemplateStill(UI::View& preview, PlayerTouchDelegate& touches);
    ~TemplateStill();

    /// `time` is in ticks of the clip's movie, as its first media counts them. Until the frame is drawn, the view
    /// keeps the frame that it shows; a newer request replaces this one.
    void show(const ClipHandle& clip, int64_t time);
    /// Gives the player's picture back, and forgets the frame.
    void hide();

private:
    const std::shared_ptr<RenderModel::IRender> _renderer;
    std::shared_ptr<PlayerView> _view;
    /// Of the latest request.
    ClipHandle _clip;
    Base::Lifetime _request;
};
