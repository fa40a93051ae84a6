#include "app/editor/EditorController.h"
#include "app/globals/IRenderPage.h"
#include "app/globals/KivGlobals.h"
#include "app/widgets/Covering.h"
#include "model/timeline/ITimeline.h"

using namespace TimelineModel;

// Edits

void EditorController::performUndo()
{
    globals().trackWithPage("Editor", "Undo");
    takeHistoryStep(&ITimeline::UndoTransaction);
}

void EditorController::performRedo()
{
    globals().trackWithPage("Editor", "Redo");
    takeHistoryStep(&ITimeline::RedoTransaction);
}

void EditorController::takeHistoryStep(HistoryStep step)
{
    pausePlayback();

    const TimelineHandle timeline = globals().getTimeline();
    Time time;
    ClipHandle clip;
    if (!(*timeline.*step)(time, clip)) {
        globals().reportStorageError();
        return;
    }
    const TrackHandle track = timeline->GetTrackForClip(clip);
    if (!track)
        clip = nullptr;
    const long index = track ? track->GetClipIndex(clip) : -1;
    globals().postCombined(this, tuUndoRedo, track, clip, time, clip, index, nullptr, true);
}

void EditorController::deleteSelectedClip()
{
    const ClipHandle clip = globals().getSelectedClip();
    const TrackHandle track = globals().getTimeline()->GetTrackForClip(clip);
    if (!track)
        return;

    globals().beginTransaction("Remove Clip");
    track->RemoveClip(clip);
    globals().postUpdateTimeline(this, tuRemove, track, clip);
    globals().clearSelectionAndPost(this);
    globals().commitTransaction();
    globals().trackWithPage("DeleteSelectedClip");
}

void EditorController::removeEffectFromSelectedClip()
{
    const ClipHandle clip = globals().getSelectedClip();
    const TrackHandle track = globals().getTimeline()->GetTrackForClip(clip);
    const MediaHandle input = track ? clip->GetMedia(1) : nullptr;
    if (!input)
        return;

    globals().beginTransaction("Replace Clip");
    const ClipHandle plain = track->CreateClip(input->GetAsset());
    plain->GetMedia(0)->SetFitMode(input->GetFitMode(), false);
    plain->GetMedia(0)->SetVolume(input->GetVolume());
    track->ReplaceClip(plain, clip, true);
    globals().postUpdateTimeline(this, tuInsert, track, clip);
    globals().setSelectedClipAndPost(plain, globals().getSelectedClipIndex(), nullptr, this, false);
    globals().commitTransaction();
    globals().trackWithPage("RemoveEffectFromClip");
}

void EditorController::splitTrack(const TrackHandle& track)
{
    if (const ClipHandle secondPart = track->SplitClip(globals().getCurrentTime()))
        globals().postUpdateTimeline(this, tuSplit, track, secondPart);
}

// The source switch

void EditorController::handleSourceTap()
{
    if (_sourceButton->isSelected())
        return;
    switchToSourcePlayer(AssetHandle(_lastSourceAsset));
    globals().trackWithPage("Preview", "Tap on Source switch");
}

void EditorController::handleTimelineTap()
{
    globals().trackWithPage("Preview", "Tap on Timeline switch");
    if (!_timelineButton->isSelected())
        switchToTimelinePlayer();
}

void EditorController::switchToSourcePlayer(const AssetHandle& asset)
{
    _sourceButton->setSelected(true);
    _timelineButton->setSelected(false);
    _lastSourceAsset = asset;
    tell(&IPreviewPane::switchToSourcePlayer, asset);
    showComposition();
}

void EditorController::switchToTimelinePlayer()
{
    _sourceButton->setSelected(false);
    _timelineButton->setSelected(true);
    tell(&IPreviewPane::switchToTimelinePlayer);
}

// Other pages

void EditorController::doRender()
{
    const auto page = _renderView.expired() ? globals().factory().renderPage() : nullptr;
    if (!page)
        return;
    pausePlayback();
    tell(&IPreviewPane::startRender);
    coverWithPage(*view(), page, 0.4);
    setRenderView(page->view());
    page->renderTimelineClips();
}

void EditorController::exportProject()
{
    if (globals().checkCanShare(*globals().getTimeline()))
        showExportView();
}

void EditorController::showExportView()
{
    resignFirstResponder();
    globals().showExport(true);
}

void EditorController::backToProjects()
{
    resignFirstResponder();
    globals().showProjects(true);
}

void EditorController::showHelp()
{
    globals().showHelp();
}

QString EditorController::getTimelineName() const
{
    return QString::fromStdString(globals().getTimeline()->GetName());
}

// Between the panes

void EditorController::dragClip(const ClipHandle& clip, UI::Gesture& gesture)
{
    tell(&IStorylinePane::dragClip, clip, gesture);
    tell(&IPreviewPane::dragClip, clip, gesture);
}

void EditorController::setIsLeftTrimBracket(bool left, bool right)
{
    tell(&IStorylinePane::setIsLeftTrimBracket, left, right);
}

void EditorController::trimStoryboardClip(const ClipHandle& clip, int64_t amount)
{
    tell(&IStorylinePane::trimStoryboardClip, clip, amount);
}

void EditorController::handleReplaceAtCurrentTime(const ClipHandle& clip, const QRectF& rect, UI::View& view)
{
    tell(&IStorylinePane::handleReplaceAtCurrentTime, clip, rect, view);
}

void EditorController::switchToTrimPlayer(const MediaHandle& media, Time seekTo)
{
    tell(&IPreviewPane::switchToTrimPlayer, media, seekTo);
}

PlayerController* EditorController::getCompPlayerController()
{
    return _compositionController ? _compositionController->playerController() : nullptr;
}

bool EditorController::isPreviewingTimeline() const
{
    return _compositionController ? _compositionController->isPreviewingTimeline() : _timelineButton->isSelected();
}
