#pragma once

#include "platform/ui/ImageView.h"

/// The frame around the segment that is playing. It is two views, so that one fades in while the other fades out.
class PlaybackHighlight {
public:
    explicit PlaybackHighlight(UI::View& strip);

    /// Of the framed clip; -1 for none.
    long playbackIndex() const { return _playbackIndex; }

    void moveTo(long index, const QRectF& segment, double fadeSeconds);
    void hide();

private:
    long _playbackIndex = -1;
    std::shared_ptr<UI::ImageView> _previous;
    std::shared_ptr<UI::ImageView> _current;
};
