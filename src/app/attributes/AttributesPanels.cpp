#include "app/attributes/AttributesPanels.h"

#include "app/attributes/AttributesAudioController.h"
#include "app/attributes/AttributesPhotoVideoController.h"
#include "app/attributes/AttributesTitle.h"
#include "app/attributes/LiveTitle.h"
#include "app/globals/KivGlobals.h"

std::shared_ptr<UI::ViewController> makeAttributesPanel(AttributesPanel kind)
{
    const ClipHandle clip = globals().getSelectedClip();
    if (!clip)
        return nullptr;
    if (kind == AttributesPanel::Audio)
        return std::make_shared<AttributesAudioController>(clip);
    if (kind == AttributesPanel::PhotoVideo)
        return std::make_shared<AttributesPhotoVideoController>(clip);
    if (!LiveTitle::find(clip))
        return nullptr;
    return std::make_shared<AttributesTitle>(clip, kind == AttributesPanel::MontageTitle);
}
