#include "render/SourceProvider.h"

#include "base/Log.h"
#include "model/timeline/IMedia.h"

#include <utility>

namespace RenderModel {

using namespace TimelineModel;

SourceProvider::~SourceProvider()
{
    Shutdown();
}

void SourceProvider::Shutdown()
{
    const SrcLock lock(_mutex);
    for (auto& list : _requests)
        list.clear();
}

void SourceProvider::SubmitRequest(std::shared_ptr<IMedia> media, Time time, std::shared_ptr<Nemo::IBuffer> buffer,
                                   bool keepSession, bool closeSession, ProviderPriority priority,
                                   ProviderCallback callback)
{
    CancelRequest(media, time, priority);

    const SrcLock lock(_mutex);
    _requests[priority].push_back(
        {std::move(media), time, std::move(buffer), keepSession, closeSession, std::move(callback)});
    _queue.Async([this] { ServeNext(); });
}

void SourceProvider::CancelRequest(const std::shared_ptr<IMedia>& media, Time time, ProviderPriority priority)
{
    const SrcLock lock(_mutex);
    std::erase_if(_requests[priority], [&](const ProviderRequest& request) {
        return request.media == media && request.time.value == time.value;
    });
}

void SourceProvider::CancelAllRequestsForMedia(const std::shared_ptr<IMedia>& media, ProviderPriority priority)
{
    {
        const SrcLock lock(_mutex);
        std::erase_if(_requests[priority], [&](const ProviderRequest& request) { return request.media == media; });
    }
    CloseSession(media);
}

void SourceProvider::CloseAllSessions()
{
    const SrcLock lock(_mutex);
    for (auto& [media, session] : std::exchange(_sessions, {}))
        PI_RenderEndReadSession(std::move(session));
}

void SourceProvider::ServeNext()
{
    const std::optional<ProviderRequest> request = TakeNext();
    if (!request)
        return;

    PI_LOG(AREA_RMSOURCE, LOG_DETAIL, "RenderRequest started");
    switch (request->media->GetAsset()->GetAssetType()) {
    case LibraryModel::atPhoto:
        PI_LoadImageToNemoBuffer(request->media, request->time, request->buffer, request->callback,
                                 _photoStop.get_token());
        break;
    case LibraryModel::atVideo:
        ServeVideo(*request);
        break;
    default:
        request->callback(request->media, request->time, request->buffer, pjError, request->time);
    }
    PI_LOG(AREA_RMSOURCE, LOG_DETAIL, "RenderRequest completed");
}

std::optional<ProviderRequest> SourceProvider::TakeNext()
{
    const SrcLock lock(_mutex);
    for (auto& list : _requests) {
        if (!list.empty()) {
            ProviderRequest request = std::move(list.front());
            list.pop_front();
            return request;
        }
    }
    return std::nullopt;
}

void SourceProvider::ServeVideo(const ProviderRequest& request)
{
    const ReadSession session = request.keepSession ? KeptSession(request) : nullptr;
    PI_RenderAndScaleMediaSampleToNemoBuffer(session, request.media, request.time, request.buffer, request.callback);
    if (session && request.closeSession)
        CloseSession(request.media);
}

ReadSession SourceProvider::KeptSession(const ProviderRequest& request)
{
    {
        const SrcLock lock(_mutex);
        if (const auto kept = _sessions.find(request.media); kept != _sessions.end())
            return kept->second;
    }

    const IMedia& media = *request.media;
    ReadSession session =
        PI_RenderStartReadSession(media, WithinSource(media, request.time.value), media.GetMaxDuration());
    if (session) {
        const SrcLock lock(_mutex);
        _sessions[request.media] = session;
    }
    return session;
}

void SourceProvider::CloseSession(const std::shared_ptr<IMedia>& media)
{
    const SrcLock lock(_mutex);
    if (auto kept = _sessions.extract(media))
        PI_RenderEndReadSession(std::move(kept.mapped()));
}

} // namespace RenderModel
