#include "app/preview/CompositionController.h"

#include "app/globals/IEditor.h"
#include "app/globals/Panels.h"
#include "app/globals/RootViewController.h"
#include "app/preview/ClipActions.h"
#include "app/preview/InlineTextEditor.h"
#include "app/preview/PanAndZoomEditor.h"
#include "app/preview/PlayerController.h"
#include "app/preview/PreviewDrops.h"
#include "app/preview/QuickGuideView.h"
#include "app/preview/SourceMarks.h"
#include "app/preview/TouchManipulator.h"
#include "app/preview/TransformWidget.h"
#include "model/timeline/ITimeline.h"
#include "platform/ui/Animation.h"

namespace {

constexpr double kFullscreenSeconds = 0.3;
constexpr double kButtonGap = 4;

QRectF nameLabelFrame(bool isLandscape, bool isFullscreen)
{
    return isLandscape ? QRectF(isFullscreen ? 405 : 170, 0, 214, 44) : QRectF(isFullscreen ? 214 : 209, 0, 350, 44);
}

UI::Image backgroundImage(bool isLandscape, bool isFullscreen)
{
    if (!isFullscreen)
        return UI::Image::named("quickguidebackground.png");
    return isLandscape ? UI::Image::named("editorFullScreenPreviewBackgroundLandscape.png")
                       : UI::Image::named("editorFullScreenPreviewBackgroundPortrait.png");
}

} // namespace

void CompositionController::buildViews()
{
    setView(std::make_shared<UI::View>());
    view()->setObjectName("previewPane");
    // On the phone the pane takes turns with the media browser, which comes first.
    view()->setHidden(globals().isPhone());
    _backgroundView = view()->add<UI::ImageView>();
    _playerParentView = view()->add();
    _playerParentView->setObjectName("playerParentView");
    _projectNameLabel = addLabel(*view(), {}, {}, 21, Qt::AlignHCenter);
    _projectNameLabel->setLineBreak(UI::LineBreak::TruncateMiddle);
    _projectNameLabel->setShrinksToFit(false);
    addToolButtons();

    _playerController = std::make_shared<PlayerController>(static_cast<PlayerControllerDelegate*>(this), true);
    _playerParentView->addSubview(_playerController->view());
    _transformOverlay = view()->add<TransformWidget>();
    _quickGuideView = view()->add<QuickGuideView>();
    _quickGuideView->setHidden(true);

    _sourceMarks = std::make_unique<SourceMarks>(*view(), *_playerController);
    _panAndZoom = std::make_unique<PanAndZoomEditor>(*view());
    _manipulator = std::make_unique<TouchManipulator>(*_playerParentView, *_panAndZoom);
    _textEditor = std::make_unique<InlineTextEditor>(*view(), *_playerParentView);
    _drops = std::make_unique<PreviewDrops>(*_playerParentView, *_transformOverlay);

    _overlayFrame =
        view()->add<UI::ImageView>(UI::Image::named("editorOverlayFrame.png").resizable(UI::Insets::all(10)));
    _overlayFrame->setHidden(globals().isPhone());
}

std::shared_ptr<UI::Button> CompositionController::addButton(const QString& name, const QString& disabledImage)
{
    const auto button = KivGlobals::allocInitImageButton(name);
    button->setImage(UI::Image::named(disabledImage), UI::Button::Disabled);
    view()->addSubview(button);
    return button;
}

void CompositionController::addToolButtons()
{
    _splitButton = addButton("splitclipbutton", "editorSplitButtonDisabled.png");
    _infoButton = addButton("editorInfoButton", "editorInfoButtonDisabled.png");
    _deleteButton = addButton("trash", "editorTrashButtonDisabled.png");
    _playPauseButton = addButton("playbutton", "editorPlayButtonDisabled.png");
    _backToBegining = addButton("backtobeginning", "editorJumpToBeginningButtonDisabled.png");
    _jumpToEnd = addButton("jumptoend", "editorJumpToEndButtonDisabled.png");
    _fullscreenButton = addButton("fullscreenbutton", {});
    _precisionButton = addButton("Precision", {});

    _infoButton->setImage(UI::Image::named("editorInfoButtonSelected.png"), UI::Button::Selected);
    _fullscreenButton->setImage(UI::Image::named("fullscreenbuttonhighlighted.png"), UI::Button::Selected);
    _fullscreenButton->setHidden(globals().isPhone());
    for (const auto& button : {_infoButton, _deleteButton, _precisionButton})
        button->setEnabled(false);
    for (const auto& button : {_playPauseButton, _backToBegining, _jumpToEnd, _fullscreenButton})
        button->setGlowsWhenPressed(true);

    using UI::Button;
    connect(_splitButton.get(), &Button::tapped, this, [this] { ClipActions::showSplitMenu(*_splitButton, *view()); });
    connect(_infoButton.get(), &Button::tapped, this, [this] { ClipActions::showInfo(*_infoButton, *view()); });
    connect(_deleteButton.get(), &Button::tapped, this, [] { globals().editor()->deleteSelectedClip(); });
    connect(_playPauseButton.get(), &Button::pressed, this, &CompositionController::playPauseComposition);
    connect(_backToBegining.get(), &Button::pressed, this, &CompositionController::backToBeginning);
    connect(_jumpToEnd.get(), &Button::pressed, this, &CompositionController::jumpToEnd);
    connect(_fullscreenButton.get(), &Button::tapped, this, &CompositionController::switchFullscreen);
}

