#include "render/Player.h"

#include "base/Log.h"
#include "img/adapter/IIMGInstance.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/Ticks.h"
#include "nemo/core/IInstance.h"
#include "render/CompositorGuard.h"

#include <utility>

namespace RenderModel {

using namespace TimelineModel;

namespace {

bool Spans(const IClip& clip, Time time)
{
    const int64_t sinceStart = time.value - clip.GetStartTime().value;
    return sinceStart >= 0 && sinceStart < clip.GetDuration().value;
}

} // namespace

Player::Player(std::shared_ptr<ISourceProvider> sources)
    : _sources(std::move(sources))
{
}

Player::~Player()
{
    Shutdown();
}

bool Player::Initialize(std::shared_ptr<GLDrawable> layer, long width, long height, double pixelAspect, double /*fps*/,
                        std::shared_ptr<ITimeline> timeline)
{
    if (IsInitialized() || !layer)
        return false;
    _queue.Sync([&] { _stage = TitleStage::Create(layer, {int(width), int(height)}, pixelAspect); });
    if (!_stage)
        return false;

    const auto retry = _lifetime.Guard([this] {
        PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "SourceCallback wait complete");
        RenderSample();
    });
    _inputs = std::make_shared<PlayerInputs>(_stage, *_sources, [retry] { Base::MainQueue().Async(retry); });
    _timeline = std::move(timeline);
    return true;
}

void Player::Shutdown()
{
    if (!IsInitialized())
        return;

    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Shutdown started");
    {
        // Without a current clip, whatever is queued only lowers its count.
        const PLock lock(_mutex);
        _showing = {};
        if (_isBusy)
            ReportActivity(false);
    }
    _queue.Sync([this] {
        _inputs->WaitForRequests();
        PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Shutdown past the point of no return");
        _stage->ReleaseNodes();
        _stage->Engine()->Shutdown();
        _inputs = nullptr;
        _stage = nullptr;
    });
    _timeline = nullptr;
    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Shutdown finished");
}

void Player::SetCurrentTime(Time time)
{
    const PLock lock(_mutex);
    _showing.time = time;
    FollowTime();
}

bool Player::IsCurrentTimeIMG() const
{
    const PLock lock(_mutex);
    return IsCurrentClipLive();
}

void Player::RenderSample()
{
    PLock lock(_mutex);
    if (!IsCurrentClipLive())
        return;

    // An edit may have taken the clip's movie since the time was set.
    LoadIfNeeded();
    if (IsSceneSettled()) {
        lock.unlock();
        const bool isRebuildNeeded = _stage->Engine()->GetSceneEdit()->HaveResourceValuesChanged();
        lock.lock();
        if (isRebuildNeeded) {
            ++_pendingRebuilds;
            _queue.Async([this] { RebuildScene(); });
        }
    }
    ++_pendingFrames;
    _queue.Async([this] { DrawFrame(); });
}

void Player::SetIsPlaying(bool playing)
{
    const PLock lock(_mutex);
    _showing.isPlaying = playing;
}

void Player::SetIMGMode(IMGEngine::IMGModes mode)
{
    if (_stage)
        _stage->Engine()->SetIMGMode(mode);
}

std::shared_ptr<IMGAdapter::IIMGInstance> Player::GetIMGInstance()
{
    WaitForSceneLoad();
    return _stage ? _stage->Engine() : nullptr;
}

std::shared_ptr<Nemo::IInstance> Player::GetNemoInstance()
{
    return _stage ? _stage->Compositor() : nullptr;
}

void Player::ForceRebuild()
{
    const PLock lock(_mutex);
    _showing.currentClip = nullptr;
    _showing.loadedClip = nullptr;
    FollowTime();
}

void Player::SetForceLiveIMG(bool live)
{
    const PLock lock(_mutex);
    _forceLive = live;
    _showing.currentClip = nullptr;
    FollowTime();
}

void Player::SetSpecificClip(ClipPtr clip)
{
    const PLock lock(_mutex);
    _showing.specificClip = std::move(clip);
}

void Player::ClearSpecificClip()
{
    const PLock lock(_mutex);
    _showing.specificClip = nullptr;
    _showing.currentClip = nullptr;
}

Player::ClipPtr Player::GetLiveClip() const
{
    const PLock lock(_mutex);
    const bool isOnStage = _showing.loadedClip == _showing.currentClip || _pendingLoads > 0;
    return IsCurrentClipLive() && isOnStage ? _showing.currentClip : nullptr;
}

bool Player::IsSceneLoaded() const
{
    const PLock lock(_mutex);
    return IsSceneSettled();
}

void Player::WaitForSceneLoad()
{
    using namespace std::chrono_literals;
    PLock lock(_mutex);
    _sceneSettled.wait_for(lock, 2s, [this] { return IsSceneSettled(); });
}

