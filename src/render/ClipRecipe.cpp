#include "render/ClipRecipe.h"

#include "model/timeline/Timeline.h"

namespace RenderModel {

using namespace TimelineModel;

namespace {

int64_t TailTransitionTicks(const IClip& clip, const ITimeline& timeline)
{
    const auto track = timeline.GetTrackForType(ttPrimaryVideo, 0);
    if (!track || !clip.HasTailTransition())
        return 0;
    const auto transition = track->GetClipAtTime(Ticks(clip.GetStartTime().value + clip.GetDuration().value));
    return transition ? transition->GetDuration().value : 0;
}

} // namespace

bool ClipRecipe::Input::operator==(const Input& other) const
{
    return sourceRefID == other.sourceRefID && media->GetAsset()->GetURL() == other.media->GetAsset()->GetURL()
           && media->GetStartTime() == other.media->GetStartTime() && media->GetFitMode() == other.media->GetFitMode();
}

std::optional<ClipRecipe> ClipRecipe::Of(IClip& clip, const ITimeline& timeline)
{
    const auto lock = static_cast<const Timeline&>(timeline).Lock();
    const auto own = clip.GetMedia(0);
    if (!own)
        return std::nullopt;

    ClipRecipe recipe;
    recipe.sceneXML = clip.GetIMGXML();
    recipe.start = own->GetStartTime().value;
    recipe.end = recipe.start + own->GetDuration().value + TailTransitionTicks(clip, timeline);
    for (long index = 1; index < clip.GetMediaCount(); ++index) {
        const auto media = std::static_pointer_cast<Media>(clip.GetMedia(index));
        recipe.inputs.push_back({media->GetSourceRefID(), media->Duplicate()});
    }
    return recipe;
}

} // namespace RenderModel
