#include "app/attributes/FitSection.h"

#include "app/globals/Panels.h"
#include "app/globals/Texts.h"
#include "model/timeline/IClip.h"

using namespace LibraryModel;
using namespace TimelineModel;

FitSection::FitSection(double top, double height, const UI::Image& ground, ClipHandle clip)
    : PanelSection(top, height, ground)
    , _clip(std::move(clip))
{
    const struct {
        FitMode mode;
        const char* name;
        QString title;
    } choices[] = {
        {fmAspectFit, "fitAspectFit", localized("VIDEOATT_ASPECTFIT")},
        {fmAspectFill, "fitAspectFill", localized("VIDEOATT_ASPECTFILL")},
        {fmStretchToFill, "fitStretch", localized("VIDEOATT_STRETCH")},
    };
    const auto selected = UI::Image::named("popoverButtonBackgroundSelected.png").resizable(UI::Insets::all(10));

    addCaption({kMargin, 0, 66, height}, localized("VIDEOATT_FIT"));
    QRectF frame(80, height / 2 - 18, 64, 36);
    for (const auto& choice : choices) {
        const auto button = addPopoverButton(*this, frame, choice.title);
        button->setObjectName(choice.name);
        button->setBackgroundImage(selected, UI::Button::Selected);
        connect(button.get(), &UI::Button::tapped, this, [this, mode = choice.mode] { setFitMode(mode); });
        _buttons.emplace_back(choice.mode, button);
        frame.translate(frame.width() + kGap, 0);
    }
    updateFitButtons();
}

std::vector<MediaHandle> FitSection::mediaToFit() const
{
    std::vector<MediaHandle> media;
    switch (_clip->GetAssetType()) {
    case atMontage:
        for (long index = 0; index < _clip->GetMediaCount(); ++index) {
            if (const MediaHandle input = _clip->GetMedia(index); input->IsReplaceable())
                media.push_back(input);
        }
        media.push_back(_clip->GetMedia(0));
        break;
    case atPreset:
    case atTitle:
        media = {_clip->GetMedia(0), _clip->GetMedia(1)};
        break;
    default:
        media = {_clip->GetMedia(0)};
    }
    std::erase(media, nullptr);
    return media;
}

void FitSection::setFitMode(FitMode mode)
{
    const auto fitted = mediaToFit();
    if (fitted.empty())
        return;

    for (const MediaHandle& media : fitted) {
        media->SetFitMode(mode, false);
        media->UpdateArchive();
    }
    emit fitModeSet();
    updateFitButtons();
}

void FitSection::updateFitButtons()
{
    const MediaHandle first = _clip->GetMedia(0);
    for (const auto& [mode, button] : _buttons)
        button->setSelected(first && first->GetFitMode() == mode);
}
