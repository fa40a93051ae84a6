#include "app/storyline/TrimHandle.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/Clips.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/TapGesture.h"

using namespace TimelineModel;

namespace {

constexpr QSizeF kButtonSize{53, 43};

struct Step {
    const char* name;
    bool isTenFrames;
    double x; ///< From the handle's middle.
    void (IEditor::*action)();
    bool PrecisionTrimmerState::*isPossible;
};

constexpr Step kSteps[] = {
    {"tenFramesBack", true, -118, &IEditor::trimTenFrameBack, &PrecisionTrimmerState::canTrimTenFrameBack},
    {"oneFrameBack", false, -65, &IEditor::trimOneFrameBack, &PrecisionTrimmerState::canTrimOneFrameBack},
    {"oneFrameForward", false, 11, &IEditor::trimOneFrameForward, &PrecisionTrimmerState::canTrimOneFrameForward},
    {"tenFramesForward", true, 64, &IEditor::trimTenFramesForward, &PrecisionTrimmerState::canTrimTenFrameForward},
};

/// The handle presses it: it takes no touches itself, or a tap on a disabled one would close the trimmer. Its lower
/// part lies over the ruler, so its art is a key above it, and the times below stay in sight.
std::shared_ptr<UI::Button> makeButton(const Step& step, TrimHandle* owner)
{
    const auto button = KivGlobals::allocInitImageButton(
        step.isTenFrames ? "precisionTrimmerTenFrameStep" : "precisionTrimmerOneFrameStep", owner,
        [action = step.action] { std::invoke(action, globals().editor()); });
    button->setImage(UI::Image::named(step.isTenFrames ? "precisionTrimmerTenFrameStepDisabled.png"
                                                       : "precisionTrimmerOneFrameStepDisabled.png"),
                     UI::Control::Disabled);
    button->setImageInsets({10, 5, 0, 5});
    button->setInteractive(false);
    button->setObjectName(step.name);
    return button;
}

} // namespace

TrimHandle::TrimHandle(TrimPosition position, UI::Callback<UI::Gesture&> dragged)
    : _position(position)
    , _mainImage(add<UI::ImageView>())
    , _dragView(add())
{
    setObjectName(position == tpHead ? "headHandle" : "tailHandle");
    setClipsToBounds(true);
    _dragView->addGesture<UI::PanGesture>(this, std::move(dragged));
    auto& twice = addGesture<UI::TapGesture>(this, &TrimHandle::handleSingleTap, 2);
    addGesture<UI::TapGesture>(this, &TrimHandle::handleSingleTap).requireToFail(twice);

    for (const Step& step : kSteps)
        addSubview(_stepButtons.emplace_back(makeButton(step, this)));
    setIsPrecision(false);
    globals().addPrecisionTrimmerStateChangeObserver(this, &TrimHandle::precisionTrimmerStateObserver);
}

void TrimHandle::setFrame(const QRectF& frame)
{
    View::setFrame(frame);
    const double middle = std::trunc(width() / 2);
    _mainImage->setFrame({middle - 15, 0, 29, height()});
    _dragView->setFrame({middle - kWidth / 2, height() - _actionHeight, kWidth, double(_actionHeight)});
    for (size_t i = 0; i < _stepButtons.size(); ++i)
        _stepButtons[i]->setFrame({{middle + kSteps[i].x, std::trunc(height() - kButtonSize.height())}, kButtonSize});
}

void TrimHandle::setHasMeat(TrimDirection direction, bool hasMeat)
{
    _hasMeat[direction] = hasMeat;
    updateState();
}

void TrimHandle::setIsPrecision(bool precision)
{
    _isPrecision = precision;
    for (const auto& button : _stepButtons)
        button->setHidden(!precision);
    updateState();
}

/// With no meat on either side the last image stays.
void TrimHandle::updateState()
{
    const auto show = [this](const char* name, double foot) {
        _mainImage->setImage(UI::Image::named(name).resizable({3, 0, foot, 0}));
    };
    if (_isPrecision)
        show("precisionTrimmerTrimHandle.png", 2);
    else if (hasMeat(tdEarlier))
        show(hasMeat(tdLater) ? "editorTrimHandle.png" : "editorTrimHandleLeftMeat.png", 34);
    else if (hasMeat(tdLater))
        show("editorTrimHandleRightMeat.png", 34);
}

void TrimHandle::precisionTrimmerStateObserver(Sender, const PrecisionTrimmerState& state)
{
    for (size_t i = 0; i < _stepButtons.size(); ++i)
        _stepButtons[i]->setEnabled(state.*kSteps[i].isPossible);
}

void TrimHandle::handleSingleTap(UI::TapGesture& tap)
{
    const QPointF point = tap.locationIn(this);
    const bool isOnGrip = _dragView->frame().contains(point);
    if (isOnGrip == globals().isPrecisionEditor())
        return;
    if (isOnGrip)
        return openPrecisionTrimmer();

    for (const auto& button : _stepButtons) {
        if (button->frame().contains(point))
            return button->press();
    }
    globals().editor()->hidePrecisionTrimmer();
}

void TrimHandle::openPrecisionTrimmer()
{
    if (selectedPrimaryIndex() < 0)
        return;

    setIsPrecision(true);
    globals().setCurrentTime(Ticks(edgeOf(globals().getSelectedClip(), _position)), this);
    globals().preparePrecisionEditor();
    globals().editor()->showPrecisionTrimmerForCurrentLocation();
    if (!globals().isPrecisionEditor())
        setIsPrecision(false);
}
