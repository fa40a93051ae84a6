#include "platform/media/decoding/SoundSource.h"

#include "platform/media/Errors.h"
#include "platform/media/Resolver.h"

#include <algorithm>
#include <cmath>

namespace AV {
namespace {

/// Seconds that a decoder runs before its sound is used, so that it has settled.
constexpr double kPreroll = 0.25;
/// Seconds by which a track's sound may fall short of the length that the file gives it: encoders pad and trim.
constexpr double kShortfall = 0.25;

} // namespace

std::unique_ptr<SoundSource> SoundSource::Open(const std::string& url, std::optional<SoundFormat> format, Error* error)
{
    const auto info = Probe(url);
    const std::string path = ResolvePath(url);
    const TrackInfo* track = info->Track(TrackKind::Audio);
    if (auto decoder = track ? StreamDecoder::Open(path, track->id - 1, 1) : nullptr)
        return std::unique_ptr<SoundSource>(
            new SoundSource(std::move(decoder), info->origin, format.value_or(track->sound)));
    Errors::Report(error, !info->readable ? info->error : track ? Errors::Unreadable(path) : Errors::NoSound(path));
    return nullptr;
}

SoundSource::SoundSource(std::unique_ptr<StreamDecoder> decoder, double origin, SoundFormat format)
    : _decoder(std::move(decoder))
    , _origin(origin)
    , _format(format)
    , _grid(FrameGrid::Of(*_decoder, origin))
    , _resampler(format)
{
}

void SoundSource::Read(int64_t position, std::span<float> samples)
{
    if (!_readUpTo || position < *_readUpTo - kOverlap || position > *_readUpTo + _format.sampleRate)
        Seek(position);
    const int64_t end = position + int64_t(samples.size()) / _format.channels;
    _readUpTo = end;

    std::ranges::fill(samples, 0.f);
    do {
        const int64_t from = std::max({position, _bufferStart, _soundStart});
        const int64_t to = std::min(end, BufferEnd());
        if (from < to)
            std::copy_n(_buffer.begin() + (from - _bufferStart) * _format.channels, (to - from) * _format.channels,
                        samples.begin() + (from - position) * _format.channels);
    } while ((!_isAligned || BufferEnd() < end) && Refill());
}

void SoundSource::Seek(int64_t position)
{
    _firstAfterSeek = _decoder->Seek(_origin + double(position) / _format.sampleRate - kPreroll);
    _buffer.clear();
    _isAligned = _isAtEnd = false;
}

bool SoundSource::Refill()
{
    if (_isAtEnd)
        return false;
    const int64_t spent = std::max<int64_t>(BufferEnd() - _bufferStart - kOverlap, 0);
    _buffer.erase(_buffer.begin(), _buffer.begin() + spent * _format.channels);
    _bufferStart += spent;

    const FramePtr frame = _firstAfterSeek ? std::move(_firstAfterSeek) : _decoder->Next();
    _isAtEnd = !frame;
    if (_decoder->TakeDamage() && frame)
        _isAligned = false;
    if (frame && !Resampler::IsPlausible(*frame))
        return true;

    if (frame) {
        constexpr double kFarthest = 1e9;
        const double time = std::clamp(_decoder->TimeOf(*frame) - _origin, -kFarthest, kFarthest);
        const double expected = double(BufferEnd()) / _format.sampleRate + _resampler.Delay();
        if (_grid)
            _grid->Learn(*frame, time);
        if (!_isAligned || std::abs(time - expected) > FrameGrid::kMaxDrift) {
            _resampler.Reset();
            _buffer.clear();
            const double priming = _decoder->PrimingOf(*frame);
            const double start = _grid ? _grid->Place(*frame, time) : time;
            _bufferStart = std::llround((start - priming) * _format.sampleRate);
            if (priming > 0)
                _soundStart = std::llround(start * _format.sampleRate);
            _isAligned = true;
        }
    }
    _resampler.Convert(frame.get(), _buffer);
    const std::optional<int64_t> trackEnd = TrackEnd();
    if (!frame && _isAligned && trackEnd && BufferEnd() < *trackEnd - std::llround(kShortfall * _format.sampleRate))
        _hasStoppedEarly = true;
    return true;
}

std::optional<int64_t> SoundSource::TrackEnd() const
{
    const AVStream& stream = _decoder->Stream();
    if (stream.duration == AV_NOPTS_VALUE || stream.duration <= 0)
        return std::nullopt;
    const int64_t start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    const double end = double(start + stream.duration) * av_q2d(stream.time_base) - _origin;
    return std::llround(end * _format.sampleRate);
}

} // namespace AV
