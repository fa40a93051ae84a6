#include "app/settings/SettingsController.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/Panels.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"

namespace {

constexpr double kWidth = 300;
constexpr double kMargin = 10;
constexpr double kInset = 12;
constexpr double kDurationRowHeight = 62;
constexpr double kSwitchRowHeight = 46;
constexpr double kButtonHeight = 38;
constexpr double kFontSize = 16;

constexpr auto& kSteps = UserSettings::kDurationSteps;
constexpr size_t kLastStep = kSteps.size() - 1;

/// A duration that is no step leaves the slider where it is.
void setSliderValue(UI::Slider& slider, double seconds)
{
    const auto step =
        std::ranges::find_if(kSteps, [seconds](double value) { return std::abs(value - seconds) < 0.001; });
    if (step != kSteps.end())
        slider.setValue(double(step - kSteps.begin()) / kLastStep);
}

double getSliderValue(const UI::Slider& slider)
{
    return kSteps.at(static_cast<size_t>(slider.value() * kLastStep));
}

void updateSliderValueLabel(UI::Label& label, double seconds)
{
    using namespace TimelineModel;
    const Time time = TimeUtilities::SecondsToTime(seconds, tc30);
    label.setText(QString::fromStdString(TimeUtilities::TimeToTimecode(time, tcCompact)));
}

} // namespace

void SettingsController::loadView()
{
    const QRectF section(kMargin, kPanelTitleBarHeight + kMargin, kWidth - 2 * kMargin,
                         3 * kDurationRowHeight + kSwitchRowHeight + 8);
    const QRectF rebuild(kMargin, section.bottom() + kMargin, (section.width() - kMargin) / 2, kButtonHeight);
    const QRectF credits = rebuild.translated(rebuild.width() + kMargin, 0);

    setView(std::make_shared<UI::View>(QRectF(0, 0, kWidth, rebuild.bottom() + kMargin)));
    addPanelBackground(*view());
    addLabel(*view(), {0, 0, kWidth, kPanelTitleBarHeight}, localized("SETTINGS"), 21, Qt::AlignHCenter);
    addDurations(*view()->add(section));
    addBetaSection(view()->height());

    connect(addDoneButton(*view()).get(), &UI::Button::tapped, this, &SettingsController::donePressed);
    connect(addPopoverButton(*view(), rebuild, localized("SETTINGS_UPDATELIBRARY")).get(), &UI::Button::tapped, this,
            &SettingsController::rebuildLibrary);
    connect(addPopoverButton(*view(), credits, localized("CREDITS")).get(), &UI::Button::tapped, this,
            &SettingsController::doCredits);
}

void SettingsController::addDurations(UI::View& section)
{
    section.add<UI::ImageView>(UI::Image::named("popoverSectionBackground.png").resizable({48, 5, 5, 5}))
        ->setFrame(section.bounds());

    addDuration(section, 0, "photo", localized("SETTINGS_PHOTO"), globals().defaultPhotoDuration(),
                &UserSettings::setDefaultPhotoDuration);
    addDuration(section, 1, "title", localized("SETTINGS_TITLE"), globals().defaultTitleDuration(),
                &UserSettings::setDefaultTitleDuration);
    addDuration(section, 2, "transition", localized("SETTINGS_TRANS"), globals().defaultTransitionDuration(),
                &UserSettings::setDefaultTransitionDuration);
    addSwitch(section, 3 * kDurationRowHeight + 4, "autoSwitch", localized("SETTINGS_AUTOTRANS"),
              globals().automaticTransitions(), &SettingsController::autoTransitionChanged);
}

void SettingsController::addDuration(UI::View& section, int row, const QString& name, const QString& title,
                                     double seconds, DurationSetter set)
{
    const QRectF heading(kInset, row * kDurationRowHeight + 10, section.width() - 2 * kInset, 22);
    addLabel(section, heading, title, kFontSize, Qt::AlignLeft);

    UI::Label* value = addLabel(section, heading, {}, kFontSize, Qt::AlignRight).get();
    value->setObjectName(name + "Value");
    updateSliderValueLabel(*value, seconds);

    UI::Slider* slider = section.add<UI::Slider>(QRectF(kInset, heading.bottom(), heading.width(), 30)).get();
    slider->setObjectName(name + "Slider");
    globals().setSliderStyle(*slider);
    setSliderValue(*slider, seconds);
    connect(slider, &UI::Slider::valueChanged, this, [slider, value, set] {
        const double chosen = getSliderValue(*slider);
        (globals().*set)(chosen);
        updateSliderValueLabel(*value, chosen);
    });
}

/// For test builds: it is hidden, and lies below the panel's edge.
void SettingsController::addBetaSection(double y)
{
    const auto betaView = view()->add(QRectF(kMargin, y, kWidth - 2 * kMargin, 2 * kSwitchRowHeight));
    betaView->setHidden(true);
    addSwitch(*betaView, 0, "usePanSwitch", localized("SETTINGS_PAN"), globals().usePanGestures(),
              &SettingsController::panChanged);
    addSwitch(*betaView, kSwitchRowHeight, "useStagingSwitch", localized("SETTINGS_STAGING"),
              globals().useStagingServer(), &SettingsController::stagingChanged);
}

void SettingsController::addSwitch(UI::View& section, double y, const QString& name, const QString& title, bool isOn,
                                   void (SettingsController::*changed)(bool))
{
    constexpr QSizeF kSize = UI::Switch::kNaturalSize;
    const double x = section.width() - kInset - kSize.width();
    addLabel(section, {kInset, y, x - 2 * kInset, kSwitchRowHeight}, title, kFontSize, Qt::AlignLeft);

    const auto control = section.add<UI::Switch>(QPointF(x, y + (kSwitchRowHeight - kSize.height()) / 2));
    control->setObjectName(name);
    control->setOn(isOn);
    connect(control.get(), &UI::Switch::toggled, this, changed);
}

void SettingsController::autoTransitionChanged(bool isOn)
{
    globals().setAutomaticTransitions(isOn);
}

void SettingsController::panChanged(bool isOn)
{
    globals().setUsePanGestures(isOn);
}

void SettingsController::stagingChanged(bool isOn)
{
    globals().setUseStagingServer(isOn);
    globals().updatePublishingProviderList();
}

void SettingsController::donePressed()
{
    globals().projectManager()->dismissSettings();
}

void SettingsController::rebuildLibrary()
{
    donePressed();
    globals().projectManager()->rebuildLibrary();
}

void SettingsController::doCredits()
{
    donePressed();
    globals().projectManager()->showCredits();
}
