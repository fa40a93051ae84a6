#pragma once

#include "app/globals/IStorylinePane.h"

class PrecisionTrimBracket;
class StoryboardController;
class StorylineSearchlightView;
class TimelineController;
class TrackBgdView;

/// The lower half of the editor: the storyboard above the timeline, and what belongs to neither of them, which is
/// their grounds, the playhead and the searchlight between them.
class StorylineController : public IStorylinePane {
public:
    StorylineController();

    TimelineController& getTimelineController() const { return *_timelineController; }
    int getMinHeight(UI::Orientation orientation) const;
    /// The timeline's bar for a clip of the primary track, from the timeline's visible left edge.
    QRectF getClipRect(long index) const;

    void calculateLayout(UI::Orientation orientation) override;
    void dragClip(const ClipHandle& clip, UI::Gesture& gesture) override;

    void searchlightUpdateAndDisplay(bool show) override;
    void enableFrame(bool enable) override { _highlightFrameEnabled = enable; }
    void updatePlayheadPosition() override;
    void makeStoryboardClipVisible(long index) override;

    void insertClipAtPlayhead(const ClipHandle& clip) override;
    void trimTransition(const ClipHandle&) override {}
    /// The timeline keeps its own scale, so a ratio from outside changes nothing.
    void updateLayoutWithTimelineRatio(double) {}
    void trimStoryboardClip(const ClipHandle& clip, int64_t amount) override;
    void handleReplaceAtCurrentTime(const ClipHandle& clip, const QRectF& rect, UI::View& view) override;

    void enablePricisionTrimmer(bool enable) override;
    void showPrecisionTrimBracket(bool show) override;
    void setIsLeftTrimBracket(bool left, bool right) override;

protected:
    void loadView() override;

private:
    void observeUpdateTimeline();
    void observeSelectedClip() { searchlightUpdateAndDisplay(true); }
    void observeCombined();
    void handleSingleTap();
    void handleDoubleTap();

    void lightDropTargets(const ClipHandle& clip, const UI::Gesture& gesture);
    void resetPlayhead(const UI::Gesture& gesture);

    const std::shared_ptr<StoryboardController> _storyboardController;
    const std::shared_ptr<TimelineController> _timelineController;
    std::shared_ptr<TrackBgdView> _storyboardBackground;
    std::vector<std::shared_ptr<TrackBgdView>> _trackBackgrounds; ///< One for each row of the timeline.
    std::shared_ptr<StorylineSearchlightView> _searchlight;
    std::shared_ptr<UI::View> _playHead;
    bool _highlightFrameEnabled = false;

    // These follow the editor's state, but have no place on screen.
    std::shared_ptr<UI::View> _playbackProgress;
    const std::shared_ptr<PrecisionTrimBracket> _precisionTrimBracket;
    const std::shared_ptr<UI::View> _precisionTrimOutClipHighlight;
    const std::shared_ptr<UI::View> _precisionTrimInClipHighlight;
};
