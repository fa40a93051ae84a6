#include "app/attributes/AttributesController.h"

#include "app/attributes/FitSection.h"
#include "app/attributes/SoundSection.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Panels.h"
#include "model/timeline/ITimeline.h"
#include "platform/ui/Menu.h"

AttributesController::AttributesController(ClipHandle clip)
    : _clip(std::move(clip))
    , _track(globals().getTimeline()->GetTrackForClip(_clip))
{
}

void AttributesController::loadPanel(const QString& heading, const std::string& channel)
{
    setView(
        std::make_shared<UI::View>(QRectF(0, 0, PanelSection::kPanelWidth, kPanelTitleBarHeight + PanelSection::kGap)));
    UI::View& panel = *view();
    panel.setObjectName("attributesPanel");
    addPanelBackground(panel);
    addLabel(panel, {72, 0, panel.width() - 144, kPanelTitleBarHeight}, heading, 21, Qt::AlignHCenter)
        ->setShrinksToFit(true);

    _deleteButton = KivGlobals::allocInitImageButton("attributesDelete", this, &AttributesController::deleteClip);
    _deleteButton->setFrame({PanelSection::kGap, 0, kPanelTitleBarHeight, kPanelTitleBarHeight});
    panel.addSubview(_deleteButton);
    connect(addDoneButton(panel).get(), &UI::Button::tapped, this, &AttributesController::donePressed);

    globals().trackWithPage("Attributes ", channel);
}

void AttributesController::append(const std::shared_ptr<PanelSection>& section)
{
    view()->addSubview(section);
    view()->setFrame({0, 0, view()->width(), section->frame().bottom() + PanelSection::kGap});
}

void AttributesController::appendFitSection(double height, const UI::Image& ground)
{
    const auto section = std::make_shared<FitSection>(nextTop(), height, ground, _clip);
    connect(section.get(), &FitSection::fitModeSet, this, &AttributesController::postClipChanged);
    append(section);
}

void AttributesController::appendSoundSection(const MediaHandle& media, const UI::Image& ground)
{
    const int64_t longest = SoundSection::longestFade(*_clip);
    append(std::make_shared<SoundSection>(nextTop(), ground, media, SoundSection::FadeLimits{longest, longest}));
}

void AttributesController::postClipChanged()
{
    globals().postUpdateTimeline(this, tuParameters, _track, _clip);
}

void AttributesController::donePressed()
{
    globals().editor()->dismissAttributes();
}

void AttributesController::deleteClip()
{
    // A text that is being edited is stored while its clip is still there.
    becomeFirstResponder();
    UI::Menu::show({{localized("AREYOUSURE"), {this, [this] { doDeleteClip(); }}}}, _deleteButton->frame(), *view());
}

void AttributesController::doDeleteClip()
{
    // The video or photo that a template was laid over stays; its placeholder would be of no use.
    const MediaHandle input = _clip->IsIMG() ? _clip->GetMedia(1) : nullptr;
    if (input && input->HasBeenReplaced())
        globals().editor()->removeEffectFromSelectedClip();
    else
        globals().editor()->deleteSelectedClip();
    globals().editor()->dismissAttributes();
}
