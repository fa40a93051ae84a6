#pragma once

#include "app/globals/IPreviewPane.h"
#include "app/preview/PlayerControllerDelegate.h"

class InlineTextEditor;
class PanAndZoomEditor;
class PreviewDrops;
class QuickGuideView;
class SourceMarks;
class TouchManipulator;
class TransformWidget;

namespace UI {
class Button;
class ImageView;
class Label;
} // namespace UI

/// The preview pane: the primary player between a title bar and a tool bar. It keeps its buttons and overlays in step
/// with the project and the player, and hands each kind of editing to a collaborator.
class CompositionController : public IPreviewPane, private PlayerControllerDelegate {
public:
    CompositionController();
    ~CompositionController() override;

    void calculateLayout(UI::Orientation orientation) override;
    bool isFullscreen() const override { return _isFullscreen; }
    bool isAnimating() const override { return _isAnimating; }
    void dragClip(const ClipHandle& clip, UI::Gesture& gesture) override;

    PlayerController* playerController() override { return _playerController.get(); }
    void reattachPlayerController() override;
    bool isPreviewingTimeline() const override;
    void pause() override;
    void play() override;
    void switchToSourcePlayer(const AssetHandle& asset) override;
    void switchToTimelinePlayer() override;
    void switchToTrimPlayer(const MediaHandle& media, TimelineModel::Time seekTo) override;
    void seekDuringTrim(TimelineModel::Time time) override;

    void dismissTextEditing(bool resign) override;
    void showTransformOverlay(bool show) override;
    void updatePanAndZoomAndTransformOverlay() override;
    void attributePanelDissmissed() override;
    /// A flag for the pane's owner; nothing here depends on it.
    bool isPanAndZoom() const { return _isPanAndZoom; }
    void setIsPanAndZoom(bool isPanAndZoom) { _isPanAndZoom = isPanAndZoom; }
    void startRender() override;
    void finishRender() override;
    void prepareToRelease() override;

    void viewWillDisappear() override;
    void viewDidDisappear() override;

private:
    // CompositionControllerLayout.cpp
    void buildViews();
    void addToolButtons();
    std::shared_ptr<UI::Button> addButton(const QString& name, const QString& disabledImage);
    void layoutButtons(const QRectF& toolBar);
    void switchFullscreen();

    // CompositionController.cpp
    void observeUpdateTimeline();
    void observeUpdateCurrentTime();
    void observeSelectedClip();
    void updateControls();
    void updateSelectionButtons();
    void updateQuickGuide();
    /// An empty text hides the guide.
    void showQuickGuide(const QString& text);
    void updateTransformOverlay(const ClipHandle& clip);
    void finishEdits();
    void playPauseComposition();
    void backToBeginning();
    void jumpToEnd();

    void playerUpdateMode(PlayerMode mode) override;
    void playerUpdateState(PlayerState state) override;
    void playerUpdateTime(TimelineModel::Time time) override;
    void playerTouchesMoved(const UI::Touch& touch) override;
    void playerTouchesEnded(const UI::Touch& touch) override;
    void playerTouchesCancelled(const UI::Touch& touch) override;
    void playerPinchGesture(UI::PinchGesture& gesture) override;
    void playerRotateGesture(UI::RotationGesture& gesture) override;
    void playerTapGesture(UI::TapGesture& gesture) override;
    void playerDoubleTapGesture(UI::TapGesture& gesture) override;
    void playerPanGesture(UI::PanGesture& gesture) override;
    ClipHandle makeSourceClip();

    std::shared_ptr<UI::ImageView> _backgroundView;
    std::shared_ptr<UI::View> _playerParentView;
    std::shared_ptr<UI::Label> _projectNameLabel;
    std::shared_ptr<UI::Button> _infoButton;
    std::shared_ptr<UI::Button> _splitButton;
    std::shared_ptr<UI::Button> _deleteButton;
    std::shared_ptr<UI::Button> _playPauseButton;
    std::shared_ptr<UI::Button> _backToBegining;
    std::shared_ptr<UI::Button> _jumpToEnd;
    std::shared_ptr<UI::Button> _fullscreenButton;
    std::shared_ptr<UI::Button> _precisionButton; ///< It has no frame and no effect.
    std::shared_ptr<TransformWidget> _transformOverlay;
    std::shared_ptr<QuickGuideView> _quickGuideView;
    std::shared_ptr<UI::ImageView> _overlayFrame;

    std::shared_ptr<PlayerController> _playerController;
    std::unique_ptr<SourceMarks> _sourceMarks;
    std::unique_ptr<PanAndZoomEditor> _panAndZoom;
    std::unique_ptr<TouchManipulator> _manipulator;
    std::unique_ptr<InlineTextEditor> _textEditor;
    std::unique_ptr<PreviewDrops> _drops;

    ClipHandle _dragClip; ///< Being dragged out of the preview.
    bool _isFullscreen = false;
    bool _isAnimating = false;
    bool _isPanAndZoom = false;
};
