#include "app/attributes/AttributesAudioController.h"

#include "app/attributes/SoundSection.h"
#include "app/globals/Texts.h"
#include "model/timeline/IClip.h"
#include "model/timeline/Ticks.h"

AttributesAudioController::AttributesAudioController(ClipHandle clip)
    : AttributesController(std::move(clip))
{
}

void AttributesAudioController::loadView()
{
    loadPanel(localized("AUDIOATT_TITLE"), "Audio");

    const int64_t longest = SoundSection::longestFade(*_clip);
    const SoundSection::FadeLimits limits{longest, std::max<int64_t>(longest - TimelineModel::kFrameTicks, 0)};
    append(std::make_shared<SoundSection>(nextTop(), PanelSection::bottomGround(), _clip->GetMedia(0), limits));
}
