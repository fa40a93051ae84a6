#include "app/preview/CompositionController.h"

#include "app/globals/IEditor.h"
#include "app/globals/Texts.h"
#include "app/preview/ClipActions.h"
#include "app/preview/InlineTextEditor.h"
#include "app/preview/PanAndZoomEditor.h"
#include "app/preview/PlayerController.h"
#include "app/preview/PreviewDrops.h"
#include "app/preview/QuickGuideView.h"
#include "app/preview/SourceMarks.h"
#include "app/preview/TouchManipulator.h"
#include "app/preview/TransformWidget.h"
#include "model/library/IAsset.h"
#include "model/timeline/IClip.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/ITrack.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/TapGesture.h"
#include "render/IPlayer.h"

using namespace LibraryModel;
using TimelineModel::Time;

namespace {

constexpr int64_t kFrameTicks = 20;

} // namespace

CompositionController::CompositionController()
{
    // Before the player's own observers, so that a typed text is stored while its scene is still loaded.
    globals().addUpdateTimelineObserver(this, &CompositionController::observeUpdateTimeline);
    globals().addCurrentTimeObserver(this, &CompositionController::observeUpdateCurrentTime);
    globals().addSelectedClipObserver(this, &CompositionController::observeSelectedClip);
    globals().addCombinedObserver(this, [this] {
        observeUpdateTimeline();
        observeUpdateCurrentTime();
        observeSelectedClip();
    });

    buildViews();
    connect(_textEditor.get(), &InlineTextEditor::editingChanged, this, [this] {
        _textEditor->clip() ? globals().editor()->disableButtons() : globals().editor()->enableButtons();
        updateControls();
    });
}

CompositionController::~CompositionController() = default;

void CompositionController::prepareToRelease()
{
    finishEdits();
    _playerController->prepareToRelease();
}

void CompositionController::viewWillDisappear()
{
    finishEdits();
}

void CompositionController::viewDidDisappear()
{
    if (_isFullscreen && _playerController->playerState() != psReleased)
        switchFullscreen();
}

void CompositionController::finishEdits()
{
    dismissTextEditing(true);
    _manipulator->finish();
}

void CompositionController::dismissTextEditing(bool resign)
{
    _textEditor->dismissTextEditing(resign);
}

void CompositionController::attributePanelDissmissed()
{
    _infoButton->setSelected(false);
}

void CompositionController::dragClip(const ClipHandle& clip, UI::Gesture& gesture)
{
    _drops->dragClip(clip, gesture, _playerController->playerMode() == pmAsset);
}

// Following the project

void CompositionController::observeUpdateTimeline()
{
    updateQuickGuide();
    _precisionButton->setEnabled(primaryTrack()->GetClipCount() >= 2);
    // A drop selects its clip while the drag still runs.
    updateSelectionButtons();
    observeUpdateCurrentTime();
}

void CompositionController::observeUpdateCurrentTime()
{
    updatePanAndZoomAndTransformOverlay();
    if (!globals().isPlaying())
        _splitButton->setEnabled(globals().getTimeline()->CanSplitClip(globals().getCurrentTime()));
}

void CompositionController::observeSelectedClip()
{
    updatePanAndZoomAndTransformOverlay();
    updateSelectionButtons();

    // Loads the scene ahead of an edit.
    if (const ClipHandle clip = globals().getSelectedClip(); clip && !globals().isDragging() && isPreviewingTimeline())
        globals().getRMPlayer()->SetCurrentTime(clip == editableClip() ? globals().getCurrentTime()
                                                                       : clip->GetStartTime());
}

void CompositionController::updateSelectionButtons()
{
    const ClipHandle clip = globals().isDragging() ? nullptr : globals().getSelectedClip();
    _deleteButton->setEnabled(clip != nullptr);
    _infoButton->setEnabled(clip && clip->GetAssetType() != atVTransition);
}

void CompositionController::updateQuickGuide()
{
    const bool isEmpty = isPreviewingTimeline() && globals().getTimeline()->GetTimelineDuration().value == 0;
    showQuickGuide(isEmpty ? localized("TOUCH_AND_HOLD_TIP") : QString());
}