void CompositionController::calculateLayout(UI::Orientation orientation)
{
    dismissTextEditing(true);

    // The picture overlaps each bar by one point.
    const QRectF bounds = view()->bounds();
    const double bar = globals().isPhone() ? 32 : 44;
    const QRectF picture =
        _isFullscreen ? bounds.adjusted(5, bar - 1, -5, -bar - 21) : bounds.adjusted(0, bar - 1, 0, 1 - bar);
    const bool isLandscape = UI::isLandscape(orientation);

    _backgroundView->setImage(backgroundImage(isLandscape, _isFullscreen));
    _backgroundView->setFrame(_isFullscreen ? bounds : picture);
    _projectNameLabel->setFrame(globals().isPhone() ? QRectF() : nameLabelFrame(isLandscape, _isFullscreen));
    _projectNameLabel->setText(QString::fromStdString(globals().getTimeline()->GetName()));
    layoutButtons({0, bounds.height() - bar, bounds.width(), bar});

    _playerParentView->setFrame(picture);
    if (_playerController->view()->superview() == _playerParentView.get())
        reattachPlayerController();
    _quickGuideView->setFrame(picture);
    _overlayFrame->setFrame(picture);
    _panAndZoom->layout(picture);
    _sourceMarks->layout({picture.x() + 16, picture.bottom() - (_isFullscreen ? 0 : 33), picture.width() - 32, 23});
}

void CompositionController::layoutButtons(const QRectF& toolBar)
{
    const QSizeF size(globals().buttonWidth(), globals().buttonHeight());
    const double pitch = size.width() + kButtonGap;
    const double middle = std::floor(toolBar.center().x()) - size.width() / 2;
    const std::pair<UI::Button&, double> row[] = {
        {*_infoButton, kButtonGap},         {*_splitButton, pitch},      {*_deleteButton, 2 * pitch},
        {*_backToBegining, middle - pitch}, {*_playPauseButton, middle}, {*_jumpToEnd, middle + pitch},
    };
    for (const auto& [button, x] : row)
        button.setFrame({QPointF(x, toolBar.y()), size});
    _fullscreenButton->setFrame({QPointF(std::floor(toolBar.right() - 2 * size.width()), 0), size});
    _precisionButton->setFrame({});
}

void CompositionController::reattachPlayerController()
{
    _playerParentView->addSubview(_playerController->view());
    _playerController->view()->setFrame(_playerParentView->bounds());
    _playerController->parentViewResize();
    _transformOverlay->setFrame(_playerController->frameRect().translated(_playerParentView->frame().topLeft()));
}

void CompositionController::switchFullscreen()
{
    IEditor& editor = *globals().editor();
    _isFullscreen = !_isFullscreen;
    _fullscreenButton->setSelected(_isFullscreen);
    globals().trackWithPage("Preview", _isFullscreen ? "To Full screen" : "From Full screen");
    if (_isFullscreen) {
        editor.hideEditingTools();
        _playerController->showFullscreenControls();
    } else {
        editor.showEditingTools();
        _playerController->hideFullscreenControls();
    }
    updateControls();

    const auto layOutEditor = [] {
        globals().editor()->calculateLayout(globals().rootViewController()->uiOrientation());
    };
    editor.view()->bringSubviewToFront(view());
    _isAnimating = true;
    UI::animate(kFullscreenSeconds, layOutEditor, {this, [this, layOutEditor] {
                                                       layOutEditor();
                                                       _isAnimating = false;
                                                   }});
    editor.bringButtonsToFront();
}
