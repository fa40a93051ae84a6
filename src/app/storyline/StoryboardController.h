#pragma once

#include "app/globals/ChangeHub.h"
#include "app/storyline/ClipReplacer.h"
#include "app/storyline/PlaybackHighlight.h"
#include "app/storyline/StoryboardDrag.h"
#include "app/storyline/StoryboardLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <deque>

class ClipView;

/// The strip that shows the primary track as a row of tiles. Only the tiles near the visible area exist as views.
class StoryboardController : public UI::ViewController {
public:
    StoryboardController();

    UI::ScrollView& strip() const { return *_strip; }
    const StoryboardLayout& layout() const { return _layout; }
    StoryboardDrag& drag() { return _drag; }
    ClipReplacer& replacer() { return _replacer; }

    // Layout

    static int getMinHeight(UI::Orientation orientation);
    void calculateLayout(UI::Orientation orientation);
    /// After any change of the track. Brings the clip at the current time into view.
    void doCalculateLayout();
    /// From the strip's visible left edge; empty for an index out of range.
    QRectF getClipRect(long index) const;
    long numberOfClips() const;

    // Scrolling

    /// Brings the clip's left edge to the middle: gliding there, but on a device of one processor.
    void makeClipVisible(long index);
    void makeClipVisible(long index, bool animated);
    void scrollBy(double distance);
    /// One step of a drag's scrolling.
    void scrollLeft();
    void scrollRight();

    // Edits

    /// Inside the caller's transaction; an empty `before` appends. `timeToEnd` moves the playhead behind the clip.
    void insertClip(const ClipHandle& clip, const ClipHandle& before, bool timeToEnd);
    /// Takes the clip off the track, and no more: the caller lays out again and tells the others.
    void deleteClip(const ClipHandle& clip);
    /// Opens a gap before the clip at `index`, by moving all tiles half the distance away from it.
    void shiftFromIndex(long index, double shiftDistance, bool animated);
    void cancelShift();
    void trimStoryboardClip(const ClipHandle& clip, int64_t amount);

    /// Of the clip that is selected and of the one that was.
    void redrawSelection();
    void enablePricisionTrimmer(bool enable);

    void viewDidDisappear() override { _replacer.forgetChoice(); }

protected:
    void loadView() override;

private:
    bool isInCreationBand(long index) const;
    std::shared_ptr<ClipView> clipForIndex(long index);
    void addVisibleViews();
    void retireViewsBehind(bool movesTowardsStart);
    void addViewsAhead(bool movesTowardsStart);
    void moveSegment(ClipView& segment, double shift) const;

    void scrollViewWillBeginDragging();
    void scrollViewDidScroll();

    void observeUpdateTimeline(Sender sender);
    void observeSelectedClip();
    void observeCurrentTime();
    void observeCombined(Sender sender);
    void observePrecisionTimmerClips() { enablePricisionTrimmer(true); }
    void makeClipVisibleWhilePlaying(long index);

    const std::shared_ptr<UI::ScrollView> _strip;
    StoryboardLayout _layout;
    std::deque<std::shared_ptr<ClipView>> _visibleSegments; ///< Consecutive clips, in order.
    std::shared_ptr<ClipView> _spareSegment;
    double _currOffset = 0;

    PlaybackHighlight _playbackHighlight;
    StoryboardDrag _drag;
    ClipReplacer _replacer;
};
