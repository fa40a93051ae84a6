#pragma once

#include "app/attributes/PanelSection.h"
#include "app/globals/Handles.h"
#include "base/TimeUtilities.h"

/// The volume and fades of one media. Each change is stored at once; the editor announces them when the panel closes.
class SoundSection : public PanelSection {
public:
    static constexpr double kHeight = 140;

    /// In ticks.
    struct FadeLimits {
        int64_t fadeInMax = 0;
        int64_t fadeOutMax = 0;
    };

    /// The longest fade that leaves room for another one and two frames between them.
    static int64_t longestFade(const TimelineModel::IClip& clip);
    static bool hasSound(const MediaHandle& media);

    /// Without a media, the sliders change nothing.
    SoundSection(double top, const UI::Image& ground, MediaHandle media, FadeLimits limits);

private:
    struct Row {
        std::shared_ptr<UI::Slider> slider;
        std::shared_ptr<UI::Label> value;
    };

    Row addRow(int index, const QString& name, const QString& caption);
    void updateVolumeValue();
    void updateFadeValuesAndSliders(bool moveSliders);
    /// The sliders reach as far as the clip allows. A media that is shorter, such as a template's video, fades no
    /// further than its other fade leaves room for, as the project's layout would cut it.
    TimelineModel::Time fadeWithinMedia(int64_t fade, TimelineModel::Time otherFade) const;
    void changeVolume(double volume);
    void changeFadeIn(double fraction);
    void changeFadeOut(double fraction);

    const MediaHandle _media;
    const FadeLimits _limits;
    const Row _volume;
    const Row _fadeIn;
    const Row _fadeOut;
};
