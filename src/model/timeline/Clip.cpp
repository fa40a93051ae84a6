#include "model/timeline/Clip.h"

#include "base/Assert.h"
#include "base/Paths.h"
#include "model/library/ITitleScene.h"
#include "model/storage/TimelineArchive.h"
#include "model/timeline/MediaSetup.h"

#include <algorithm>

namespace TimelineModel {

using namespace LibraryModel;

namespace {

const IAsset& Required(const std::shared_ptr<IAsset>& asset)
{
    KIV_ASSERT(asset);
    return *asset;
}

/// The last keyframer of the scene that animates `parameter`.
std::optional<long> FindKeyframer(ITitleScene& scene, const std::string& parameter)
{
    std::optional<long> found;
    for (const long id : scene.GetObjects("Keyframer")) {
        if (scene.GetParmString(id, "ModifyParameters").find(parameter) != std::string::npos)
            found = id;
    }
    return found;
}

} // namespace

Clip::Clip(std::shared_ptr<IAsset> asset, ProjectLink project, bool createMedia)
    : _project(std::move(project))
    , _asset(std::move(asset))
    , _assetURL(Required(_asset).GetURL())
    , _assetType(_asset->GetAssetType())
{
    const double seconds = _asset->GetDuration();
    _state.duration = Ticks(SnapToFrame(SecondsToTicks(seconds == 0 ? 1.0 : seconds)));
    if (createMedia)
        CreateMedia();
}

void Clip::CreateMedia()
{
    if (IsIMG())
        CreateTemplateMedia();
    else if (_assetType == atVideo || _assetType == atAudio)
        CreateMovieMedia();
    else if (_assetType == atPhoto)
        AddMedia(_asset)->SetDuration(_state.duration);
}

void Clip::CreateTemplateMedia()
{
    const auto own = AddMedia(_asset);
    own->SetDuration(_state.duration);
    if (_assetType == atMontage)
        own->SetFitMode(fmAspectFill, false);

    for (long index = 0; index < _asset->GetInputCount(); ++index) {
        double start = 0;
        double duration = 0;
        bool isPlaceholder = false;
        const auto input = AddMedia(CreateStandAlonePhoto(_asset->GetInput(index, start, duration, isPlaceholder)));
        input->SetSourceRefID(_asset->GetInputSourceRefID(index));
        input->SetIsReplaceable(isPlaceholder);
        input->SetDuration(_state.duration);
    }
}

void Clip::CreateMovieMedia()
{
    const auto media = AddMedia(_asset);
    if (_asset->GetTitle() == kBlankVideoTitle)
        _state.duration = media->GetDuration();
    else if (!media->IsMissing() && media->GetMaxDuration().value != 0)
        _state.duration = media->GetMaxDuration();
}

std::shared_ptr<Media> Clip::AddMedia(std::shared_ptr<IAsset> asset)
{
    auto media = std::make_shared<Media>(std::move(asset), _project, true);
    const auto lock = _project.Lock();
    SetMedia(GetMediaCount(), media);
    return media;
}

void Clip::SetMedia(long index, std::shared_ptr<Media> media)
{
    KIV_ASSERT(index >= 0 && media);
    const auto lock = _project.Lock();
    const auto place = static_cast<size_t>(index);
    _state.media.resize(std::max(_state.media.size(), place + 1));
    media->SetMediaIndex(index);
    _state.media[place] = std::move(media);
}

long Clip::GetMediaCount() const
{
    const auto lock = _project.Lock();
    return std::ssize(_state.media);
}

std::shared_ptr<Media> Clip::GetMediaAt(long index) const
{
    const auto lock = _project.Lock();
    if (index < 0 || index >= std::ssize(_state.media))
        return nullptr;
    return _state.media[static_cast<size_t>(index)];
}

std::shared_ptr<IMedia> Clip::GetFirstReplaceableMedia() const
{
    const auto lock = _project.Lock();
    const auto found = std::ranges::find_if(_state.media, &Media::IsReplaceable);
    return IsIMG() && found != _state.media.end() ? *found : nullptr;
}

void Clip::ForgetRows()
{
    const auto lock = _project.Lock();
    _state.clipID = kNotStored;
    for (const auto& media : _state.media) {
        if (media)
            media->SetMediaID(kNotStored);
    }
}

bool Clip::IsRenderRequired() const
{
    const auto media = GetMediaAt(0);
    return media && media->IsRenderRequired();
}

bool Clip::IsRendered() const
{
    const auto media = GetMediaAt(0);
    return media && media->IsRendered();
}

void Clip::ResetIsRendered()
{
    if (const auto media = GetMediaAt(0); media && IsIMG())
        media->SetRenderedURL({}, false);
}

std::string Clip::GetIMGXML()
{
    if (!IsIMG())
        return {};

    const auto lock = _project.Lock();
    if (!_state.sceneXML)
        SetIMGXML(PI_Paths_StringFromFileURL(_assetURL).value_or(""), false, true);
    return _state.sceneXML ? *_state.sceneXML : std::string();
}

void Clip::SetIMGXML(std::string xml, bool updateArchive, bool keepRendered)
{
    if (xml.empty())
        return;

    const auto lock = _project.Lock();
    _state.sceneXML = std::make_shared<const std::string>(std::move(xml));
    if (const auto media = GetMediaAt(0); media && !keepRendered)
        media->SetRenderedURL({}, false);

    // The media rows go with the scene, so that neither the file nor an undo pairs it with another scene's movie.
    if (TimelineArchive* archive = _project.GetArchive(); archive && updateArchive)
        archive->UpdateClip(*this, true);
}

std::optional<stPanAndZoom> Clip::GetPanAndZoomData(ITitleScene& scene) const
{
    if (!_project.Read(_state.sceneXML))
        return std::nullopt;

    const std::optional<long> position = FindKeyframer(scene, "PositionX");
    const std::optional<long> scale = FindKeyframer(scene, "ScaleX");
    if (!position || !scale)
        return std::nullopt;

    const auto poseAtKey = [&](long key) {
        return stPanAndZoom::Pose{.positionX = scene.GetKeyValue(*position, "PositionX", key),
                                  .positionY = scene.GetKeyValue(*position, "PositionY", key),
                                  .scaleX = scene.GetKeyValue(*scale, "ScaleX", key),
                                  .scaleY = scene.GetKeyValue(*scale, "ScaleY", key)};
    };
    return stPanAndZoom{.start = poseAtKey(0), .end = poseAtKey(1)};
}

void Clip::PreTrimClip(Time start, Time duration)
{
    const auto lock = _project.Lock();
    const auto media = GetMediaAt(0);
    if (!media || (_assetType != atVideo && _assetType != atAudio))
        return;

    media->SetStartTime(start);
    media->SetDuration(duration);
    _state.duration = duration;
}

void Clip::ExtendHead(int64_t ticks)
{
    const auto lock = _project.Lock();
    _state.start.value -= ticks;
    _state.duration.value += ticks;
    if (const auto media = GetMediaAt(0))
        media->ExtendHead(ticks);
}

void Clip::ExtendTail(int64_t ticks)
{
    const auto lock = _project.Lock();
    _state.duration.value += ticks;
    if (const auto media = GetMediaAt(0))
        media->ExtendTail(ticks);
}

void Clip::Resize(int64_t length)
{
    const auto lock = _project.Lock();
    _state.duration = Ticks(length);
    if (const auto media = GetMediaAt(0))
        media->SetDuration(Ticks(length));
}

void Clip::SetSourceStart(int64_t ticks)
{
    if (const auto media = GetMediaAt(0))
        media->SetStartTime(Ticks(ticks));
}

bool Clip::IsBoundBySource() const
{
    return GetMediaAt(0) && !IsIMG() && (_assetType == LibraryModel::atVideo || _assetType == LibraryModel::atAudio);
}

int64_t Clip::LongestFromSourceStart() const
{
    if (!IsBoundBySource())
        return kUnlimitedTicks;
    const auto media = GetMediaAt(0);
    return media->GetMaxDuration().value - std::max<int64_t>(media->GetStartTime().value, 0);
}

std::shared_ptr<Clip> Clip::Duplicate() const
{
    const auto lock = _project.Lock();
    auto duplicate = std::make_shared<Clip>(_asset, _project, false);
    duplicate->_state.start = _state.start;
    duplicate->_state.duration = _state.duration;
    duplicate->_state.sceneXML = _state.sceneXML;
    for (const auto& media : _state.media)
        duplicate->SetMedia(media->GetMediaIndex(), media->Duplicate());
    return duplicate;
}

} // namespace TimelineModel
