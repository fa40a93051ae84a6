#pragma once

#include "app/preview/PlayerTouchDelegate.h"
#include "base/TimeUtilities.h"

namespace UI {
class PanGesture;
}

enum PlayerMode {
    pmNone,
    pmTimeline, ///< The project; the primary player only.
    pmMedia,    ///< The whole source of one media of a clip.
    pmAsset,    ///< One asset of the library.
};

enum PlayerViewType { pvtNone, pvtPlayer, pvtIMG, pvtPhoto };

enum PlayerState {
    psReady,
    psPlaying,
    psScrubbing,      ///< Playing, but held while the user scrubs.
    psBuilding,       ///< An item is being prepared.
    psWaitingForItem, ///< The media player has it, and has not yet made it current.
    psReleased,
};

/// The owner of a `PlayerController`.
class PlayerControllerDelegate : public PlayerTouchDelegate {
public:
    /// These two come whenever the value is set, also to the same one.
    virtual void playerUpdateMode(PlayerMode) {}
    virtual void playerUpdateViewType(PlayerViewType) {}
    virtual void playerUpdateState(PlayerState) {}
    /// Snapped to a frame.
    virtual void playerUpdateTime(TimelineModel::Time) {}
    /// On a previewed asset.
    virtual void playerPanGesture(UI::PanGesture&) {}

protected:
    ~PlayerControllerDelegate() = default;
};
