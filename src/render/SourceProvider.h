#pragma once

#include "base/Queue.h"
#include "render/FrameLoaders.h"

#include <array>
#include <deque>
#include <map>
#include <mutex>
#include <stop_token>

namespace RenderModel {

struct ProviderRequest {
    std::shared_ptr<TimelineModel::IMedia> media;
    TimelineModel::Time time;
    std::shared_ptr<Nemo::IBuffer> buffer;
    bool keepSession = false;
    bool closeSession = false;
    ProviderCallback callback;
};

/// Queues requests for pictures and hands them to the frame loaders. Media are told apart by identity.
class SourceProvider final : public ISourceProvider {
public:
    ~SourceProvider() override;

    void Initialize() override {}
    void Shutdown() override;
    void SubmitRequest(std::shared_ptr<TimelineModel::IMedia> media, TimelineModel::Time time,
                       std::shared_ptr<Nemo::IBuffer> buffer, bool keepSession, bool closeSession,
                       ProviderPriority priority, ProviderCallback callback) override;
    void CancelRequest(const std::shared_ptr<TimelineModel::IMedia>& media, TimelineModel::Time time,
                       ProviderPriority priority) override;
    void CancelAllRequestsForMedia(const std::shared_ptr<TimelineModel::IMedia>& media,
                                   ProviderPriority priority) override;
    void CloseAllSessions() override;
    void StopReadingPhotos() override { _photoStop.request_stop(); }

private:
    using SrcLock = std::lock_guard<std::mutex>;

    void ServeNext();
    std::optional<ProviderRequest> TakeNext();
    void ServeVideo(const ProviderRequest& request);
    ReadSession KeptSession(const ProviderRequest& request);
    void CloseSession(const std::shared_ptr<TimelineModel::IMedia>& media);

    std::mutex _mutex; ///< Guards the two below. Never held while a request is served.
    std::array<std::deque<ProviderRequest>, ppLow + 1> _requests;
    /// Holds its media, so that no later one can inherit a session with the address.
    std::map<std::shared_ptr<TimelineModel::IMedia>, ReadSession> _sessions;

    std::stop_source _photoStop;
    Base::SerialQueue _queue{"com.veskor.sourceQueue"};
};

} // namespace RenderModel
