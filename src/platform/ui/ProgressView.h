#pragma once

#include "platform/ui/TrackImages.h"
#include "platform/ui/View.h"

namespace UI {

/// A bar that fills from the left.
class ProgressView : public View {
public:
    explicit ProgressView(const QRectF& frame = {});

    /// From 0 to 1.
    double progress() const { return _progress; }
    void setProgress(double progress);
    void setTrackImages(const Image& progress, const Image& track);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    double _progress = 0;
    TrackImages _track;
};

} // namespace UI
