#pragma once

#include "app/globals/Handles.h"
#include "platform/ui/ViewController.h"

class PlayerController;

/// What the editor asks of the preview.
class IPreviewPane : public UI::ViewController {
public:
    virtual void calculateLayout(UI::Orientation orientation) = 0;
    virtual bool isFullscreen() const = 0;
    virtual bool isAnimating() const = 0;
    virtual void dragClip(const ClipHandle& clip, UI::Gesture& gesture) = 0;

    virtual PlayerController* playerController() = 0;
    virtual void reattachPlayerController() = 0;
    virtual bool isPreviewingTimeline() const = 0;
    virtual void pause() = 0;
    /// Plays the project from the current time, once its composition is ready.
    virtual void play() = 0;
    /// An empty asset leaves the player as it is.
    virtual void switchToSourcePlayer(const AssetHandle& asset) = 0;
    virtual void switchToTimelinePlayer() = 0;
    virtual void switchToTrimPlayer(const MediaHandle& media, TimelineModel::Time seekTo) = 0;
    virtual void seekDuringTrim(TimelineModel::Time time) = 0;

    virtual void dismissTextEditing(bool resign) = 0;
    virtual void showTransformOverlay(bool show) = 0;
    virtual void updatePanAndZoomAndTransformOverlay() = 0;
    virtual void attributePanelDissmissed() = 0;

    virtual void startRender() = 0;
    virtual void finishRender() = 0;
    virtual void prepareToRelease() = 0;
};
