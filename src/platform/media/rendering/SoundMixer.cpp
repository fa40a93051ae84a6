#include "platform/media/rendering/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace AV {
namespace {

constexpr int kChannels = SoundMixer::kFormat.channels;
constexpr double kSampleDuration = 1.0 / SoundMixer::kFormat.sampleRate;
/// Sound any faster than this is left out rather than decoded.
constexpr double kMaxSpeed = 64;

int64_t FramesIn(std::span<const float> samples)
{
    return int64_t(samples.size()) / kChannels;
}

} // namespace

SoundMixer::SoundMixer(const Composition& composition)
    : _composition(composition)
{
}

void SoundMixer::Mix(int64_t position, std::span<float> samples)
{
    std::ranges::fill(samples, 0.f);
    for (Voice& voice : _voices)
        voice.isInUse = false;
    for (const CompositionTrack& track : _composition.tracks) {
        if (track.kind == TrackKind::Audio)
            MixTrack(track, position, samples);
    }
    _voices.remove_if([](const Voice& voice) { return !voice.isInUse; });
    Limit(samples);
}

void SoundMixer::MixTrack(const CompositionTrack& track, int64_t position, std::span<float> samples)
{
    const auto endOf = [](const Segment& segment) { return PositionOf(segment.target.End()); };
    const int64_t end = position + FramesIn(samples);
    for (auto segment = std::ranges::upper_bound(track.segments, position, {}, endOf); segment != track.segments.end();
         ++segment) {
        const int64_t start = PositionOf(segment->target.start);
        if (start >= end)
            break;
        const int64_t from = std::max(position, start), count = std::min(end, endOf(*segment)) - from;
        if (segment->IsEmpty() || count <= 0)
            continue;

        std::vector<float> sound(size_t(count * kChannels)), volume(sound.size() / kChannels);
        ReadSegment(*segment, from - start, sound);
        track.volume.Sample(double(from) / kFormat.sampleRate, kSampleDuration, volume);
        const std::span<float> mix = samples.subspan(size_t((from - position) * kChannels));
        for (size_t index = 0; index < sound.size(); ++index)
            mix[index] += sound[index] * volume[index / kChannels];
    }
}

void SoundMixer::ReadSegment(const Segment& segment, int64_t offset, std::span<float> samples)
{
    const int64_t sourceStart = PositionOf(segment.source.start);
    const double speed = segment.Speed();
    if (segment.source.duration == segment.target.duration) {
        ReadFile(segment.url, sourceStart + offset, samples);
        return;
    }
    if (speed <= 0 || speed > kMaxSpeed)
        return;

    // Stretched sound changes its pitch, like a tape.
    const auto first = int64_t(double(offset) * speed);
    const auto last = int64_t(double(offset + FramesIn(samples) - 1) * speed) + 1;
    std::vector<float> source(size_t((last - first + 1) * kChannels));
    ReadFile(segment.url, sourceStart + first, source);
    for (size_t index = 0; index < samples.size(); ++index) {
        const double at = double(offset + int64_t(index / kChannels)) * speed;
        const size_t before = size_t(int64_t(at) - first) * kChannels + index % kChannels;
        samples[index] = std::lerp(source[before], source[before + kChannels], float(at - std::floor(at)));
    }
}

void SoundMixer::ReadFile(const std::string& url, int64_t position, std::span<float> samples)
{
    auto voice = std::ranges::find_if(_voices, [&](const Voice& each) {
        return std::abs(each.position - position) <= SoundSource::kOverlap + kMaxSpeed && each.url == url;
    });
    if (voice == _voices.end()) {
        Error error;
        voice = _voices.insert(voice, {url, SoundSource::Open(url, kFormat, &error)});
        if (const auto info = Probe(url);
            !voice->source && !_error && (!info->readable || info->Track(TrackKind::Audio)))
            _error = error;
    }
    voice->position = position + FramesIn(samples);
    voice->isInUse = true;
    if (voice->source)
        voice->source->Read(position, samples);
}

// The gain drops at once to what a peak needs and recovers slowly, which keeps the shape of the waves.
void SoundMixer::Limit(std::span<float> samples)
{
    constexpr float kRecoveryPerSample = float(kSampleDuration / 0.5);
    for (size_t index = 0; index < samples.size(); index += kChannels) {
        const float peak = std::max({std::abs(samples[index]), std::abs(samples[index + 1]), 1.f});
        _limiterGain = std::min(_limiterGain + kRecoveryPerSample, 1 / peak);
        samples[index] *= _limiterGain;
        samples[index + 1] *= _limiterGain;
    }
}

} // namespace AV
