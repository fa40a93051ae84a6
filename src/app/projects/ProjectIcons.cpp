#include "app/projects/ProjectIcons.h"

#include "app/globals/KivGlobals.h"
#include "app/thumbnails/PiconWaveformManager.h"
#include "base/Queue.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/Ticks.h"
#include "platform/media/StillImage.h"
#include "render/IRender.h"

#include <QImage>
#include <QPainter>

using namespace LibraryModel;
using namespace TimelineModel;

namespace {

constexpr AV::PixelSize kIconSize{200, 112};
constexpr double kJpegQuality = 0.85;

bool hasPicture(const IClip& clip)
{
    const MediaHandle media = clip.GetMedia(0);
    return media && !media->IsMissing() && clip.GetAssetType() != atVTransition
           && clip.GetAsset()->GetTitle() != "BlankVideo.mov";
}

ClipHandle firstClipWithPicture(const ITimeline& project)
{
    const TrackHandle track = project.GetTrackForType(ttPrimaryVideo, 0);
    for (long index = 0; track && index < track->GetClipCount(); ++index) {
        if (ClipHandle clip = track->GetClip(index); hasPicture(*clip))
            return clip;
    }
    return nullptr;
}

std::vector<uint8_t> placeholderIcon()
{
    AV::Bitmap bitmap(kIconSize);
    QImage canvas(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    UI::Image::named("BlankVideoIcon.png").draw(painter, canvas.rect());
    painter.end();
    return AV::EncodeJpeg(bitmap, kJpegQuality);
}

} // namespace

ProjectIcons::ProjectIcons(std::function<void(const std::string&)> didStore)
    : _didStore(std::move(didStore))
{
}

void ProjectIcons::requestPicon(const TimelineHandle& project)
{
    const ClipHandle clip = firstClipWithPicture(*project);
    if (!clip)
        store(*project, placeholderIcon());
    else if (const auto key = generatePiconKey(*clip))
        requestThumbnail(project, *key);
    else
        requestFrame(project, clip);
}

std::optional<PiconWaveformRenderKey> ProjectIcons::generatePiconKey(const IClip& clip)
{
    if (clip.GetAssetType() != atVideo && clip.GetAssetType() != atPhoto)
        return std::nullopt;
    const Time inPoint = clip.GetMedia(0)->GetStartTime();
    return PiconWaveformRenderKey{.assetURL = clip.GetAssetURL(),
                                  .position = {inPoint.value, static_cast<int32_t>(inPoint.timescale)},
                                  .longestDimension = kIconSize.width};
}

void ProjectIcons::requestThumbnail(const TimelineHandle& project, const PiconWaveformRenderKey& key)
{
    const auto storeIfCached = [this, project, key] {
        const auto thumbnail = globals().piconWaveformManager()->GetPiconWaveform(key);
        if (thumbnail)
            store(*project, thumbnail->data);
        return thumbnail != nullptr;
    };
    if (!storeIfCached())
        globals().piconWaveformManager()->RequestPiconWaveform(key, _requests.Guard(storeIfCached));
}

void ProjectIcons::requestFrame(const TimelineHandle& project, const ClipHandle& clip)
{
    using Frame = std::shared_ptr<const AV::Bitmap>;
    const auto renderer = globals().getRMRender();
    const auto deliver = _requests.Guard(
        [this](const ClipHandle& rendered, const Frame& image) { iconReturnedForClip(rendered, image.get()); });
    _iconRenders[clip] = project;
    renderer->SubmitImageJob(clip, Ticks(HalfOf(clip->GetDuration().value)), project,
                             [deliver](ClipHandle rendered, RenderModel::RenderJobResult, Frame image) {
                                 Base::MainQueue().Async(std::bind_front(deliver, rendered, image));
                             });
}

void ProjectIcons::iconReturnedForClip(const ClipHandle& clip, const AV::Bitmap* image)
{
    const auto render = _iconRenders.extract(clip);
    if (render && image && !image->IsEmpty())
        store(*render.mapped(), AV::EncodeJpeg(image->Scaled(kIconSize), kJpegQuality));
    shutdownRenderSoon();
}

void ProjectIcons::shutdownRenderSoon()
{
    _shutdownRender.StartOnce(1.0, [] {
        if (const auto renderer = globals().getRMRender(); !renderer->HasJobs())
            renderer->Shutdown();
    });
}

void ProjectIcons::cancelRequests()
{
    _requests.Invalidate();
    for (const auto& [clip, project] : std::exchange(_iconRenders, {})) {
        globals().getRMRender()->CancelJob(clip);
        shutdownRenderSoon();
    }
}

void ProjectIcons::store(ITimeline& project, std::vector<uint8_t> icon)
{
    // Redrawing the row of a project that cannot be written would only ask for its icon again.
    if (project.SetIcon(std::move(icon)))
        Base::MainQueue().Async(_requests.Guard([this, name = project.GetName()] { _didStore(name); }));
}
