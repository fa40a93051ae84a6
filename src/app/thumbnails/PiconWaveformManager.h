#pragma once

#include "app/thumbnails/PiconWaveformRenderKey.h"
#include "app/thumbnails/PiconWaveformResult.h"
#include "base/Lifetime.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <unordered_map>
#include <unordered_set>

struct PiconWaveformOutcome;

/// Makes thumbnails and waveforms, one at a time on a queue of their own, and keeps them until it is purged.
/// Main thread only: results come back to it before they enter the cache, so nothing here needs a lock.
///
/// Look a key up first. On a miss request it, and look it up again in the completion; still none means that the
/// source has nothing to show.
class PiconWaveformManager {
public:
    using JobID = int32_t;
    static constexpr JobID noJob = -1;

    PiconWaveformManager() = default;
    PiconWaveformManager(const PiconWaveformManager&) = delete;
    PiconWaveformManager& operator=(const PiconWaveformManager&) = delete;
    ~PiconWaveformManager();

    /// Null until the key has been rendered. Never starts a render.
    std::shared_ptr<const PiconWaveformResult> GetPiconWaveform(const PiconWaveformRenderKey& key) const;

    /// Completions run on the main queue, in the order of the requests. Without a key: 0, and nothing is queued.
    JobID RequestPiconWaveform(std::optional<PiconWaveformRenderKey> key, std::function<void()> completeBlock);

    /// A job that is already running is not stopped and still completes, so guard the completion as well.
    void CancelRenderRequest(JobID jobId);

    void purge() { _pool.clear(); }

    /// For the end of the program: a photo's thumbnail under way gives up, as it may take many seconds, and the
    /// requests that wait are dropped. Their completions do not run.
    void stopRendering();

private:
    struct PiconWaveformRenderJob {
        JobID jobId;
        PiconWaveformRenderKey key;
        std::function<void()> completeBlock;
    };

    static std::string generatePoolKey(const PiconWaveformRenderKey& key);
    void render();
    void finishRunningJob(PiconWaveformOutcome outcome);
    /// Once for each source, until it can be read again: a clip whose file is gone is asked for at every layout.
    void reportFailure(const std::string& assetURL, const std::string& failure);

    std::unordered_map<std::string, std::shared_ptr<const PiconWaveformResult>> _pool;
    std::deque<PiconWaveformRenderJob> _pendingJobs;
    std::optional<PiconWaveformRenderJob> _runningJob;
    /// The sources whose last look-up failed.
    std::unordered_set<std::string> _unreadable;
    JobID _nextJobId = 0;
    std::stop_source _stop; ///< Requested by `stopRendering`; the render under way reads it on its queue.
    Base::Lifetime _lifetime;
};
