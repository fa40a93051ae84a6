#pragma once

#include "app/globals/Handles.h"
#include "base/MediaTime.h"
#include "model/timeline/ITrack.h"
#include "platform/ui/ViewController.h"

class ClipView;

/// One row of the timeline: a bar for each clip of a track that lies in the stretch being laid out.
class TrackViewController : public UI::ViewController {
public:
    /// `index` counts the tracks of that type.
    TrackViewController(TimelineModel::TrackType trackType, long index);

    /// Of the open project; empty when that has no such track.
    TrackHandle getTrack() const;

    /// `from` and `to` are in points of the row. With `fromUpdate`, a change to another track leaves the bars alone.
    void calculateLayout(double ticksPerPixel, double from, double to, bool fromUpdate);
    /// Known for clips without a bar too; empty for an index out of range.
    QRectF getClipRect(long index) const;
    /// Gives the bars that there are the row's height, where they stand and as wide as they are.
    void resizeClipHeightsToTrack();
    /// Stretches the bars that there are, during a pinch.
    void resizeClipsWithScale(double scale);
    void redrawClips(const std::function<bool(const ClipHandle&)>& matches);

    /// Inside the caller's transaction.
    void insertClip(const ClipHandle& clip, TimelineModel::Time time);

    // Showing a trim that is under way. The next layout puts everything back.

    /// Remembers the bars as they are, for `resizeAndShiftFromIndex` to start from each time.
    void saveClipState();
    /// Moves one edge by `distance` points or `seconds`, both negative for earlier. On the primary track the bars
    /// beyond that edge move with it.
    void resizeAndShiftFromIndex(long index, TimelineModel::TrimPosition position, double distance, double seconds);
    /// Takes the bars of a clip and its two neighbours from the model again.
    void TrimUpdateClipsWithIndex(long index, double ticksPerPixel);

protected:
    void loadView() override;

private:
    struct Bar {
        std::shared_ptr<ClipView> view;
        QRectF savedFrame = {};
        Base::MediaTime savedMarkIn = {};
        Base::MediaTime savedDuration = {};
    };

    bool isAffectedByUpdate() const;
    QRectF rectOf(const ClipHandle& clip, double ticksPerPixel);
    void addBar(const ClipHandle& clip, long index, double ticksPerPixel);
    void resizeBar(const Bar& bar, TimelineModel::TrimPosition position, double distance, double seconds);

    const TimelineModel::TrackType _trackType;
    const long _trackIndex;
    std::vector<QRectF> _clipRects; ///< One for every clip.
    std::vector<Bar> _bars;
    double _from = 0;
    double _to = 0;
};
