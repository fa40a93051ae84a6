#pragma once

#include "app/globals/Handles.h"
#include "app/thumbnails/PiconWaveformResult.h"
#include "base/MediaTime.h"
#include "platform/ui/View.h"

/// Draws the sound of a stretch of a clip's source over its own width, once the thumbnail service has scanned it.
/// A bar can be many panes wide, so only the chunks that are exposed get drawn.
class WaveformView : public UI::View {
public:
    WaveformView(const QRectF& frame, ClipHandle clip, Base::MediaTime markIn, Base::MediaTime duration);

    void resizeWithFrame(const QRectF& frame, Base::MediaTime markIn, Base::MediaTime duration);

    /// The corner between the origin and this point stays empty.
    void setClippingPoint(QPointF point) { _clippingPoint = point; }

    /// In points; 0 while there is nothing to draw.
    double calculateWaveformChunkLength() const;

protected:
    void updateContent() override;
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    double pointsPerSample() const;
    int64_t samplesPerStep() const;
    void drawChunk(QPainter& painter, double fromX, double toX) const;

    ClipHandle _clip;
    Base::MediaTime _markIn;
    Base::MediaTime _duration;
    QPointF _clippingPoint;
    std::shared_ptr<const PiconWaveformResult> _waveform;
    QColor _color;
};
