#pragma once

#include "app/globals/ClipDrag.h"
#include "app/thumbnails/PiconWaveformManager.h"
#include "base/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

class WaveformView;

namespace UI {
class LongPressGesture;
class TapGesture;
} // namespace UI

enum ClipRepresentation : int {
    crFloating = 0,
    crSegment = 1,
    crBar = 2,
    crNoDrop = 3, ///< Floating, where letting go would not place the clip.
};

/// One clip in the storyline: a segment of the storyboard, a bar of the timeline or the tile under a dragging finger.
/// A timeline holds hundreds, so it paints its parts itself and decodes its picture only when it is first seen.
class ClipView : public UI::View {
public:
    /// A tile.
    ClipView(ClipHandle clip, ClipRepresentation representation, ClipDragSource dragSource, long index,
             const QRectF& frame);
    /// A bar that shows the ticks from `markIn` to `markOut`, counted from the clip's start.
    ClipView(const QRectF& frame, const ClipHandle& clip, int64_t markIn, int64_t markOut);

    /// The tile for a drag that starts outside the storyline.
    static std::shared_ptr<UI::View> makeDragTile(const ClipHandle& clip, const QRectF& frame);
    /// The view under the finger; null outside a drag.
    static ClipView* floating();

    const ClipHandle& getClip() const { return _clip; }
    void setClip(ClipHandle clip);
    ClipRepresentation representation() const { return _representation; }
    void setRepresentation(ClipRepresentation representation);
    ClipDragSource dragSource() const { return _dragSource; }
    long index() const { return _clipIndex; }
    void setIndex(long index) { _clipIndex = index; }

    /// The stretch of the source that a bar shows.
    Base::MediaTime markIn() const { return _markIn; }
    Base::MediaTime duration() const { return _duration; }
    void resizeWithFrame(const QRectF& frame, Base::MediaTime markIn, Base::MediaTime duration);

    /// Ticks by which a trim that is under way has moved an edge outwards.
    void setTrimAmount(int64_t amount);

    /// A tile's duration, or the name on a song's bar.
    QString displayedText() const override;
    void removeFromSuperview() override;

protected:
    void updateContent() override;
    void draw(QPainter& painter, const QRectF& dirty) override;
    void drawOverlay(QPainter& painter) override;

private:
    using JobID = PiconWaveformManager::JobID;

    bool isBar() const { return _representation == crBar; }
    bool isHighlighted() const;
    QRectF getWaveformFrame() const { return bounds().adjusted(1, 0, -1, 0); }

    void requestPicon();
    void requestWaveform();
    void updateBackground();
    void updatePicon();
    void updateWaveform();
    const UI::Image& thumbnail();
    QRectF thumbnailFrame();
    QRectF songNameFrame();
    void drawTileMarks(QPainter& painter) const;

    void handleSingleTap();
    void handleDoubleTap(UI::TapGesture& tap);
    void handleLongPress(UI::LongPressGesture& press);
    void select(bool shouldMoveStory);
    void showInStoryboard() const;

    ClipHandle _clip;
    ClipRepresentation _representation;
    ClipDragSource _dragSource;
    long _clipIndex;
    Base::MediaTime _markIn;
    Base::MediaTime _duration;
    int64_t _trimAmount = 0;
    bool _isDragging = false;

    bool _highlighted = false;
    UI::Image _background;
    std::shared_ptr<const PiconWaveformResult> _picon;
    std::optional<UI::Image> _thumbnail; ///< Empty until it is needed.
    std::shared_ptr<WaveformView> _waveformView;

    JobID _piconRenderJobId = PiconWaveformManager::noJob;
    JobID _waveformRenderJobId = PiconWaveformManager::noJob;
    Base::Timer _piconRetry;
    Base::Lifetime _lifetime;
};
