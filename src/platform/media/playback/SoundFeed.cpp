#include "platform/media/playback/SoundFeed.h"

#include "platform/media/rendering/SoundMixer.h"

#include <algorithm>

namespace AV {
namespace {

constexpr size_t kChannels = SoundMixer::kFormat.channels;
constexpr size_t kSamplesPerSecond = SoundMixer::kFormat.sampleRate * kChannels;
constexpr size_t kBlockSize = 2048 * kChannels;
/// Enough to hide the opening of a file at a cut.
constexpr size_t kSamplesAhead = kSamplesPerSecond / 2;
constexpr size_t kSamplesToStart = kSamplesPerSecond / 5;

} // namespace

SoundFeed::SoundFeed(std::unique_ptr<Speaker> speaker, std::function<void()> onTick)
    : _speaker(std::move(speaker))
    , _onTick(std::move(onTick))
    , _thread([this](std::stop_token stop) { Run(stop); })
{
}

void SoundFeed::MoveTo(std::shared_ptr<PlayerItem> item, MediaTime time)
{
    const std::lock_guard lock(_mutex);
    _item = std::move(item);
    ++_generation;
    _isRunning = _isFlowing = false;
    _mixed.clear();
    _mixedStart = _heard = SoundMixer::PositionOf(time);
    _changed.notify_all();
}

void SoundFeed::SetRunning(bool isRunning)
{
    const std::lock_guard lock(_mutex);
    _isRunning = isRunning && _item;
    _changed.notify_all();
}

MediaTime SoundFeed::Time() const
{
    const std::lock_guard lock(_mutex);
    return {_heard, SoundMixer::kFormat.sampleRate};
}

int64_t SoundFeed::Underruns() const
{
    const std::lock_guard lock(_mutex);
    return _underruns;
}

bool SoundFeed::WantsMore() const
{
    return _isRunning && _mixed.size() < kSamplesAhead;
}

void SoundFeed::Run(const std::stop_token& stop)
{
    std::shared_ptr<PlayerItem> item;
    std::optional<SoundMixer> mixer;
    std::vector<float> block(kBlockSize);
    bool isSpeakerOn = false;

    std::unique_lock lock(_mutex);
    const auto hasWork = [&] { return WantsMore() || _isRunning != isSpeakerOn || _item != item; };
    while (_changed.wait(lock, stop, hasWork) && !stop.stop_requested()) {
        const std::shared_ptr<PlayerItem> wantedItem = _item;
        const bool isRunning = _isRunning, mixes = WantsMore();
        const uint64_t generation = _generation;
        const int64_t position = _mixedStart + int64_t(_mixed.size() / kChannels);
        lock.unlock();

        if (wantedItem != item) {
            mixer.reset();
            if ((item = wantedItem))
                mixer.emplace(item->GetComposition());
        }
        if (mixes)
            mixer->Mix(position, block);
        if (std::exchange(isSpeakerOn, isRunning) != isRunning)
            isRunning ? _speaker->Start([this](std::span<float> samples) { Pull(samples); }) : _speaker->Stop();

        lock.lock();
        if (mixes && generation == _generation)
            _mixed.insert(_mixed.end(), block.begin(), block.end());
    }
    lock.unlock();
    if (isSpeakerOn)
        _speaker->Stop();
}

void SoundFeed::Pull(std::span<float> samples)
{
    std::ranges::fill(samples, 0.f);
    {
        const std::lock_guard lock(_mutex);
        if (!_isRunning || (!_isFlowing && _mixed.size() < kSamplesToStart))
            return;
        const size_t count = std::min(samples.size(), _mixed.size());
        _isFlowing = count == samples.size();
        _underruns += !_isFlowing;

        // What is handed over now is heard after what was handed over last.
        _heard = _mixedStart;
        std::copy_n(_mixed.begin(), count, samples.begin());
        _mixed.erase(_mixed.begin(), _mixed.begin() + ptrdiff_t(count));
        _mixedStart += int64_t(count / kChannels);
        _changed.notify_all();
    }
    _onTick();
}

} // namespace AV
