#include "render/PlayerInputs.h"

#include "base/Log.h"
#include "model/timeline/IClip.h"
#include "model/timeline/Ticks.h"
#include "render/FrameLoaders.h"

#include <utility>

namespace RenderModel {

using namespace TimelineModel;

PlayerInputs::PlayerInputs(std::shared_ptr<TitleStage> stage, ISourceProvider& sources, std::function<void()> arrived)
    : _stage(std::move(stage))
    , _sources(sources)
    , _arrived(std::move(arrived))
{
}

void PlayerInputs::Rebuild(const IClip& clip)
{
    const std::lock_guard lock(_mutex);
    auto previous = std::exchange(_inputs, {});
    for (long index = 1; const auto media = clip.GetMedia(index); ++index) {
        const std::string sourceRefID = media->GetSourceRefID();
        PInputData& input = _inputs[sourceRefID] = {media, media->GetAsset(), media->GetFitMode()};

        // Typing rebuilds the scene at every key, which must not cost the decoding of its pictures.
        const auto old = previous.find(sourceRefID);
        if (old != previous.end() && old->second.media == media && old->second.asset == input.asset
            && old->second.fitMode == input.fitMode)
            input = std::move(previous.extract(old).mapped());
    }

    for (const auto& [sourceRefID, input] : previous)
        _sources.CancelAllRequestsForMedia(input.media, ppHigh);
    for (auto& [sourceRefID, input] : _inputs) {
        if (input.IsStill() && !input.buffer)
            Request(input, Ticks(0));
    }
}

std::optional<TitleStage::Inputs> PlayerInputs::PicturesAt(Time time, bool isPlaying)
{
    const std::lock_guard lock(_mutex);
    TitleStage::Inputs pictures;
    for (auto& [sourceRefID, input] : _inputs) {
        const bool isSettled = input.waiting || input.IsStill() || (isPlaying && input.buffer);
        const Time needed = WithinSource(*input.media, time.value + input.media->GetStartTime().value);
        if (!isSettled && !(input.buffer && input.requestedTime == needed)) {
            PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Submitting video request");
            _sources.CancelAllRequestsForMedia(input.media, ppHigh);
            Request(input, needed);
        }
        if (input.buffer)
            pictures[sourceRefID] = input.buffer;
    }

    _isFrameWaiting = IsAnyInputWaiting();
    return _isFrameWaiting ? std::nullopt : std::optional(std::move(pictures));
}

void PlayerInputs::WaitForRequests()
{
    using namespace std::chrono_literals;
    std::unique_lock lock(_mutex);
    if (!IsAnyInputWaiting())
        return;

    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Waiting for player to finish on shutdown");
    if (!_delivered.wait_for(lock, 10s, [this] { return !IsAnyInputWaiting(); }))
        PI_LOG(AREA_RMPLAYER, LOG_ERROR, "ERROR: Player could not shutdown properly - waiting for inputs");
}

void PlayerInputs::Request(PInputData& input, Time time)
{
    input.buffer = _stage->NewInputBuffer();
    input.requestedTime = time;
    input.waiting = input.buffer != nullptr;
    if (!input.waiting)
        return;

    // A failed request counts as delivered: the frame is drawn without that picture.
    _sources.SubmitRequest(input.media, time, input.buffer, false, false, ppHigh,
                           [self = shared_from_this()](auto, Time, auto buffer, ProviderJobResult, Time) {
                               self->SourceCallback(buffer);
                           });
}

void PlayerInputs::SourceCallback(const std::shared_ptr<Nemo::IBuffer>& buffer)
{
    const std::lock_guard lock(_mutex);
    const auto entry = std::ranges::find(_inputs, buffer, [](const auto& each) { return each.second.buffer; });
    if (entry == _inputs.end())
        return;

    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "SourceCallback");
    entry->second.waiting = false;
    if (IsAnyInputWaiting())
        return;
    _delivered.notify_all();
    if (std::exchange(_isFrameWaiting, false))
        _arrived();
}

bool PlayerInputs::IsAnyInputWaiting() const
{
    return std::ranges::any_of(_inputs, [](const auto& entry) { return entry.second.waiting; });
}

} // namespace RenderModel
