#include "model/timeline/Track.h"

#include "model/storage/TimelineArchive.h"

#include <algorithm>

namespace TimelineModel {

namespace {

TrackEditType EditTypeOf(TrackType type)
{
    return type == ttBackgroundAudio || type == ttVoiceOver || type == ttAudio ? teFreelyPlaced : tePacked;
}

Track::ClipPtr IfTransition(Track::ClipPtr clip)
{
    return clip && clip->IsTransition() ? std::move(clip) : nullptr;
}

} // namespace

Track::Track(TrackType type, ProjectLink project)
    : _project(std::move(project))
    , _trackType(type)
    , _trackEditType(EditTypeOf(type))
{
}

Time Track::GetTrackDuration() const
{
    const auto lock = _project.Lock();
    return Ticks(_state.clips.empty() ? 0 : _state.clips.back()->End());
}

long Track::GetClipCount() const
{
    const auto lock = _project.Lock();
    return std::ssize(_state.clips);
}

std::shared_ptr<IClip> Track::GetClip(long index) const
{
    const auto lock = _project.Lock();
    if (index < 0 || index >= std::ssize(_state.clips))
        return nullptr;
    return _state.clips[static_cast<size_t>(index)];
}

std::shared_ptr<IClip> Track::GetClipAtTime(Time time) const
{
    const auto lock = _project.Lock();
    return GetClip(GetIndexAtTime(time));
}

long Track::GetIndexAtTime(Time time) const
{
    const auto lock = _project.Lock();
    const auto holdsTime = [&](const ClipPtr& clip) { return clip->Start() <= time.value && time.value < clip->End(); };
    return std::ranges::find_if(_state.clips, holdsTime) - _state.clips.begin();
}

long Track::GetIndexOfClip(const std::shared_ptr<IClip>& clip) const
{
    const auto lock = _project.Lock();
    const auto found = std::ranges::find(_state.clips, AsClip(clip));
    return found == _state.clips.end() ? -1 : found - _state.clips.begin();
}

long Track::GetClipCountOfType(LibraryModel::AssetType type) const
{
    const auto lock = _project.Lock();
    return std::ranges::count(_state.clips, type, &Clip::GetAssetType);
}

Track::ClipPtr Track::GetClipByID(int id) const
{
    const auto lock = _project.Lock();
    const auto found = std::ranges::find(_state.clips, id, &Clip::GetClipID);
    return found == _state.clips.end() ? nullptr : *found;
}

bool Track::IsClipInRange(Time start, Time duration) const
{
    const auto lock = _project.Lock();
    const int64_t end = start.value + duration.value;
    return std::ranges::any_of(_state.clips, [&](const ClipPtr& clip) {
        return clip->Start() < start.value ? clip->End() > start.value : clip->Start() <= end;
    });
}

bool Track::NeedRender() const
{
    const auto lock = _project.Lock();
    return std::ranges::any_of(_state.clips,
                               [](const ClipPtr& clip) { return clip->IsRenderRequired() && !clip->IsRendered(); });
}

std::shared_ptr<IClip> Track::CreateClip(std::shared_ptr<LibraryModel::IAsset> asset) const
{
    return std::make_shared<Clip>(std::move(asset), _project, true);
}

void Track::SetIgnoreArchive(bool ignore)
{
    const auto lock = _project.Lock();
    if (TimelineArchive* archive = _project.GetArchive())
        archive->SetIgnoreUpdates(ignore);
}

void Track::InsertClipFromArchive(ClipPtr clip)
{
    const auto lock = _project.Lock();
    _state.clips.push_back(std::move(clip));
}

void Track::InsertClipInternal(ClipPtr clip)
{
    const auto lock = _project.Lock();
    const auto place =
        std::ranges::find_if(_state.clips, [&](const ClipPtr& other) { return other->Start() >= clip->Start(); });
    _state.clips.insert(place, std::move(clip));
}

void Track::RemoveClipInternal(const ClipPtr& clip)
{
    const auto lock = _project.Lock();
    TimelineArchive* archive = _project.GetArchive();
    if (std::erase(_state.clips, clip) > 0 && archive)
        archive->RemoveClip(*clip);
}

void Track::SortClipsByStart()
{
    const auto lock = _project.Lock();
    if (!std::ranges::is_sorted(_state.clips, {}, &Clip::Start))
        std::ranges::stable_sort(_state.clips, {}, &Clip::Start);
}

Track::ClipPtr Track::Previous(const ClipPtr& clip) const
{
    return AsClip(GetClip((clip ? GetIndexOfClip(clip) : GetClipCount()) - 1));
}

Track::ClipPtr Track::Next(const ClipPtr& clip) const
{
    const long index = GetIndexOfClip(clip);
    return index < 0 ? nullptr : AsClip(GetClip(index + 1));
}

Track::ClipPtr Track::HeadTransitionOf(const ClipPtr& clip) const
{
    return IfTransition(Previous(clip));
}

Track::ClipPtr Track::TailTransitionOf(const ClipPtr& clip) const
{
    return IfTransition(Next(clip));
}

void Track::AddClipBefore(const ClipPtr& clip, const ClipPtr& before)
{
    _state.clips.insert(before ? std::ranges::find(_state.clips, before) : _state.clips.end(), clip);
    if (TimelineArchive* archive = _project.GetArchive())
        archive->AddClip(*clip, *this);
}

void Track::StoreClip(Clip& clip, bool withMedia) const
{
    if (TimelineArchive* archive = _project.GetArchive())
        archive->UpdateClip(clip, withMedia);
}

} // namespace TimelineModel
