#pragma once

#include "model/timeline/IMedia.h"
#include "nemo/core/IBuffer.h"
#include "render/ISourceProvider.h"

#include <map>
#include <mutex>
#include <vector>

namespace Support {

/// Serves requests through the real provider, but can hand back the pictures of the next requests still locked: the
/// compositor then finds their buffers in the wrong state. It counts the requests for each media. Any thread.
class LockingSource final : public RenderModel::ISourceProvider {
public:
    explicit LockingSource(std::shared_ptr<RenderModel::ISourceProvider> source)
        : _source(std::move(source))
    {
    }
    ~LockingSource() override { UnlockAll(); }

    void LockNext(int count)
    {
        const std::scoped_lock lock(_mutex);
        _toLock = count;
    }

    int LockedCount()
    {
        const std::scoped_lock lock(_mutex);
        return int(_locked.size());
    }

    void UnlockAll()
    {
        const std::scoped_lock lock(_mutex);
        for (const auto& buffer : std::exchange(_locked, {}))
            buffer->Unlock(false);
    }

    int RequestCount(const std::string& url)
    {
        const std::scoped_lock lock(_mutex);
        return _requests[url];
    }

    void Initialize() override { _source->Initialize(); }
    void Shutdown() override { _source->Shutdown(); }
    void StopReadingPhotos() override { _source->StopReadingPhotos(); }

    void SubmitRequest(std::shared_ptr<TimelineModel::IMedia> media, TimelineModel::Time time,
                       std::shared_ptr<Nemo::IBuffer> buffer, bool keepSession, bool closeSession,
                       RenderModel::ProviderPriority priority, RenderModel::ProviderCallback callback) override
    {
        {
            const std::scoped_lock lock(_mutex);
            ++_requests[media->GetAsset()->GetURL()];
        }
        _source->SubmitRequest(std::move(media), time, std::move(buffer), keepSession, closeSession, priority,
                               [this, callback](auto served, auto at, auto filled, auto result, auto actualTime) {
                                   Hold(filled);
                                   callback(served, at, filled, result, actualTime);
                               });
    }

    void CancelRequest(const std::shared_ptr<TimelineModel::IMedia>& media, TimelineModel::Time time,
                       RenderModel::ProviderPriority priority) override
    {
        _source->CancelRequest(media, time, priority);
    }

    void CancelAllRequestsForMedia(const std::shared_ptr<TimelineModel::IMedia>& media,
                                   RenderModel::ProviderPriority priority) override
    {
        _source->CancelAllRequestsForMedia(media, priority);
    }

    void CloseAllSessions() override { _source->CloseAllSessions(); }

private:
    void Hold(const std::shared_ptr<Nemo::IBuffer>& buffer)
    {
        const std::scoped_lock lock(_mutex);
        if (_toLock == 0)
            return;
        --_toLock;
        buffer->Lock(false);
        _locked.push_back(buffer);
    }

    const std::shared_ptr<RenderModel::ISourceProvider> _source;
    std::mutex _mutex; ///< Guards the three below.
    int _toLock = 0;
    std::vector<std::shared_ptr<Nemo::IBuffer>> _locked;
    std::map<std::string, int> _requests; ///< By the URL of the media's asset.
};

} // namespace Support
