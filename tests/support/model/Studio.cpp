#include "support/model/Studio.h"

#include "base/Assert.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/MediaSetup.h"
#include "support/media/TestMedia.h"

namespace Support {

using namespace LibraryModel;
using namespace TimelineModel;

namespace {

constexpr double kStillSeconds = 4;

Studio::Asset NewAsset(AssetType type, const std::string& pathOrURL, double seconds, const std::string& title)
{
    auto asset = GetAssetLibrary()->CreateAsset();
    asset->SetURL(pathOrURL.starts_with('/') ? Base::PathToFileURL(pathOrURL) : pathOrURL);
    asset->SetAssetType(type);
    asset->SetAssetSource(asset->IsIMG() || type == atVTransition ? asAppBundle : asDeviceLibrary);
    asset->SetDuration(seconds);
    asset->SetTitle(title);
    return asset;
}

Studio::Asset Catalogued(Studio::Asset asset)
{
    KIV_ASSERT(GetAssetLibrary()->AddAsset(asset));
    return asset;
}

std::string Describe(const Media::State& media)
{
    const auto& [a, b, c, d, tx, ty] = media.videoTransform;
    return Base::Format(
        "    media %d of %d #%ld %s [%ld +%ld of %ld] fades %ld %ld volume %f fit %d streams %lx tracks "
        "%ld %ld (%.3f %.3f %.3f %.3f %.3f %.3f) input %d '%s' render '%s'\n",
        media.mediaID, media.clipID, media.mediaIndex, Base::FileName(media.asset->GetURL()).c_str(), media.start.value,
        media.duration.value, media.maxDuration.value, media.fadeIn.value, media.fadeOut.value, media.volume,
        media.fitMode, media.availableStreams, media.videoTrackID, media.audioTrackID, a, b, c, d, tx, ty,
        media.replaceable, media.sourceRefID.c_str(), media.renderedURL.c_str());
}

} // namespace

Studio::Studio()
{
    GetAssetLibrary()->CloseLibrary();
    KIV_ASSERT(GetAssetLibrary()->OpenLibrary(false));
    Registry().Enumerate();
}

Studio::~Studio()
{
    GetAssetLibrary()->CloseLibrary();
}

TimelineManager& Studio::Registry() const
{
    return static_cast<TimelineManager&>(*GetTimelineManager());
}

Studio::Asset Studio::AddAsset(AssetType type, const std::string& pathOrURL, double seconds,
                               const std::string& title) const
{
    return Catalogued(NewAsset(type, pathOrURL, seconds, title));
}

Studio::Asset Studio::AddVideo(const std::string& name, double seconds, int width, int height, int rotation) const
{
    MakeMovie(_files.Path(name), {.seconds = seconds, .width = width, .height = height, .rotation = rotation});
    return AddAsset(atVideo, _files.Path(name), seconds, name);
}

Studio::Asset Studio::AddSong(const std::string& name, double seconds) const
{
    MakeSong(_files.Path(name), {.seconds = seconds});
    return AddAsset(atAudio, _files.Path(name), seconds, name);
}

Studio::Asset Studio::AddPhoto(const std::string& name) const
{
    MakePhoto(_files.Path(name));
    return AddAsset(atPhoto, _files.Path(name), kStillSeconds, name);
}

Studio::Asset Studio::AddTransition(const std::string& effect) const
{
    const Asset asset = NewAsset(atVTransition, "transition:" + effect, 1, effect);
    asset->SetInput(0, 0, 0.5, false, "", "");
    asset->SetInput(1, 0.5, 0.5, false, "", "");
    return Catalogued(asset);
}

Studio::Asset Studio::AddTemplate(AssetType type, const std::string& name, const std::string& scene, int inputs) const
{
    const Asset asset = NewAsset(type, _files.Write(name, scene), kStillSeconds, name);
    for (int index = 0; index < inputs; ++index) {
        const std::string placeholder = _files.Path(Base::Format("-Assets/DropZone0%d.jpg", index + 1));
        if (!PI_Paths_FileExists(placeholder)) {
            Base::CreateFolder(Base::ParentFolder(placeholder));
            MakePhoto(placeholder);
        }
        asset->SetInput(index, 0, kStillSeconds, true, std::to_string(1001 + index), placeholder);
    }
    return Catalogued(asset);
}

Studio::Asset Studio::AddBlankVideo() const
{
    return AddVideo(kBlankVideoTitle, 1);
}

Studio::Project Studio::NewProject(const std::string& name) const
{
    return std::static_pointer_cast<Timeline>(Registry().CreateNewTimeline(name));
}

Studio::Project Studio::Reopen(const Project& project)
{
    return Timeline::Open(project->GetName(), project->GetPath(), false);
}

Studio::Clip Studio::MakeClip(const Project& project, const Asset& asset, int64_t length, int64_t sourceStart)
{
    Clip clip = AsClip(project->GetTrack(0)->CreateClip(asset));
    if (length > 0)
        clip->Resize(length);
    clip->SetSourceStart(sourceStart);
    return clip;
}

Studio::Clip Studio::Append(const Project& project, const Asset& asset, int64_t length, int64_t sourceStart)
{
    Clip clip = MakeClip(project, asset, length, sourceStart);
    KIV_ASSERT(project->GetTrack(0)->InsertClip(clip, nullptr));
    return clip;
}

Studio::Clip Studio::Place(const Project& project, const Asset& asset, int64_t start, int64_t length)
{
    Clip clip = MakeClip(project, asset, length);
    project->GetTrackForType(ttBackgroundAudio, 0)->PlaceClipAtTime(clip, Ticks(start));
    return clip;
}

std::string Studio::Render(const Project& project, const Clip& clip, std::function<bool()> isCurrent)
{
    const std::string folder = Base::RenderFolderOfProject(project->GetName()).value();
    const std::string path = Base::JoinPath(folder, Base::Format("%ld.mov", project->GetNextRenderID()));
    Base::CreateFolder(folder);
    MakeMovie(path, {.seconds = 0.1, .sound = Sound::None});

    const std::string url = Base::PathToFileURL(path);
    project->StoreRender(clip->GetMediaAt(0), url, std::move(isCurrent));
    return url;
}

std::string Describe(const Studio::Project& project)
{
    if (!project)
        return "no project";
    std::string text = Base::Format("duration %ld\n", project->GetTimelineDuration().value);
    for (const auto& track : project->GetAllTracks()) {
        text += Base::Format("track %d type %d\n", track->GetTrackID(), track->GetTrackType());
        for (const auto& clip : track->GetAllClips()) {
            text += Base::Format("  clip %d on %d %s [%ld, %ld) transitions %d %d scene '%s'\n", clip->GetClipID(),
                                 clip->GetTrackID(), Base::FileName(clip->GetAssetURL()).c_str(), clip->Start(),
                                 clip->End(), clip->HasHeadTransition(), clip->HasTailTransition(),
                                 clip->GetIMGXML().c_str());
            for (const auto& media : clip->GetAllMedia())
                text += Describe(media->GetState());
        }
    }
    return text;
}

} // namespace Support
