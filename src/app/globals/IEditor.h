#pragma once

#include "app/globals/Handles.h"
#include "platform/ui/ViewController.h"

class PlayerController;

/// The editor screen as its panes see it. They know nothing of each other: whatever one wants of another, it asks here.
class IEditor : public UI::ViewController {
public:
    // Layout and buttons

    virtual void calculateLayout(UI::Orientation orientation) = 0;
    virtual QRectF compFrame() const = 0;
    virtual void bringButtonsToFront() = 0;
    virtual void showEditingTools() = 0;
    virtual void hideEditingTools() = 0;
    virtual void enableButtons() = 0;
    virtual void disableButtons() = 0;
    virtual void updateUndoRedoButtons() = 0;
    virtual void updatePlayerTime(TimelineModel::Time time) = 0;

    // Edits

    virtual void deleteSelectedClip() = 0;
    virtual void removeEffectFromSelectedClip() = 0;
    /// At the current time, inside the caller's transaction.
    virtual void splitTrack(const TrackHandle& track) = 0;

    // Rendering

    /// The view that covers the editor while clips render, and stays above its buttons; null for none.
    virtual void setRenderView(const std::shared_ptr<UI::View>& view) = 0;
    virtual void finishRender() = 0;

    // The attributes panel

    /// `anchor` is in the editor's view. The panel opens after the current event, inside a transaction of its own.
    virtual void showAttributesForSelectedClip(QPointF anchor) = 0;
    /// A panel may call this from one of its own methods.
    virtual void dismissAttributes() = 0;

    // The precision trimmer

    virtual void showPrecisionTrimmerForCurrentLocation() = 0;
    virtual void hidePrecisionTrimmer() = 0;
    virtual void preparePrecisionTrimmerForScrub() = 0;
    virtual void completePrecisionTrimmerScrub() = 0;
    virtual void trimOneFrameBack() = 0;
    virtual void trimOneFrameForward() = 0;
    virtual void trimTenFrameBack() = 0;
    virtual void trimTenFramesForward() = 0;

    // Passed on to the storyline

    virtual void searchlightUpdateAndDisplay(bool show) = 0;
    virtual void enableFrame(bool enable) = 0;
    virtual void updatePlayheadPosition() = 0;
    virtual void makeStoryboardClipVisible(long index) = 0;
    virtual void insertClipAtPlayhead(const ClipHandle& clip) = 0;
    virtual void trimTransition(const ClipHandle& clip) = 0;
    virtual void trimStoryboardClip(const ClipHandle& clip, int64_t amount) = 0;
    virtual void handleReplaceAtCurrentTime(const ClipHandle& clip, const QRectF& rect, UI::View& view) = 0;
    virtual void setIsLeftTrimBracket(bool left, bool right) = 0;
    virtual void showTrimBrackets() = 0;
    virtual void hideTrimBrackets() = 0;

    // Passed on to the preview

    virtual void pausePlayback() = 0;
    virtual void resumePlayback() = 0;
    virtual void switchToSourcePlayer(const AssetHandle& asset) = 0;
    virtual void switchToTimelinePlayer() = 0;
    virtual void switchToTrimPlayer(const MediaHandle& media, TimelineModel::Time seekTo) = 0;
    virtual void seekDuringTrim(TimelineModel::Time time) = 0;
    virtual void showTransformOverlay(bool show) = 0;
    virtual void updateTransformOverlay() = 0;
    virtual void reattachPlayerController() = 0;
    virtual void dismissTextEditing(bool resign) = 0;
    virtual PlayerController* getCompPlayerController() = 0;
    /// Whether the preview's player is on the project, rather than on a library asset or a clip being trimmed.
    virtual bool isPreviewingTimeline() const = 0;

    /// To the storyline, then to the preview.
    virtual void dragClip(const ClipHandle& clip, UI::Gesture& gesture) = 0;

    /// Commits what is still open and lets go of the panes, which can still reach the editor meanwhile.
    virtual void prepareToRelease() = 0;
};