void CompositionController::showQuickGuide(const QString& text)
{
    const bool shows = !text.isEmpty() && !globals().isPhone();
    _quickGuideView->setText(text);
    _quickGuideView->setHidden(!shows);
    for (const auto& button : {_playPauseButton, _backToBegining, _jumpToEnd})
        button->setEnabled(!shows);
}

/// Shows the controls that go with what the player shows and does.
void CompositionController::updateControls()
{
    const PlayerMode mode = _playerController->playerMode();
    const AssetHandle asset = _playerController->getCurrentAsset();
    const AssetType type = asset ? asset->GetAssetType() : atUnknown;
    const bool isTyping = _textEditor->clip() != nullptr;

    const bool showsTools = mode == pmTimeline && !_isFullscreen && _playerController->playerState() != psPlaying;
    for (const auto& button : {_infoButton, _splitButton, _deleteButton, _precisionButton})
        button->setHidden(!showsTools || isTyping);
    for (const auto& button : {_playPauseButton, _backToBegining, _jumpToEnd})
        button->setHidden(mode == pmMedia || type == atPhoto || isTyping);
    _fullscreenButton->setEnabled(!isTyping);

    const bool isPlaying = globals().isPlaying();
    _playPauseButton->setImage(UI::Image::named(isPlaying ? "pausebutton.png" : "playbutton.png"));
    _playPauseButton->setImage(
        UI::Image::named(isPlaying ? "editorPauseButtonDisabled.png" : "editorPlayButtonDisabled.png"),
        UI::Button::Disabled);

    _sourceMarks->show(asset ? type != atPhoto : mode == pmTimeline && _isFullscreen,
                       !_isFullscreen && (type == atVideo || type == atAudio));
    updatePanAndZoomAndTransformOverlay();
}

void CompositionController::showTransformOverlay(bool show)
{
    show ? updatePanAndZoomAndTransformOverlay() : _transformOverlay->setHidden(true);
}

void CompositionController::updatePanAndZoomAndTransformOverlay()
{
    const ClipHandle clip = isPreviewingTimeline() && !globals().isPlaying() ? editableClip() : nullptr;
    if (_textEditor->clip() != clip)
        dismissTextEditing(true);
    _panAndZoom->update(clip);
    if (!_drops->isOverMontage())
        updateTransformOverlay(_textEditor->clip() ? nullptr : clip);
}

void CompositionController::updateTransformOverlay(const ClipHandle& clip)
{
    // A scene that is still loading is not waited for: its first frame leads here again.
    const auto scene = clip && globals().getRMPlayer()->IsSceneLoaded() ? LiveScene::of(clip) : std::nullopt;
    const long objectID = scene ? scene->touchedObject() : LiveScene::kNoObject;
    if (objectID == LiveScene::kNoObject)
        return _transformOverlay->setHidden(true);

    const auto key = _panAndZoom->keyIndex();
    _transformOverlay->outline(scene->boundsOf(objectID), clip->GetAssetType() != atPreset ? TransformWidget::Editing
                                                          : !key                           ? TransformWidget::None
                                                          : key == 0                       ? TransformWidget::StartFrame
                                                                                           : TransformWidget::EndFrame);
}

// Sources

bool CompositionController::isPreviewingTimeline() const
{
    return _playerController->playerMode() == pmTimeline;
}

void CompositionController::switchToTimelinePlayer()
{
    _playerController->switchToTimeline();
    _playerController->seek(globals().getCurrentTime());
    updateQuickGuide();
    updateControls();
}

void CompositionController::switchToSourcePlayer(const AssetHandle& asset)
{
    finishEdits();
    if (asset) {
        _playerController->switchToAsset(asset);
        _sourceMarks->reset();
    } else {
        globals().editor()->pausePlayback();
    }
    showQuickGuide(asset ? QString() : localized("TAP_TO_PREVIEW_TIP"));
    showTransformOverlay(false);
}

void CompositionController::switchToTrimPlayer(const MediaHandle& media, Time seekTo)
{
    finishEdits();
    _playerController->switchToMedia(media);
    _playerController->seek(seekTo);
}