void Player::FreeExtraMemory()
{
    if (const PLock lock(_mutex); !_stage || _showing.isPlaying || _isLoading)
        return;
    _stage->Compositor()->ReleaseExtraMemory(false);
}

void Player::FollowTime()
{
    if (!IsInitialized())
        return;

    const ClipPtr clip = ClipAtCurrentTime();
    if (std::exchange(_showing.currentClip, clip) != clip && IsCurrentClipLive())
        LoadIfNeeded();

    // No frame will come to end the activity of a scene that has been left.
    if (_isBusy && !IsCurrentClipLive())
        ReportActivity(false);
}

Player::ClipPtr Player::ClipAtCurrentTime() const
{
    if (_showing.specificClip)
        return _showing.specificClip;
    if (_showing.currentClip && Spans(*_showing.currentClip, _showing.time))
        return _showing.currentClip;
    const auto track = _timeline ? _timeline->GetTrackForType(ttPrimaryVideo, 0) : nullptr;
    return track ? track->GetClipAtTime(_showing.time) : nullptr;
}

bool Player::IsCurrentClipLive() const
{
    const ClipPtr& clip = _showing.currentClip;
    return clip && clip->IsIMG() && (_forceLive || !clip->IsRendered());
}

void Player::LoadIfNeeded()
{
    if (_showing.currentClip == _showing.loadedClip)
        return;
    ++_pendingLoads;
    _queue.Async([this] { LoadScene(); });
}

void Player::ReportActivity(bool isBusy)
{
    _isBusy = isBusy;
    PostToMain([this, isBusy] {
        if (const ActivityCallback callback = _activity)
            callback(isBusy);
    });
}

void Player::LoadScene()
{
    PLock lock(_mutex);
    if (--_pendingLoads > 0 || !IsCurrentClipLive()) {
        PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Skipping load scene");
        _sceneSettled.notify_all();
        return;
    }

    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Loading scene - start");
    _showing.loadedClip = _showing.currentClip;
    ReportActivity(true);
    Build(lock, [this](IClip& clip) { return _stage->Load(clip.GetIMGXML(), clip.GetDuration()); });
    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Loading scene - end");
}

void Player::RebuildScene()
{
    PLock lock(_mutex);
    if (--_pendingRebuilds > 0 || _pendingLoads > 0) {
        PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Skipping rebuild");
        return;
    }
    if (!_showing.currentClip || _showing.currentClip != _showing.loadedClip)
        return;

    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "ResourceEnd/Begin - start");
    Build(lock, [this](IClip& clip) { return _stage->Rebuild(clip.GetDuration()); });
    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "ResourceEnd/Begin - end");
}

void Player::Build(PLock& lock, const std::function<bool(IClip&)>& buildNodes)
{
    const ClipPtr clip = _showing.loadedClip;
    _isLoading = true;
    lock.unlock();

    // The pictures first: they are decoded while the nodes are built.
    _inputs->Rebuild(*clip);
    if (!buildNodes(*clip))
        PI_LOG(AREA_RMPLAYER, LOG_ERROR, "The scene of %s cannot be drawn", clip->GetAssetURL().c_str());

    lock.lock();
    _isLoading = false;
    _sceneSettled.notify_all();
}

void Player::DrawFrame()
{
    PLock lock(_mutex);
    const bool isSuperseded = --_pendingFrames > 0 || _pendingRebuilds > 0 || _pendingLoads > 0;
    const Showing showing = _showing;
    lock.unlock();
    if (isSuperseded || !showing.currentClip || showing.currentClip != showing.loadedClip) {
        PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "Skipping renderSample");
        return;
    }

    const int64_t clipStart = showing.specificClip ? 0 : showing.currentClip->GetStartTime().value;
    const Time clipTime = Ticks(showing.time.value - clipStart);
    const std::optional<TitleStage::Inputs> pictures = _inputs->PicturesAt(clipTime, showing.isPlaying);
    if (!pictures) {
        PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "RenderSample - waiting for inputs");
        return;
    }

    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "RenderSample - start %ld", showing.time.value);
    const bool isShown = GuardCompositor(AREA_RMPLAYER, "RenderSample", [&] {
        const auto sample = _stage->Draw(showing.time.value, clipTime, *pictures);
        return sample && _stage->Compositor()->Display(sample, Nemo::fmProgressive);
    });

    lock.lock();
    ReportActivity(false);
    if (!isShown) {
        PI_LOG(AREA_RMPLAYER, LOG_ERROR, "RenderSample - failed");
        return;
    }
    PostToMain([this] {
        if (const FrameFinishedCallback callback = _frameFinished)
            callback();
    });
    PI_LOG(AREA_RMPLAYER, LOG_DETAIL, "RenderSample - end");
}

void Player::PostToMain(std::function<void()> task) const
{
    Base::MainQueue().Async(_lifetime.Guard(std::move(task)));
}

} // namespace RenderModel
