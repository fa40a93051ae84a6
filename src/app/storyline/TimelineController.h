#pragma once

#include "app/globals/ChangeHub.h"
#include "app/storyline/TimelineDrag.h"
#include "app/storyline/TimelineScale.h"
#include "app/storyline/TimelineTrimmer.h"
#include "app/storyline/TrackViewController.h"
#include "platform/ui/ScrollView.h"

class TimelineRulerView;

/// The whole project along a time axis, with a row for each track. It scrolls and zooms under a playhead that stands
/// in its middle. Row 0 is the primary track; the audio tracks follow.
class TimelineController : public UI::ViewController {
public:
    TimelineController();

    UI::ScrollView& pane() const { return *_pane; }
    TimelineScale scale() const;
    TimelineDrag& drag() { return _drag; }

    // Rows

    size_t getTrackCount() const { return _rows.size(); }
    static TimelineModel::TrackType getTrackType(size_t row);
    /// Null when there is no such row.
    TrackViewController* row(size_t row) const { return row < _rows.size() ? _rows[row].get() : nullptr; }
    TrackViewController* rowOf(const ClipHandle& clip) const;
    /// The last one also answers for the ruler's height below it.
    std::optional<size_t> audioRowAt(double y) const;
    QRectF getTrackRect(size_t row) const;
    /// Of a clip of the primary track, from the pane's visible left edge.
    QRectF getClipRect(long index) const;

    // Layout

    int getMinHeight(UI::Orientation orientation) const;
    void calculateLayout(UI::Orientation orientation);
    /// Puts rows and ruler back to what the project says.
    void layOutAgain();
    /// Shows rows and ruler that far from their place.
    void offsetViewsForTrim(double offset);

    // Scrolling and zooming

    /// One step of a drag's scrolling.
    void scrollLeft();
    void scrollRight();
    /// A second call goes back to the zoom from before.
    void zoomToShowAllClips();

    /// On the first audio track, inside the caller's transaction. `timeToEnd` moves the playhead behind the song.
    void insertMusicClip(const ClipHandle& clip, TimelineModel::Time time, bool timeToEnd);

    /// Of the clip that is selected and of the one that was.
    void redrawSelection();
    void enablePricisionTrimmer(bool enable);

    void viewDidDisappear() override { _trimmer.forgetTrim(); }

protected:
    void loadView() override;

private:
    static long getTrackCountForType(TimelineModel::TrackType type);
    double contentWidth() const;
    void placeRows();
    void layOutProject(bool fromUpdate);
    void resetDrawnArea() { _drawnFromPixel = _drawnToPixel = 0; }
    void calculateTimelineLayout(bool fromUpdate);
    void calculateRulerLayout(double from, double to);

    void calculateZoomLimits();
    void adjustZoomToLimits();
    void scrollViewDidZoom();

    void scrollViewWillBeginDragging();
    void scrollViewDidScroll();
    void scrollViewDidEndDragging(bool willDecelerate);
    void setIsDragging(bool dragging);
    void triggerCurrentTimeUpdate();
    double offsetForCurrentTime() const;
    void scrollToCurrentTime(bool animated);
    void animateClipTransition();

    void observeUpdateTimeline();
    void observeCurrentTime(Sender sender, bool mayAnimate);
    void observeSelectedClip();
    void observeCombined(Sender sender);
    void observePrecisionTimmerClips();

    const std::shared_ptr<UI::ScrollView> _pane;
    std::vector<std::shared_ptr<TrackViewController>> _rows;
    std::shared_ptr<TimelineRulerView> _ruler;
    /// The stretch of the content that has bars and a ruler.
    double _drawnFromPixel = 0;
    double _drawnToPixel = 0;

    double _lastZoomScale = 0;
    bool _isDragging = false; ///< The user scrolls, or the content still glides after that.
    long _previousIndex = 0;  ///< Of the clip that a song last hovered over.
    Base::Timer _clipTransitionTimer;

    TimelineDrag _drag;
    TimelineTrimmer _trimmer;
};
