#include "app/preview/PreviewDrops.h"

#include "app/globals/IEditor.h"
#include "app/preview/TransformWidget.h"
#include "model/timeline/IClip.h"
#include "model/timeline/IMedia.h"
#include "model/timeline/ITimeline.h"
#include "platform/ui/Gesture.h"
#include "render/IPlayer.h"

using namespace LibraryModel;

namespace {

bool isDropZone(const LiveScene& scene, long objectID)
{
    const auto edit = scene->GetSceneEdit();
    const auto object = edit->GetObjectByID(objectID);
    const auto alpha = object ? object->GetParameter("ObjectColorAlpha") : nullptr;
    const long provider = edit->GetImageProvider(objectID);
    const double time = edit->GetCurrentTime();
    return provider != LiveScene::kNoObject && alpha && alpha->GetCalcValueAsDouble() != 0
           && time >= object->GetObjectTimeStart() && time <= object->GetObjectTimeEnd()
           && scene->IsParmBitValueSet(provider, "Modifiable", "mtDrop");
}

} // namespace

PreviewDrops::PreviewDrops(const UI::View& picture, TransformWidget& overlay)
    : _picture(picture)
    , _overlay(overlay)
{
}

void PreviewDrops::dragClip(const ClipHandle& clip, const UI::Gesture& gesture, bool showsAsset)
{
    if (!globals().getRMPlayer()->IsInitialized())
        return;

    const QPointF location = gesture.locationIn(&_picture);
    const bool isInside = _picture.isShowing() && _picture.bounds().contains(location);
    const bool isDropped = isInside && gesture.state() == UI::Gesture::State::Ended;
    const AssetType type = clip->GetAssetType();
    const ClipHandle target = clipUnderPlayhead();
    const bool fillsZones = target && target->GetAssetType() == atMontage && (type == atPhoto || type == atVideo);

    if (fillsZones && isInside && gesture.isRunning()) {
        setOverMontage(true);
        hover(target, location);
        return;
    }
    if (fillsZones && isDropped)
        fillZone(target, clip);
    else if (isDropped && globals().dragSource() == dsOutside && type != atVTransition && type != atAudio)
        replaceOrPreview(clip, gesture, showsAsset);

    _dropId = LiveScene::kNoObject;
    if (_isOverMontage)
        _overlay.setHidden(true);
    if (gesture.isOver())
        setOverMontage(false);
}

/// A montage that has a rendered movie has no scene to find the zones in, unless it is drawn live.
void PreviewDrops::setOverMontage(bool isOver)
{
    if (std::exchange(_isOverMontage, isOver) == isOver)
        return;
    const auto player = globals().getRMPlayer();
    player->SetForceLiveIMG(isOver);
    player->SetCurrentTime(globals().getCurrentTime());
    player->RenderSample();
    globals().postCurrentTime(&_picture);
}

void PreviewDrops::hover(const ClipHandle& montage, QPointF location)
{
    _dropId = LiveScene::kNoObject;
    _overlay.setHidden(true);
    const auto scene = LiveScene::of(montage);
    if (!scene)
        return;

    (*scene)->SetNeedCalculateBounds();
    const auto hits = (*scene)->GetMouseFeedback();
    hits->MouseFeedback(location.x() / _picture.width(), location.y() / _picture.height());
    for (long index = 0; index < hits->GetCount(); ++index) {
        if (isDropZone(*scene, hits->GetObject(index))) {
            _dropId = hits->GetObject(index);
            return _overlay.outline(scene->boundsOf(_dropId), TransformWidget::DropTarget);
        }
    }
}

void PreviewDrops::fillZone(const ClipHandle& montage, const ClipHandle& clip) const
{
    const auto scene = _dropId != LiveScene::kNoObject ? LiveScene::of(montage) : std::nullopt;
    if (!scene)
        return;

    const std::string zone =
        (*scene)->GetParmString((*scene)->GetSceneEdit()->GetImageProvider(_dropId), "SourceRefID");
    for (long index = 0; index < montage->GetMediaCount(); ++index) {
        const MediaHandle input = montage->GetMedia(index);
        if (input->GetSourceRefID().empty() || zone.find(input->GetSourceRefID()) == std::string::npos)
            continue;

        globals().beginTransaction();
        clip->GetMedia(0)->CopyTo(*input);
        input->SetFitMode(montage->GetMedia(0)->GetFitMode(), false);
        input->UpdateArchive();
        montage->SetIMGXML(montage->GetIMGXML(), /*updateArchive=*/false, /*keepRendered=*/false);
        // The dragged range and its fades may outlast the montage. Laying the track out again fits them to it and
        // stores them, as opening the project would.
        primaryTrack()->ChangeClipDuration(montage, montage->GetDuration());
        globals().postUpdateTimeline(&_picture, tuParameters, primaryTrack(), montage);
        globals().commitTransaction();
    }
}

void PreviewDrops::replaceOrPreview(const ClipHandle& clip, const UI::Gesture& gesture, bool showsAsset)
{
    IEditor& editor = *globals().editor();
    editor.dismissTextEditing(true);
    editor.hidePrecisionTrimmer();
    if (showsAsset || globals().getTimeline()->GetTimelineDuration().value == 0)
        editor.switchToSourcePlayer(clip->GetAsset());
    else
        editor.handleReplaceAtCurrentTime(clip, {gesture.locationIn(editor.view().get()), QSizeF(1, 1)},
                                          *editor.view());
}
