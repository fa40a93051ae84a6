#pragma once

#include "app/editor/AttributesSession.h"
#include "app/globals/IAlbumPane.h"
#include "app/globals/IEditor.h"
#include "app/globals/IPrecisionTrimmer.h"
#include "app/globals/IPreviewPane.h"
#include "app/globals/IStorylinePane.h"

class OrientedBackground;
enum TimelineUpdateType : int;

namespace UI {
class Image;
class ImageView;
class Label;
} // namespace UI

/// The page on which a project is edited. It places the three panes, carries out the commands of its own buttons and
/// passes messages between the panes. A message to a pane that is not there is dropped.
class EditorController : public IEditor {
public:
    EditorController();

    std::shared_ptr<IPreviewPane> compositionController() const { return _compositionController; }
    std::shared_ptr<IStorylinePane> storylineController() const { return _storylineController; }
    std::shared_ptr<IAlbumPane> albumController() const { return _albumController; }
    std::shared_ptr<IPrecisionTrimmer> precisionTrimController() const { return _precisionTrimController; }

    // EditorController.cpp: the screen

    bool canBecomeFirstResponder() const override { return true; }
    bool shouldAutorotateTo(UI::Orientation orientation) const override;
    void willAnimateRotationTo(UI::Orientation orientation) override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void prepareToRelease() override;

    void calculateLayout(UI::Orientation orientation) override;
    QRectF compFrame() const override { return _compFrame; }
    void bringButtonsToFront() override;
    void setRenderView(const std::shared_ptr<UI::View>& view) override { _renderView = view; }
    void showEditingTools() override { setEditingToolsShown(true); }
    void hideEditingTools() override { setEditingToolsShown(false); }
    void enableButtons() override { setButtonsEnabled(true); }
    void disableButtons() override { setButtonsEnabled(false); }
    void updateUndoRedoButtons() override;
    void updatePlayerTime(TimelineModel::Time time) override;

    /// On the phone, the preview and the media browser share one place.
    void showComposition() { setCompositionVisible(true); }
    void showAlbum() { setCompositionVisible(false); }

    // EditorControllerCommands.cpp

    void performUndo();
    void performRedo();
    void deleteSelectedClip() override;
    void removeEffectFromSelectedClip() override;
    void splitTrack(const TrackHandle& track) override;
    void switchToSourcePlayer(const AssetHandle& asset) override;
    void switchToTimelinePlayer() override;
    void doRender();
    void exportProject();
    void showExportView();
    void backToProjects();
    void showHelp();
    QString getTimelineName() const;

    void showAttributesForSelectedClip(QPointF anchor) override { _attributes.open(anchor); }
    void dismissAttributes() override { _attributes.dismiss(); }

    // EditorControllerTrimmer.cpp

    void showPrecisionTrimmerForCurrentLocation() override;
    void hidePrecisionTrimmer() override;
    void preparePrecisionTrimmerForScrub() override;
    void completePrecisionTrimmerScrub() override;
    void trimOneFrameBack() override { tell(&IPrecisionTrimmer::backOneFrame); }
    void trimOneFrameForward() override { tell(&IPrecisionTrimmer::forwardOneFrame); }
    void trimTenFrameBack() override { tell(&IPrecisionTrimmer::backTenFrames); }
    void trimTenFramesForward() override { tell(&IPrecisionTrimmer::forwardTenFrames); }

    // Passed on to the storyline

    void searchlightUpdateAndDisplay(bool show) override { tell(&IStorylinePane::searchlightUpdateAndDisplay, show); }
    void enableFrame(bool enable) override { tell(&IStorylinePane::enableFrame, enable); }
    void updatePlayheadPosition() override { tell(&IStorylinePane::updatePlayheadPosition); }
    void makeStoryboardClipVisible(long index) override { tell(&IStorylinePane::makeStoryboardClipVisible, index); }
    void insertClipAtPlayhead(const ClipHandle& clip) override { tell(&IStorylinePane::insertClipAtPlayhead, clip); }
    void trimTransition(const ClipHandle& clip) override { tell(&IStorylinePane::trimTransition, clip); }
    void showTrimBrackets() override { tell(&IStorylinePane::showPrecisionTrimBracket, true); }
    void hideTrimBrackets() override { tell(&IStorylinePane::showPrecisionTrimBracket, false); }
    void setIsLeftTrimBracket(bool left, bool right) override;
    void trimStoryboardClip(const ClipHandle& clip, int64_t amount) override;
    void handleReplaceAtCurrentTime(const ClipHandle& clip, const QRectF& rect, UI::View& view) override;
    void dragClip(const ClipHandle& clip, UI::Gesture& gesture) override;

