#include "app/editor/EditorController.h"
#include "app/globals/KivGlobals.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ReleasePool.h"

void EditorController::showPrecisionTrimmerForCurrentLocation()
{
    // One that is still sliding out has the preview's player.
    if (_precisionTrimController)
        return;

    dismissTextEditing(true);
    globals().setIsPrecisionEditor(true);
    _precisionTrimController = globals().factory().precisionTrimmer();
    if (!_precisionTrimController) {
        globals().setIsPrecisionEditor(false);
        return;
    }
    globals().trackWithPage("Precision Trimmer");

    placePrecisionTrimmer(globals().rootViewController()->uiOrientation());
    const auto& trimmer = _precisionTrimController->view();
    trimmer->setFrame(trimmer->frame().translated(0, -trimmer->height()));
    view()->addSubview(trimmer);

    globals().clearSelectionAndPost(this);
    refreshPanes(tuFullRefresh);
    showTrimBrackets();
    tell(&IStorylinePane::enablePricisionTrimmer, true);
    slidePrecisionTrimmer(0, [] {});
}

void EditorController::hidePrecisionTrimmer()
{
    if (!globals().isPrecisionEditor())
        return;

    globals().setIsPrecisionEditor(false);
    hideTrimBrackets();
    tell(&IStorylinePane::enablePricisionTrimmer, false);
    globals().clearSelectionAndPost(this);
    slidePrecisionTrimmer(-_precisionTrimController->view()->height(), [this] {
        _precisionTrimController->view()->removeFromSuperview();
        UI::releaseLater(std::move(_precisionTrimController));
    });
}

void EditorController::placePrecisionTrimmer(UI::Orientation orientation)
{
    _precisionTrimController->view()->setFrame({0, 0, view()->width(), _compFrame.height()});
    _precisionTrimController->calculateLayout(orientation);
}

/// No new touch reaches the editor meanwhile; a drag that is under way goes on.
void EditorController::slidePrecisionTrimmer(double y, std::function<void()> completion)
{
    constexpr double kSeconds = 0.4;
    UI::View& trimmer = *_precisionTrimController->view();

    view()->setInteractive(false);
    UI::animate(kSeconds, [&] { trimmer.setFrame({QPointF(0, y), trimmer.frame().size()}); });
    _trimmerSlide.StartOnce(kSeconds, [this, completion = std::move(completion)] {
        completion();
        view()->setInteractive(true);
    });
}

void EditorController::preparePrecisionTrimmerForScrub()
{
    tell(&IPrecisionTrimmer::startScrub);
    hideTrimBrackets();
}

void EditorController::completePrecisionTrimmerScrub()
{
    tell(&IPrecisionTrimmer::endScrub);
    tell(&IPrecisionTrimmer::seekToNewTime);
    showTrimBrackets();
}
