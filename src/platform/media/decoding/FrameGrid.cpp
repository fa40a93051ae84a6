#include "platform/media/decoding/FrameGrid.h"

#include <cmath>
#include <numeric>

namespace AV {
namespace {

/// Of a codec that states no size of its frames, how many after the first are learned from before any seek.
constexpr int kFramesLearnedAtFirst = 3;

} // namespace

FrameGrid::FrameGrid(double start, int sampleRate, int statedFrameSize, double rounding)
    : _start(start)
    , _sampleRate(sampleRate)
    , _unit(statedFrameSize)
    , _isStated(statedFrameSize > 0)
    , _rounding(rounding)
{
}

std::optional<FrameGrid> FrameGrid::Of(StreamDecoder& decoder, double origin)
{
    // FFmpeg states the size of some codecs' frames with the stream, and of others only by the codec.
    AVCodecParameters* codec = decoder.Stream().codecpar;
    const int statedFrameSize = codec->frame_size > 0 ? codec->frame_size : av_get_audio_frame_duration2(codec, 0);
    const FramePtr first = decoder.Next();
    if (!first || first->sample_rate <= 0)
        return std::nullopt;
    const double start =
        decoder.TimeOf(*first) - origin + double(first->nb_samples) / first->sample_rate - decoder.PrimingOf(*first);
    FrameGrid grid(start, first->sample_rate, statedFrameSize, av_q2d(decoder.Stream().time_base));
    for (int count = 0; !grid._isStated && count < kFramesLearnedAtFirst; ++count) {
        const FramePtr frame = decoder.Next();
        if (!frame)
            break;
        grid.Learn(*frame, decoder.TimeOf(*frame) - origin);
    }
    return grid;
}

double FrameGrid::Place(const AVFrame& frame, double time) const
{
    const double unit = double(_unit) / _sampleRate;
    // On a grid finer than twice the rounding, more than one point could be meant.
    const bool isOnGrid = _unit > 0 && frame.sample_rate == _sampleRate && frame.nb_samples % _unit == 0;
    if (!isOnGrid || unit <= 2 * _rounding)
        return time;
    const double placed = _start + std::round((time - _start) / unit) * unit;
    // A muxer that takes its timestamps from another container's, rounded there already, may be a whole tick off;
    // the sums of doubles add an error of their own.
    constexpr double kArithmetic = 1e-9;
    return std::abs(placed - time) <= _rounding + kArithmetic ? placed : time;
}

void FrameGrid::Learn(const AVFrame& frame, double time)
{
    // The first frame, which ends where the grid starts, may have been cut short.
    const bool isFirst = time + _rounding < _start;
    if (!_isStated && !isFirst && frame.sample_rate == _sampleRate && frame.nb_samples > 0)
        _unit = std::gcd(_unit, frame.nb_samples);
}

} // namespace AV
