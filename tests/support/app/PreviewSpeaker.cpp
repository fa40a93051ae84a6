#include "support/app/PreviewSpeaker.h"

#include "support/Waiting.h"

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
    if (!_held->speaker)
        throw std::logic_error("The preview has no player yet");
    const std::vector<float> block = _held->speaker->Take();
    RunMainQueue();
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
