#include "app/attributes/AttributesPhotoVideoController.h"

#include "app/attributes/SoundSection.h"
#include "app/globals/Texts.h"
#include "model/timeline/IClip.h"

using namespace LibraryModel;

namespace {

constexpr double kFitSectionHeight = 74;

QString headingFor(AssetType type)
{
    if (type == atPhoto || type == atPreset)
        return localized("PHOTOATT_TITLE");
    return type == atMontage ? localized("MONTAGEATT_TITLE") : localized("VIDEOATT_TITLE");
}

} // namespace

AttributesPhotoVideoController::AttributesPhotoVideoController(ClipHandle clip)
    : AttributesController(std::move(clip))
{
}

void AttributesPhotoVideoController::loadView()
{
    loadPanel(headingFor(_clip->GetAssetType()), "Photo/Video");
    appendFitSection(kFitSectionHeight, PanelSection::middleGround());

    const MediaHandle media = _clip->GetMedia(_clip->IsIMG() ? 1 : 0);
    if (SoundSection::hasSound(media))
        appendSoundSection(media, PanelSection::middleGround());
}
