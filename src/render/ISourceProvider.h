#pragma once

#include "base/TimeUtilities.h"

#include <functional>
#include <memory>

namespace Nemo {
class IBuffer;
}
namespace TimelineModel {
class IMedia;
}

namespace RenderModel {

enum ProviderJobResult : int {
    pjDelivered = 0,
    pjError = 2, ///< The source could not be read; the buffer is as it was.
};

/// A request of `ppLow` is served only while none of `ppHigh` waits.
enum ProviderPriority : int { ppHigh = 0, ppLow = 1 };

/// `time` is the one asked for, kept within the source; `actualTime` is that of the frame in the buffer.
using ProviderCallback = std::function<void(std::shared_ptr<TimelineModel::IMedia> media, TimelineModel::Time time,
                                            std::shared_ptr<Nemo::IBuffer> buffer, ProviderJobResult result,
                                            TimelineModel::Time actualTime)>;

/// Fills the compositor's input buffers with photos and video frames, one request at a time, on a queue of its own.
/// Any thread; every operation returns at once.
class ISourceProvider {
public:
    virtual ~ISourceProvider() = default;

    /// Does nothing: the provider is ready when it is made.
    virtual void Initialize() = 0;
    /// Drops all queued requests. Kept sessions stay.
    virtual void Shutdown() = 0;

    /// Replaces a queued request for the same media and time. `keepSession` reads through a reader that stays open
    /// for the media, until a request with `closeSession`. A request that is served calls back exactly once, on the
    /// provider's queue and under no lock; one that is replaced, cancelled or dropped only lets go of its callback.
    virtual void SubmitRequest(std::shared_ptr<TimelineModel::IMedia> media, TimelineModel::Time time,
                               std::shared_ptr<Nemo::IBuffer> buffer, bool keepSession, bool closeSession,
                               ProviderPriority priority, ProviderCallback callback) = 0;
    /// A request that is being served is not affected.
    virtual void CancelRequest(const std::shared_ptr<TimelineModel::IMedia>& media, TimelineModel::Time time,
                               ProviderPriority priority) = 0;
    /// Also ends the media's kept session.
    virtual void CancelAllRequestsForMedia(const std::shared_ptr<TimelineModel::IMedia>& media,
                                           ProviderPriority priority) = 0;
    virtual void CloseAllSessions() = 0;
    /// For the end of the program, whose renderer waits for the pictures of its job under way: a photo being read
    /// gives up, as a large one takes many seconds, and so does every one read after. Their requests call back with
    /// `pjError`.
    virtual void StopReadingPhotos() = 0;
};

} // namespace RenderModel