void CompositionController::seekDuringTrim(Time time)
{
    _playerController->seek(time);
}

void CompositionController::startRender()
{
    finishEdits();
    _playerController->switchToNone();
    _playerController->releaseIMGPlayer();
}

/// Also comes when an export on the share page is cancelled, while this pane is away.
void CompositionController::finishRender()
{
    if (!view()->isInWindow())
        return;
    _playerController->createIMGPlayer();
    _playerController->switchToTimeline();
}

// Transport

void CompositionController::pause()
{
    _playerController->pause();
}

void CompositionController::play()
{
    _playerController->play();
}

void CompositionController::playPauseComposition()
{
    finishEdits();
    globals().isPlaying() ? _playerController->pause() : _playerController->play();
}

void CompositionController::backToBeginning()
{
    if (isPreviewingTimeline()) {
        globals().setCurrentTime({}, nullptr);
        globals().editor()->makeStoryboardClipVisible(0);
    } else if (_playerController->playerMode() == pmAsset) {
        _playerController->seek({});
    }
}

void CompositionController::jumpToEnd()
{
    if (isPreviewingTimeline()) {
        const TrackHandle track = primaryTrack();
        globals().setCurrentTime({globals().getTimeline()->GetTimelineDuration().value - kFrameTicks}, nullptr);
        globals().editor()->makeStoryboardClipVisible(
            track->GetIndexAtTime({track->GetTrackDuration().value - kFrameTicks}));
    } else if (_playerController->playerMode() == pmAsset) {
        _playerController->seek(_playerController->getDuration());
    }
}

// What the player tells

void CompositionController::playerUpdateMode(PlayerMode)
{
    updateControls();
}

void CompositionController::playerUpdateState(PlayerState state)
{
    globals().setIsPlaying(state == psPlaying || state == psScrubbing);
    updateControls();
}

void CompositionController::playerUpdateTime(Time time)
{
    globals().editor()->updatePlayerTime(time);
    _sourceMarks->showTime(time);
}

void CompositionController::playerTouchesMoved(const UI::Touch& touch)
{
    if (touch.hasMoved())
        dismissTextEditing(true);
    if (isPreviewingTimeline())
        _manipulator->touchMoved(touch);
}

void CompositionController::playerTouchesEnded(const UI::Touch&)
{
    _manipulator->touchEnded();
}

void CompositionController::playerTouchesCancelled(const UI::Touch&)
{
    _manipulator->touchCancelled();
}

void CompositionController::playerPinchGesture(UI::PinchGesture& gesture)
{
    dismissTextEditing(true);
    if (isPreviewingTimeline())
        _manipulator->pinch(gesture);
}

void CompositionController::playerRotateGesture(UI::RotationGesture& gesture)
{
    dismissTextEditing(true);
    if (isPreviewingTimeline())
        _manipulator->rotate(gesture);
}

void CompositionController::playerTapGesture(UI::TapGesture&)
{
    if (_textEditor->clip())
        dismissTextEditing(true);
    else if (isPreviewingTimeline() && !globals().isPlaying())
        _textEditor->begin();
}

void CompositionController::playerDoubleTapGesture(UI::TapGesture& gesture)
{
    finishEdits();
    ClipActions::showInfoAtPlayhead(gesture, *view());
}

void CompositionController::playerPanGesture(UI::PanGesture& gesture)
{
    if (gesture.state() == UI::Gesture::State::Began && !_isFullscreen)
        _dragClip = makeSourceClip();
    if (const ClipHandle clip = gesture.isOver() ? std::exchange(_dragClip, nullptr) : _dragClip)
        globals().dragClip(clip, gesture);
}

ClipHandle CompositionController::makeSourceClip()
{
    const AssetHandle asset = _playerController->getCurrentAsset();
    if (!asset || globals().isDragging())
        return nullptr;
    if (globals().isPrecisionEditor())
        globals().editor()->hidePrecisionTrimmer();

    const ClipHandle clip = globals().getTimeline()->GetTrack(0)->CreateClip(asset);
    _sourceMarks->preTrim(*clip);
    globals().replaceDefaultTextForClip(clip);
    globals().setDragSource(dsOutside);
    return clip;
}
