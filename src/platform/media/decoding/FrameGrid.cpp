#include "platform/media/decoding/FrameGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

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
    bool isOneSize = true;
    for (int count = 0; !grid._isStated && count < kFramesLearnedAtFirst; ++count) {
        const FramePtr frame = decoder.Next();
        if (!frame)
            break;
        grid.Learn(*frame, decoder.TimeOf(*frame) - origin);
        isOneSize = isOneSize && frame->nb_samples == grid._unit;
    }
    // Frames of one size follow each other by it, so the read from the first frame can be told from the tables.
    const std::vector<int64_t> timestamps = decoder.ListedTimestamps();
    if (isOneSize && grid._unit > 0 && !timestamps.empty() && timestamps.front() == first->pts)
        grid.Follow(timestamps, origin);
    return grid;
}

// The read from the first frame as the sound source makes it, with every frame after the first one unit long.
void FrameGrid::Follow(const std::vector<int64_t>& timestamps, double origin)
{
    const double unit = double(_unit) / _sampleRate;
    double expected = _start;
    double shift = 0;
    for (const int64_t timestamp : std::span(timestamps).subspan(1)) {
        const double time = double(timestamp) * _rounding - origin;
        const double placed = std::abs(time - expected) > kMaxDrift ? time : expected;
        constexpr double kArithmetic = 1e-9;
        if (std::abs(placed - time - shift) > kArithmetic) {
            shift = placed - time;
            _shifts.emplace_back(timestamp, shift);
        }
        expected = placed + unit;
    }
}

double FrameGrid::Place(const AVFrame& frame, double time) const
{
    if (!_shifts.empty()) {
        if (frame.sample_rate != _sampleRate || frame.nb_samples != _unit)
            return time;
        const auto after = std::ranges::upper_bound(_shifts, frame.pts, {}, &std::pair<int64_t, double>::first);
        return after == _shifts.begin() ? time : time + std::prev(after)->second;
    }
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
