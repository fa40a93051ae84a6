#include "support/app/PreviewSpeaker.h"

#include "support/Waiting.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <stdexcept>

namespace Support {

std::function<void(PageFactory&)> PreviewSpeaker::rewire() const
{
    return [held = _held](PageFactory& factory) {
        factory.speaker = [held]() -> std::unique_ptr<AV::Speaker> {
            if (std::exchange(held->isMade, true))
                return AV::Speaker::CreateDefault();
            auto made = std::make_unique<HandSpeaker>();
            held->speaker = made.get();
            return made;
        };
    };
}

std::vector<float> PreviewSpeaker::take() const
{
    const std::vector<float> block = takeWithoutFollowing();
    RunMainQueue();
    return block;
}

bool PreviewSpeaker::stallUntilSound(double seconds) const
{
    // A millisecond, which holds most of a half wave of any tone below 500 Hz.
    constexpr size_t kEdge = 48;
    const auto isSound = [](std::span<const float> samples) {
        return std::ranges::any_of(samples, [](float sample) { return std::abs(sample) > 0.1f; });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<float> block = takeWithoutFollowing();
        const std::span<const float> samples(block);
        if (isSound(samples.first(kEdge)) && isSound(samples.last(kEdge))) {
            RunMainQueue();
            return true;
        }
    }
    return false;
}

std::vector<float> PreviewSpeaker::takeWithoutFollowing() const
{
    if (!_held->speaker)
        throw std::logic_error("The preview has no player yet");
    const std::vector<float> block = _held->speaker->Take();
    std::vector<float> left;
    for (size_t sample = 0; sample < block.size(); sample += 2)
        left.push_back(block[sample]);
    return left;
}

bool PreviewSpeaker::playUntil(Driver& driver, const std::function<bool()>& condition, double seconds) const
{
    return driver.waitUntil(
        [&] {
            take();
            return condition();
        },
        seconds);
}

} // namespace Support
