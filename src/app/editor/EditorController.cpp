#include "app/editor/EditorController.h"

#include "app/editor/EditorLayout.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Panels.h"
#include "app/widgets/OrientedBackground.h"
#include "model/timeline/ITimeline.h"
#include "platform/ui/ReleasePool.h"

using UI::Image;

namespace {

constexpr double kRatingTickSeconds = 60;

void place(const auto& pane, const QRectF& frame, UI::Orientation orientation)
{
    if (pane) {
        pane->view()->setFrame(frame);
        pane->calculateLayout(orientation);
    }
}

std::shared_ptr<UI::View> viewOf(const std::shared_ptr<UI::ViewController>& pane)
{
    return pane ? pane->view() : nullptr;
}

} // namespace

EditorController::EditorController()
    : _attributes(*this, [this] { tell(&IPreviewPane::attributePanelDissmissed); })
    , _compVisible(!globals().isPhone())
{
}

// Building

void EditorController::loadView()
{
    ViewController::loadView();
    view()->setObjectName("editor");
    view()->setBackgroundColor(Qt::black);

    // A pane may call on the buttons while it loads.
    addSourceSwitch();
    addButtons();
    addPanes();
}

void EditorController::addPanes()
{
    const PageFactory& factory = globals().factory();
    _compositionController = factory.preview();
    view()->addSubview(viewOf(_compositionController));
    _storylineController = factory.storyline();
    view()->addSubview(viewOf(_storylineController));
    _albumController = factory.album();
    view()->addSubview(viewOf(_albumController));
}

void EditorController::addSourceSwitch()
{
    _timecodeBackground =
        view()->add<UI::ImageView>(Image::named("editorSourceTimelineSwitchBackground.png").resizable({5, 65, 22, 10}));

    _sourceButton =
        addButton("sourceButton", Image::named("editorSourceSwitchOff.png"), &EditorController::handleSourceTap);
    _sourceButton->setImage(Image::named("editorSourceSwitchOn.png"), UI::Button::Selected);
    _timelineButton =
        addButton("timelineButton", Image::named("editorTimelineSwitchOff.png"), &EditorController::handleTimelineTap);
    _timelineButton->setImage(Image::named("editorTimelineSwitchOn.png"), UI::Button::Selected);
    _timelineButton->setSelected(true);

    _timecodeLabel = addLabel(*view(), {}, {}, 16, Qt::AlignRight);
    _timecodeLabel->setObjectName("timecodeLabel");
    _timecodeLabel->setShrinksToFit(true);
    _timecodeLabel->setTextColor(globals().labelColorSelected());
}

void EditorController::addButtons()
{
    _projectsButton = addButton("projectsButton", Image::named("projectsbutton"), &EditorController::backToProjects);
    _exportButton = addButton("exportButton", Image::named("exportbutton"), &EditorController::exportProject);
    _renderButton = addButton("renderButton", Image::named("renderbutton.png"), &EditorController::doRender);
    _undoButton = addButton("undoButton", Image::named("undobutton.png"), &EditorController::performUndo);
    _redoButton = addButton("redoButton", Image::named("redobutton.png"), &EditorController::performRedo);
    _compButton = addButton("compButton", Image::named("player"), &EditorController::showComposition);
    _albumButton = addButton("albumButton", Image::named("album"), &EditorController::showAlbum);

    _renderButton->setImage(Image::named("renderbuttonDisabled.png"), UI::Button::Disabled);
    _undoButton->setImage(Image::named("editorUndoDisabled.png"), UI::Button::Disabled);
    _redoButton->setImage(Image::named("editorRedoDisabled.png"), UI::Button::Disabled);
    for (const auto& tool : {_renderButton, _undoButton, _redoButton})
        tool->setEnabled(false);

    _compButton->setHidden(_compVisible);
    _albumButton->setHidden(true);
    setEditingToolsShown(_compVisible);
}

std::shared_ptr<UI::Button> EditorController::addButton(const QString& name, const Image& image,
                                                        void (EditorController::*action)())
{
    auto button = view()->add<UI::Button>();
    button->setObjectName(name);
    button->setImage(image);
    button->setGlowsWhenPressed(true);
    connect(button.get(), &UI::Button::tapped, this, action);
    return button;
}

void EditorController::viewDidLoad()
{
    if (!globals().isPhone()) {
        _background = std::make_shared<OrientedBackground>(Image::named("editorBackgroundLandscape.png"),
                                                           Image::named("editorBackgroundPortrait.png"));
        view()->insertSubview(_background, 0);
    }
    changeOrientation(globals().rootViewController()->uiOrientation());
    calculateLayout(globals().rootViewController()->uiOrientation());
}

// Coming and going

void EditorController::viewWillAppear()
{
    changeOrientation(globals().rootViewController()->uiOrientation());
    calculateLayout(globals().rootViewController()->uiOrientation());
    refreshPanes(tuFullRefresh);
}

void EditorController::viewDidAppear()
{
    _ratingTimer.StartRepeating(kRatingTickSeconds, [] { globals().checkForRating(); });
    globals().trackWithPage("Editor");
}

void EditorController::viewDidDisappear()
{
    _ratingTimer.Stop();
    dismissTextEditing(true);
}

