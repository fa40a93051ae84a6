#include "app/globals/EditTransactions.h"

#include "app/globals/Alerts.h"
#include "app/globals/ChangeHub.h"
#include "app/globals/Texts.h"
#include "app/globals/UserSettings.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/Ticks.h"

using namespace TimelineModel;

namespace {

bool isTransition(const ClipHandle& clip)
{
    return clip && clip->GetAssetType() == LibraryModel::atVTransition;
}

int64_t middleOf(const IClip& clip)
{
    return clip.GetStartTime().value + clip.GetDuration().value / 2;
}

int64_t nearestCut(const ITrack& track, int64_t time)
{
    ClipHandle clip = track.GetClipAtTime(Ticks(time));
    if (!clip)
        clip = track.GetClipAtTime(Ticks(time - kFrameTicks));
    if (!clip)
        return 0;
    if (isTransition(clip))
        return middleOf(*clip);

    const bool inFirstHalf = time < middleOf(*clip);
    const int64_t edge = clip->GetStartTime().value + (inFirstHalf ? 0 : clip->GetDuration().value);
    const ClipHandle neighbour = track.GetClipAtTime(Ticks(inFirstHalf ? edge - kFrameTicks : edge));
    return isTransition(neighbour) ? middleOf(*neighbour) : edge;
}

} // namespace

EditTransactions::EditTransactions(ChangeHub& hub, const UserSettings& settings)
    : _hub(hub)
    , _settings(settings)
{
}

void EditTransactions::beginTransaction(const std::string& name)
{
    _hub.getTimeline()->BeginTransaction(name, _hub.getCurrentTime(), _hub.getSelectedClip());
}

void EditTransactions::commitTransaction()
{
    commitTransaction(_hub.getCurrentTime(), _hub.getSelectedClip());
}

void EditTransactions::commitTransaction(Time time, const ClipHandle& clip)
{
    if (!_hub.getTimeline()->CommitTransaction(time, clip))
        reportStorageError();
}

void EditTransactions::abortTransaction()
{
    _hub.getTimeline()->AbortTransaction();
}

bool EditTransactions::reportStorageError()
{
    const std::string reason = _hub.getTimeline()->GetStorageError();
    if (reason.empty())
        return false;

    // Queued behind the updates of the edit itself, which may select a clip that is no longer there.
    _hub.postCombined(&_hub, tuFullRefresh, nullptr, nullptr, _hub.getCurrentTime(), nullptr, -1, nullptr, false);
    _hub.postUpdateTimeline(&_hub, tuFullRefresh);
    if (_hub.getTimeline()->WasFileInUse())
        showError(localized("EDIT_FILE_IN_USE"));
    else if (_hub.getTimeline()->WasStepNotInFile())
        showError(localized("STEP_NOT_IN_FILE"));
    else
        showError(localized("EDIT_NOT_SAVED", {reason}));
    return true;
}

void EditTransactions::insertAutoTransitionBetweenClip(const ClipHandle& inserted, const ClipHandle& following,
                                                       const TrackHandle& track)
{
    if (!_settings.automaticTransitions() || track->GetTrackType() != ttPrimaryVideo || isTransition(inserted))
        return;

    const ClipHandle previous = track->GetClipAtTime(Ticks(inserted->GetStartTime().value - kFrameTicks));
    if (previous && !isTransition(previous))
        insertDissolveBefore(inserted, *track);
    if (following && !isTransition(following))
        insertDissolveBefore(following, *track);
}

void EditTransactions::insertDissolveBefore(const ClipHandle& clip, ITrack& track) const
{
    if (const AssetHandle dissolve = LibraryModel::GetAssetLibrary()->GetAssetForTitle("Cross Dissolve")) {
        dissolve->SetDuration(_settings.defaultTransitionDuration());
        track.InsertClip(track.CreateClip(dissolve), clip);
    }
}

void EditTransactions::preparePrecisionEditor()
{
    const TrackHandle track = _hub.getTimeline()->GetTrackForType(ttPrimaryVideo, 0);
    _hub.setCurrentTime(Ticks(track ? nearestCut(*track, _hub.getCurrentTime().value) : 0), &_hub);
}
