#include "model/timeline/Media.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "model/storage/ProjectFolders.h"
#include "model/storage/TimelineArchive.h"
#include "model/timeline/MediaSetup.h"

namespace TimelineModel {

using namespace LibraryModel;

Media::Media(std::shared_ptr<IAsset> asset, ProjectLink project, bool fill)
    : _project(std::move(project))
{
    KIV_ASSERT(asset);
    _state.asset = std::move(asset);
    if (fill)
        PI_FillMediaFromAsset(*this);
}

void Media::SetAsset(std::shared_ptr<IAsset> asset)
{
    KIV_ASSERT(asset);
    const auto lock = _project.Lock();
    if (asset->GetURL() == _state.asset->GetURL())
        return;

    _state.asset = std::move(asset);
    _state.renderedURL.clear();
    _state.missing = false;
    _state.videoTrackID = kNoTrack;
    _state.audioTrackID = kNoTrack;
    _state.videoTransform = {};
    PI_FillMediaFromAsset(*this);
}

bool Media::HasBeenReplaced() const
{
    return GetAsset()->GetURL().find("-Assets/DropZone") == std::string::npos;
}

long Media::GetOrientation() const
{
    const auto lock = _project.Lock();
    const VideoTransform& transform = _state.videoTransform;
    // A quarter turn has an `a` of exactly 0.
    if (transform.a < 0)
        return 180;
    if (transform.b > 0)
        return 90;
    if (transform.b < 0)
        return 270;
    return _state.asset->GetOrientation();
}

void Media::SetFitMode(FitMode mode, bool noUpdate)
{
    const auto lock = _project.Lock();
    if (mode == _state.fitMode)
        return;

    _state.fitMode = mode;
    if (noUpdate)
        return;
    if (_state.asset->GetAssetType() == atPhoto)
        SetRenderedURL({}, false);
    else
        PI_AdjustMediaTransform(*this);
}

bool Media::IsRenderRequired() const
{
    const auto lock = _project.Lock();
    return _state.asset->GetAssetType() == atPhoto || _state.asset->IsIMG();
}

bool Media::IsRendered() const
{
    const auto lock = _project.Lock();
    return !_state.renderedURL.empty();
}

bool Media::UpdateArchive()
{
    const auto lock = _project.Lock();
    TimelineArchive* archive = _project.GetArchive();
    return archive && archive->UpdateMedia(*this);
}

void Media::CopyTo(IMedia& other) const
{
    const State state = GetState();
    other.SetAsset(state.asset);
    other.SetStartTime(state.start);
    other.SetDuration(state.duration);
    other.SetFitMode(state.fitMode, false);
    other.SetVolume(state.volume);
    other.SetFadeInDuration(state.fadeIn);
    other.SetFadeOutDuration(state.fadeOut);
}

void Media::SetMaxDuration(Time duration)
{
    _project.Write(_state.maxDuration, TimeUtilities::SnapTimeToStep(duration, kFrameTicks));
}

bool Media::SetRenderedURL(std::string url, bool update)
{
    const auto lock = _project.Lock();
    if (url == _state.renderedURL)
        return true;

    if (!update) {
        RemoveRenderFile(_state);
        _state.renderedURL = std::move(url);
        return true;
    }

    // The movie that is replaced goes only once the row no longer names it, so memory and file stay alike.
    const State before = _state;
    _state.renderedURL = std::move(url);
    PI_FillMediaFromAsset(*this);
    TimelineArchive* archive = _project.GetArchive();
    if (archive && _state.mediaID != kNotStored && !archive->UpdateMedia(*this)) {
        _state = before;
        return false;
    }
    RemoveRenderFile(before);
    return true;
}

void Media::RemoveRenderFile(const State& state)
{
    if (state.renderedURL.empty())
        return;
    PI_LOG(AREA_TIMELINE, LOG_DETAIL, "Removing render file for media id=%d (index=%ld), %s\n", state.mediaID,
           state.mediaIndex, state.renderedURL.c_str());
    RemoveRenderedMovie(state.renderedURL);
}

void Media::ExtendHead(int64_t ticks)
{
    const auto lock = _project.Lock();
    _state.start.value -= ticks;
    _state.duration.value += ticks;
}

void Media::ExtendTail(int64_t ticks)
{
    const auto lock = _project.Lock();
    _state.duration.value += ticks;
}

std::shared_ptr<Media> Media::Duplicate() const
{
    const State original = GetState();
    auto duplicate = std::make_shared<Media>(original.asset, _project, false);
    State& state = duplicate->_state;
    state.availableStreams = original.availableStreams;
    state.replaceable = original.replaceable;
    state.start = original.start;
    state.duration = original.duration;
    state.fitMode = original.fitMode;
    state.volume = original.volume;
    state.maxDuration = original.maxDuration;
    state.videoTrackID = original.videoTrackID;
    state.videoTransform = original.videoTransform;
    state.audioTrackID = original.audioTrackID;
    state.missing = original.missing;
    return duplicate;
}

} // namespace TimelineModel