bool EditorController::shouldAutorotateTo(UI::Orientation orientation) const
{
    return !globals().isPhone() || orientation == UI::Orientation::Portrait;
}

void EditorController::willAnimateRotationTo(UI::Orientation orientation)
{
    dismissAttributes();
    dismissTextEditing(true);
    // The user who turns the device to watch sees the film go on: unlike the other layouts, this one keeps playing.
    layOutPanes(orientation);
    changeOrientation(orientation);
    refreshPanes(tuRotation);
}

void EditorController::refreshPanes(TimelineUpdateType type)
{
    globals().postUpdateTimeline(this, type);
    globals().setCurrentTime(globals().getCurrentTime(), this);
}

void EditorController::prepareToRelease()
{
    _attributes.dismissNow();
    _ratingTimer.Stop();
    _trimmerSlide.Stop();
    tell(&IAlbumPane::stopTimer);
    tell(&IPreviewPane::prepareToRelease);

    if (const auto renderView = _renderView.lock())
        renderView->removeFromSuperview();
    UI::drainReleasePool();
    _precisionTrimController = nullptr;
    _albumController = nullptr;
    _storylineController = nullptr;
    _compositionController = nullptr;
}

// Layout

void EditorController::changeOrientation(UI::Orientation orientation)
{
    if (_background)
        _background->changeOrientation(orientation);
    if (globals().isPrecisionEditor())
        tell(&IPrecisionTrimmer::changeOrientation, orientation);
}

void EditorController::calculateLayout(UI::Orientation orientation)
{
    pausePlayback();
    layOutPanes(orientation);
}

void EditorController::layOutPanes(UI::Orientation orientation)
{
    const EditorLayout layout({
        .bounds = view()->bounds(),
        .orientation = orientation,
        .isPhone = globals().isPhone(),
        .isPreviewFullscreen = _compositionController && _compositionController->isFullscreen(),
        .buttonSize = QSizeF(globals().buttonWidth(), globals().buttonHeight()),
    });
    _compFrame = layout.preview;
    if (!_compositionController || !_compositionController->isAnimating()) {
        place(_storylineController, layout.storyline, orientation);
        place(_albumController, layout.album, orientation);
    }
    place(_compositionController, layout.preview, orientation);

    _projectsButton->setFrame(layout.projectsButton);
    _exportButton->setFrame(layout.exportButton);
    _renderButton->setFrame(layout.renderButton);
    _undoButton->setFrame(layout.undoButton);
    _redoButton->setFrame(layout.redoButton);
    _compButton->setFrame(layout.paneButton);
    _albumButton->setFrame(layout.paneButton);
    _sourceButton->setFrame(layout.sourceButton);
    _timelineButton->setFrame(layout.timelineButton);
    _timecodeLabel->setFrame(layout.timecodeLabel);
    _timecodeBackground->setFrame(layout.timecodeBackground);
    bringButtonsToFront();

    if (globals().isPrecisionEditor()) {
        placePrecisionTrimmer(orientation);
        view()->bringSubviewToFront(_precisionTrimController->view());
    }
}

void EditorController::bringButtonsToFront()
{
    const std::shared_ptr<UI::View> backToFront[] = {
        _projectsButton, _exportButton, _albumButton,    _compButton,    _renderButton,       _undoButton,
        _redoButton,     _sourceButton, _timelineButton, _timecodeLabel, _timecodeBackground, _renderView.lock(),
    };
    for (const auto& subview : backToFront)
        view()->bringSubviewToFront(subview);
}

void EditorController::setCompositionVisible(bool visible)
{
    if (visible == _compVisible)
        return;
    if (!visible)
        pausePlayback();

    _compVisible = visible;
    if (const auto preview = viewOf(_compositionController))
        preview->setHidden(!visible);
    if (const auto album = viewOf(_albumController))
        album->setHidden(visible);
    view()->bringSubviewToFront(visible ? viewOf(_compositionController) : viewOf(_albumController));

    _compButton->setHidden(visible);
    _albumButton->setHidden(!visible);
    setEditingToolsShown(visible);
    bringButtonsToFront();
}

// Buttons

void EditorController::setEditingToolsShown(bool shown)
{
    for (const auto& tool : {_renderButton, _undoButton, _redoButton})
        tool->setHidden(!shown);
}

void EditorController::setButtonsEnabled(bool enabled)
{
    if (UI::Button* camera = _albumController ? _albumController->recButton() : nullptr)
        camera->setEnabled(enabled);
    setEditingToolsShown(enabled);
    _sourceButton->setEnabled(enabled);
    _timelineButton->setEnabled(enabled);
}

void EditorController::updateUndoRedoButtons()
{
    if (!isViewLoaded())
        return;
    const TimelineHandle timeline = globals().getTimeline();
    _undoButton->setEnabled(timeline->CanUndo());
    _redoButton->setEnabled(timeline->CanRedo());
    _renderButton->setEnabled(timeline->NeedRender());
}

void EditorController::updatePlayerTime(TimelineModel::Time time)
{
    using namespace TimelineModel;
    _timecodeLabel->setText(QString::fromStdString(TimeUtilities::TimeToTimecode(time, tc30)));
}
