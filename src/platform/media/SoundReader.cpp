#include "platform/media/SoundReader.h"

#include "platform/media/decoding/SoundSource.h"

#include <algorithm>
#include <cmath>

namespace AV {

std::unique_ptr<SoundReader> SoundReader::Open(const std::string& url, TimeRange range, Error* error)
{
    auto source = SoundSource::Open(url, std::nullopt, error);
    if (!source)
        return nullptr;
    const int rate = source->Format().sampleRate;
    const MediaTime end = std::min(range.End(), Probe(url)->duration);
    return std::unique_ptr<SoundReader>(
        new SoundReader(std::move(source), range.start.Rescaled(rate).value, end.Rescaled(rate).value));
}

std::unique_ptr<SoundReader> SoundReader::Open(const std::string& url, Error* error)
{
    return Open(url, {{}, Probe(url)->duration}, error);
}

SoundReader::SoundReader(std::unique_ptr<SoundSource> source, int64_t position, int64_t end)
    : _source(std::move(source))
    , _position(position)
    , _end(end)
{
}

SoundReader::~SoundReader() = default;

SoundFormat SoundReader::Format() const
{
    return _source->Format();
}

bool SoundReader::HasStoppedEarly() const
{
    return _source->HasStoppedEarly();
}

std::span<const int16_t> SoundReader::Next()
{
    constexpr int64_t kFramesAtOnce = 8192;
    const int64_t count = std::min(_end - _position, kFramesAtOnce);
    if (count <= 0)
        return {};

    std::vector<float> decoded(size_t(count * Format().channels));
    _source->Read(_position, decoded);
    _position += count;
    _samples.resize(decoded.size());
    std::ranges::transform(decoded, _samples.begin(),
                           [](float sample) { return int16_t(std::clamp(sample * 32768, -32768.f, 32767.f)); });
    return _samples;
}

} // namespace AV
