#include "support/media/HandSpeaker.h"

#include "platform/media/playback/SoundFeed.h"
#include "platform/media/rendering/SoundMixer.h"
#include "support/Waiting.h"

#include <stdexcept>

namespace Support {

void HandSpeaker::Start(Pull pull)
{
    const std::lock_guard lock(_mutex);
    _pull = std::move(pull);
}

void HandSpeaker::Stop()
{
    Start({});
}

std::vector<float> HandSpeaker::Take()
{
    const std::lock_guard lock(_mutex);
    std::vector<float> samples(2 * 1600);
    if (_pull)
        _pull(samples);
    return samples;
}

std::vector<float> ListenTo(std::shared_ptr<AV::PlayerItem> item, double seconds)
{
    auto ownedSpeaker = std::make_unique<HandSpeaker>();
    HandSpeaker& speaker = *ownedSpeaker;
    bool isHeard = false;
    AV::SoundFeed feed(std::move(ownedSpeaker), [&] { isHeard = true; });
    feed.MoveTo(std::move(item), {});
    feed.SetRunning(true);

    // A block that the mix could not fill ends in silence, and the next one starts where its sound ended.
    std::vector<float> heard(size_t(AV::SoundMixer::PositionOf(Base::MediaTime::FromSeconds(seconds, 48000))));
    for (size_t start = 0; start < heard.size();) {
        std::vector<float> block;
        const auto take = [&] {
            isHeard = false;
            block = speaker.Take();
            return isHeard;
        };
        if (!WaitUntil(take))
            throw std::runtime_error("the sound feed gives nothing");
        start = size_t(AV::SoundMixer::PositionOf(feed.Time()));
        for (size_t frame = 0; frame < block.size() / 2 && start + frame < heard.size(); ++frame)
            heard[start + frame] = block[2 * frame];
    }
    return heard;
}

} // namespace Support
