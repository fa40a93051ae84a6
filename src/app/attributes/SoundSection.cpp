#include "app/attributes/SoundSection.h"

#include "app/globals/Panels.h"
#include "app/globals/Texts.h"
#include "model/library/IAsset.h"
#include "model/timeline/IClip.h"
#include "model/timeline/IMedia.h"
#include "model/timeline/Ticks.h"

#include <algorithm>

using namespace TimelineModel;

int64_t SoundSection::longestFade(const IClip& clip)
{
    constexpr int64_t kLongestFade = 30 * kTicksPerSecond;
    const int64_t room = std::max<int64_t>(clip.GetDuration().value - kUnfadedTicks, 0);
    return std::min(HalfOf(room), kLongestFade);
}

bool SoundSection::hasSound(const MediaHandle& media)
{
    return media && (media->GetAvailableStreams() & sbAudio);
}

SoundSection::SoundSection(double top, const UI::Image& ground, MediaHandle media, FadeLimits limits)
    : PanelSection(top, kHeight, ground)
    , _media(std::move(media))
    , _limits(limits)
    , _volume(addRow(0, "volume", localized("AUDIOATT_VOLUME")))
    , _fadeIn(addRow(1, "fadeIn", localized("AUDIOATT_FADEIN")))
    , _fadeOut(addRow(2, "fadeOut", localized("AUDIOATT_FADEOUT")))
{
    if (!_media)
        return;

    const AssetHandle asset = _media->GetAsset();
    _volume.slider->setValue(_media->GetVolume());
    _volume.slider->setEnabled(!asset || asset->GetAssetType() != LibraryModel::atPhoto);
    updateVolumeValue();
    updateFadeValuesAndSliders(true);

    connect(_volume.slider.get(), &UI::Slider::valueChanged, this, &SoundSection::changeVolume);
    connect(_fadeIn.slider.get(), &UI::Slider::valueChanged, this, &SoundSection::changeFadeIn);
    connect(_fadeOut.slider.get(), &UI::Slider::valueChanged, this, &SoundSection::changeFadeOut);
}

SoundSection::Row SoundSection::addRow(int index, const QString& name, const QString& caption)
{
    constexpr double kRowHeight = 44;
    const double y = kGap + index * kRowHeight;

    addCaption({kMargin, y, 66, kRowHeight}, caption);
    Row row{addSlider({80, y + 7, 156, 30}, name + "Slider"),
            addLabel(*this, {238, y, 42, kRowHeight}, {}, kFontSize, Qt::AlignRight)};
    row.value->setObjectName(name + "Value");
    return row;
}

void SoundSection::updateVolumeValue()
{
    _volume.value->setText(QString::number(int(_media->GetVolume() * 100)) + '%');
}

void SoundSection::updateFadeValuesAndSliders(bool moveSliders)
{
    const auto show = [moveSliders](const Row& row, Time fade, int64_t longest) {
        row.value->setText(QString::fromStdString(TimeUtilities::TimeToTimecode(fade, tcCompact)));
        if (!moveSliders)
            return;
        row.slider->setEnabled(longest > 0);
        row.slider->setValue(longest > 0 ? double(fade.value) / double(longest) : 0);
    };
    show(_fadeIn, _media->GetFadeInDuration(), _limits.fadeInMax);
    show(_fadeOut, _media->GetFadeOutDuration(), _limits.fadeOutMax);
}

void SoundSection::changeVolume(double volume)
{
    // Projects hold volumes of single precision.
    _media->SetVolume(float(volume));
    updateVolumeValue();
    _media->UpdateArchive();
}

Time SoundSection::fadeWithinMedia(int64_t fade, Time otherFade) const
{
    const int64_t room = _media->GetDuration().value - kUnfadedTicks - otherFade.value;
    return Ticks(std::clamp<int64_t>(fade, 0, std::max<int64_t>(room, 0)));
}

void SoundSection::changeFadeIn(double fraction)
{
    _media->SetFadeInDuration(fadeWithinMedia(ShareOf(_limits.fadeInMax, fraction), _media->GetFadeOutDuration()));
    updateFadeValuesAndSliders(false);
    _media->UpdateArchive();
}

void SoundSection::changeFadeOut(double fraction)
{
    _media->SetFadeOutDuration(fadeWithinMedia(ShareOf(_limits.fadeOutMax, fraction), _media->GetFadeInDuration()));
    updateFadeValuesAndSliders(false);
    _media->UpdateArchive();
}
