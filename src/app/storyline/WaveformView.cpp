#include "app/storyline/WaveformView.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/ClipRendering.h"
#include "app/storyline/Clips.h"
#include "app/thumbnails/PiconWaveformManager.h"

#include <QPainter>

namespace {

constexpr int kStepsPerChunk = 40;
constexpr double kThinnestReach = 0.25;
constexpr double kFullScale = 256;
constexpr QColor kSongColor{54, 66, 32};
constexpr QColor kVideoColor{88, 138, 152};

} // namespace

WaveformView::WaveformView(const QRectF& frame, ClipHandle clip, Base::MediaTime markIn, Base::MediaTime duration)
    : View(frame)
    , _clip(std::move(clip))
    , _markIn(markIn)
    , _duration(duration)
{
    setInteractive(false);
}

void WaveformView::resizeWithFrame(const QRectF& frame, Base::MediaTime markIn, Base::MediaTime duration)
{
    setFrame(frame);
    _markIn = markIn;
    _duration = duration;
}

double WaveformView::pointsPerSample() const
{
    return width() / (_duration.Seconds() * _waveform->sampleRate);
}

int64_t WaveformView::samplesPerStep() const
{
    return std::max<int64_t>(1, static_cast<int64_t>(1 / pointsPerSample()));
}

double WaveformView::calculateWaveformChunkLength() const
{
    if (!_waveform || _waveform->sampleRate <= 0 || width() <= 0 || _duration.value <= 0)
        return 0;
    return kStepsPerChunk * double(samplesPerStep()) * pointsPerSample();
}

void WaveformView::updateContent()
{
    if (!_waveform)
        _waveform = globals().piconWaveformManager()->GetPiconWaveform(generateWaveformKey(_clip));

    const QColor color = isAudio(_clip) ? kSongColor : kVideoColor;
    _color = _clip == globals().getSelectedClip() ? brightened(color) : color;
}

void WaveformView::draw(QPainter& painter, const QRectF& dirty)
{
    const double chunkLength = calculateWaveformChunkLength();
    if (chunkLength <= 0)
        return;

    if (dirty.left() < _clippingPoint.x()) {
        const QRegion corner(QRectF(QPointF(), _clippingPoint).toAlignedRect());
        painter.setClipRegion(QRegion(dirty.toAlignedRect()) - corner, Qt::IntersectClip);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);

    // Chunks start at the same places whatever is exposed, so that a part repainted matches the rest.
    for (double x = std::floor(dirty.left() / chunkLength) * chunkLength; x < dirty.right(); x += chunkLength)
        drawChunk(painter, x, x + chunkLength);
}

/// It overlaps its neighbours by a step or two, which hides the seams.
void WaveformView::drawChunk(QPainter& painter, double fromX, double toX) const
{
    const double spacing = pointsPerSample();
    const int64_t step = samplesPerStep();
    const double firstShown = _markIn.Seconds() * _waveform->sampleRate;
    const auto stepAt = [&](double x) { return static_cast<int64_t>(firstShown + x / spacing) / step * step; };
    const int64_t first = std::max<int64_t>(0, stepAt(fromX));
    const int64_t last = std::min(stepAt(toX) + 2 * step, static_cast<int64_t>(_waveform->sampleCount) - 1);
    if (last < first)
        return;

    const double middle = height() / 2;
    const auto reach = [&](uint8_t peak) { return std::max(kThinnestReach, peak / kFullScale * (middle - 2)); };
    const qsizetype count = (last - first) / step + 1;
    QPolygonF outline(2 * count);
    for (qsizetype i = 0; i < count; ++i) {
        const auto sample = static_cast<size_t>(first + i * step);
        const double x = (double(sample) - firstShown) * spacing;
        outline[i] = {x, middle - reach(_waveform->height(sample))};
        outline[2 * count - 1 - i] = {x, middle + reach(_waveform->depth(sample))};
    }
    painter.drawPolygon(outline);
}
