#include "platform/ui/ProgressView.h"

namespace UI {

ProgressView::ProgressView(const QRectF& frame)
    : View(frame)
{
    setInteractive(false);
}

void ProgressView::setProgress(double progress)
{
    _progress = progress > 0 ? std::min(progress, 1.0) : 0;
    setNeedsDisplay();
}

void ProgressView::setTrackImages(const Image& progress, const Image& track)
{
    _track = {progress, track};
    setNeedsDisplay();
}

void ProgressView::draw(QPainter& painter, const QRectF&)
{
    _track.draw(painter, bounds(), _progress * width());
}

} // namespace UI
