#include "app/preview/LiveScene.h"

#include "model/timeline/IClip.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/ITrack.h"
#include "render/IPlayer.h"

ClipHandle clipUnderPlayhead()
{
    return primaryTrack()->GetClipAtTime(globals().getCurrentTime());
}

ClipHandle editableClip()
{
    const ClipHandle selected = globals().getSelectedClip();
    return selected && selected == clipUnderPlayhead() ? selected : nullptr;
}

LiveScene::LiveScene(ClipHandle clip, std::shared_ptr<IMGAdapter::IIMGInstance> instance)
    : _clip(std::move(clip))
    , _instance(std::move(instance))
{
}

std::optional<LiveScene> LiveScene::of(const ClipHandle& clip)
{
    const auto player = globals().getRMPlayer();
    if (!clip || player->GetLiveClip() != clip)
        return std::nullopt;

    // Each wait is short, and a busy machine is no reason to lose an edit. Until the load is over, the engine may still
    // hold the scene from before.
    constexpr int mostWaits = 10;
    for (int wait = 0; wait < mostWaits && !player->IsSceneLoaded(); ++wait)
        player->WaitForSceneLoad();

    auto instance = player->GetIMGInstance();
    if (!instance || !player->IsSceneLoaded() || player->GetLiveClip() != clip)
        return std::nullopt;
    return LiveScene(clip, std::move(instance));
}

std::optional<LiveScene> LiveScene::makeLive(const ClipHandle& clip, Sender sender)
{
    const auto player = globals().getRMPlayer();
    player->SetCurrentTime(globals().getCurrentTime());
    if (clip->IsRenderRequired() && clip->IsRendered()) {
        clip->ResetIsRendered();
        player->ForceRebuild();
        globals().setCurrentTime(globals().getCurrentTime(), sender);
    }
    return of(clip);
}

long LiveScene::firstObject(const std::string& kind) const
{
    return _instance->GetSceneEdit()->GetObject(kind, 0);
}

long LiveScene::findObject(const std::string& kind, const std::string& parmName, const std::string& word) const
{
    const auto scene = _instance->GetSceneEdit();
    for (long index = 0; index < scene->GetObjectCount(kind); ++index) {
        const long objectID = scene->GetObject(kind, index);
        if (_instance->GetParmString(objectID, parmName).find(word) != std::string::npos)
            return objectID;
    }
    return kNoObject;
}

long LiveScene::touchedObject() const
{
    switch (_clip->GetAssetType()) {
    case LibraryModel::atTitle:
        return firstObject("TextLayer");
    case LibraryModel::atMontage:
        return findObject("Geometry", "Flags", "fMoveable");
    case LibraryModel::atPreset:
        return firstObject("Plane");
    default:
        return kNoObject;
    }
}

IMGAdapter::Bounds LiveScene::boundsOf(long objectID) const
{
    _instance->GetGeometry()->CalculateGeometryBounds();
    return _instance->GetGeometry()->GetGeometryBounds(objectID);
}

void LiveScene::redraw() const
{
    globals().getRMPlayer()->RenderSample();
}

void LiveScene::store(Sender sender) const
{
    _clip->SetIMGXML(_instance->GetSceneEdit()->WriteSceneToString(""), /*updateArchive=*/true, /*keepRendered=*/false);
    globals().postUpdateTimeline(sender, tuParameters, globals().getTimeline()->GetTrackForClip(_clip), _clip);
}
