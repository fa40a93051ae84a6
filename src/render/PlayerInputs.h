#pragma once

#include "model/timeline/IMedia.h"
#include "render/ISourceProvider.h"
#include "render/TitleStage.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace TimelineModel {
class IClip;
}

namespace RenderModel {

/// The pictures that feed the live scene, and the requests for those that are missing. Any thread.
/// Each request holds this object, and with it the stage, so a buffer outlasts a late delivery.
class PlayerInputs : public std::enable_shared_from_this<PlayerInputs> {
public:
    /// `sources` must outlive all calls. `arrived` runs on the provider's queue when a frame that had to be put off
    /// can be tried again.
    PlayerInputs(std::shared_ptr<TitleStage> stage, ISourceProvider& sources, std::function<void()> arrived);

    /// Takes the inputs of this clip, and asks for those of its photos that it does not have.
    void Rebuild(const TimelineModel::IClip& clip);
    /// The pictures for a time within the clip. While any is missing it is asked for, and the answer is empty.
    std::optional<TitleStage::Inputs> PicturesAt(TimelineModel::Time time, bool isPlaying);
    /// Gives outstanding requests ten seconds to be served.
    void WaitForRequests();

private:
    struct PInputData {
        std::shared_ptr<TimelineModel::IMedia> media;
        std::shared_ptr<LibraryModel::IAsset> asset; ///< As when the entry was made; so is the fit mode.
        TimelineModel::FitMode fitMode = TimelineModel::fmAspectFit;
        std::shared_ptr<Nemo::IBuffer> buffer = {};
        TimelineModel::Time requestedTime = {};
        bool waiting = false;

        bool IsStill() const { return asset->GetAssetType() == LibraryModel::atPhoto; }
    };

    void Request(PInputData& input, TimelineModel::Time time);
    void SourceCallback(const std::shared_ptr<Nemo::IBuffer>& buffer);
    bool IsAnyInputWaiting() const;

    const std::shared_ptr<TitleStage> _stage;
    ISourceProvider& _sources;
    const std::function<void()> _arrived;

    std::mutex _mutex;                         ///< Guards the two below. Taken before the provider's.
    std::map<std::string, PInputData> _inputs; ///< By source reference.
    bool _isFrameWaiting = false;
    std::condition_variable _delivered;
};

} // namespace RenderModel