    // Passed on to the preview

    void pausePlayback() override { tell(&IPreviewPane::pause); }
    void resumePlayback() override { tell(&IPreviewPane::play); }
    void seekDuringTrim(TimelineModel::Time time) override { tell(&IPreviewPane::seekDuringTrim, time); }
    void showTransformOverlay(bool show) override { tell(&IPreviewPane::showTransformOverlay, show); }
    void updateTransformOverlay() override { tell(&IPreviewPane::updatePanAndZoomAndTransformOverlay); }
    void reattachPlayerController() override { tell(&IPreviewPane::reattachPlayerController); }
    void finishRender() override { tell(&IPreviewPane::finishRender); }
    void dismissTextEditing(bool resign) override { tell(&IPreviewPane::dismissTextEditing, resign); }
    void switchToTrimPlayer(const MediaHandle& media, TimelineModel::Time seekTo) override;
    PlayerController* getCompPlayerController() override;
    bool isPreviewingTimeline() const override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    using HistoryStep = bool (TimelineModel::ITimeline::*)(TimelineModel::Time&, ClipHandle&);

    /// Calls a method on the pane that it belongs to.
    template <class Pane, class... Parameters>
    void tell(void (Pane::*method)(Parameters...), std::type_identity_t<Parameters>... arguments)
    {
        const auto panes =
            std::tie(_compositionController, _storylineController, _albumController, _precisionTrimController);
        if (const auto pane = std::get<std::shared_ptr<Pane>&>(panes))
            (*pane.*method)(arguments...);
    }

    void addPanes();
    /// `calculateLayout` without the pause.
    void layOutPanes(UI::Orientation orientation);
    void addSourceSwitch();
    void addButtons();
    std::shared_ptr<UI::Button> addButton(const QString& name, const UI::Image& image,
                                          void (EditorController::*action)());
    void changeOrientation(UI::Orientation orientation);
    void refreshPanes(TimelineUpdateType type);
    void setCompositionVisible(bool visible);
    void setEditingToolsShown(bool shown);
    void setButtonsEnabled(bool enabled);

    void takeHistoryStep(HistoryStep step);
    void handleSourceTap();
    void handleTimelineTap();

    void placePrecisionTrimmer(UI::Orientation orientation);
    void slidePrecisionTrimmer(double y, std::function<void()> completion);

    std::shared_ptr<IPreviewPane> _compositionController;
    std::shared_ptr<IStorylinePane> _storylineController;
    std::shared_ptr<IAlbumPane> _albumController;
    std::shared_ptr<IPrecisionTrimmer> _precisionTrimController;
    AttributesSession _attributes;

    std::shared_ptr<OrientedBackground> _background;
    std::shared_ptr<UI::Button> _projectsButton;
    std::shared_ptr<UI::Button> _exportButton;
    std::shared_ptr<UI::Button> _renderButton;
    std::shared_ptr<UI::Button> _undoButton;
    std::shared_ptr<UI::Button> _redoButton;
    std::shared_ptr<UI::Button> _compButton;
    std::shared_ptr<UI::Button> _albumButton;
    std::shared_ptr<UI::Button> _sourceButton;
    std::shared_ptr<UI::Button> _timelineButton;
    std::shared_ptr<UI::Label> _timecodeLabel;
    std::shared_ptr<UI::ImageView> _timecodeBackground;
    std::weak_ptr<UI::View> _renderView;

    QRectF _compFrame;
    bool _compVisible;
    AssetHandle _lastSourceAsset;
    Base::Timer _ratingTimer;
    Base::Timer _trimmerSlide;
};
