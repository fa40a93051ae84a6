#include "app/globals/UserSettings.h"

#include "app/globals/Texts.h"
#include "base/Log.h"
#include "base/UserDefaults.h"
#include "ovalink/OLSettings.h"
#include "platform/desktop/Browser.h"
#include "platform/ui/Alert.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr const char* kPhotoDuration = "defaultPhotoDuration";
constexpr const char* kTitleDuration = "defaultTitleDuration";
constexpr const char* kTransitionDuration = "defaultTransitionDuration";
constexpr const char* kAutomaticTransitions = "automaticTransitions";
constexpr const char* kUsePanGestures = "usePanGestures";
constexpr const char* kUseStagingServer = "useStagingServer";
constexpr const char* kMinutesToRating = "minutesToRating";
constexpr const char* kAskForRating = "askForRating";
constexpr const char* kRatingAddress = "ratingURL";

constexpr long kMinutesUntilAskingAgain = 60;

/// The address is a setting, so it could name a program or a file: only a web page is opened.
void openRatingPage()
{
    const QUrl address(QString::fromStdString(Base::UserDefaults::Standard().Get(kRatingAddress).AsString()));
    if (Platform::IsWebAddress(address))
        QDesktopServices::openUrl(address);
}

} // namespace

void UserSettings::readSettings()
{
    Base::UserDefaults& defaults = Base::UserDefaults::Standard();
    defaults.Register({
        {kPhotoDuration, 4.0},
        {kTitleDuration, 4.0},
        {kTransitionDuration, 1.0},
        {kAutomaticTransitions, false},
        {kUsePanGestures, false},
        {kUseStagingServer, false},
        {kMinutesToRating, 25},
        {kAskForRating, true},
    });

    _defaultPhotoDuration = defaults.Get(kPhotoDuration).AsDouble();
    _defaultTitleDuration = defaults.Get(kTitleDuration).AsDouble();
    _defaultTransitionDuration = defaults.Get(kTransitionDuration).AsDouble();
    _automaticTransitions = defaults.Get(kAutomaticTransitions).AsBool();
    _minutesToRating = defaults.Get(kMinutesToRating).AsInteger();
    _askForRating = defaults.Get(kAskForRating).AsBool();
    _usePanGestures = defaults.Get(kUsePanGestures).AsBool();
    setUseStagingServer(defaults.Get(kUseStagingServer).AsBool());
}

void UserSettings::writeSettings() const
{
    Base::UserDefaults& defaults = Base::UserDefaults::Standard();
    defaults.Set(kPhotoDuration, _defaultPhotoDuration);
    defaults.Set(kTitleDuration, _defaultTitleDuration);
    defaults.Set(kTransitionDuration, _defaultTransitionDuration);
    defaults.Set(kAutomaticTransitions, _automaticTransitions);
    defaults.Set(kUsePanGestures, _usePanGestures);
    defaults.Set(kUseStagingServer, _useStagingServer);
    defaults.Set(kMinutesToRating, _minutesToRating);
    defaults.Set(kAskForRating, _askForRating);
}

void UserSettings::setUseStagingServer(bool use)
{
    _useStagingServer = use;
    OLSettings().setCurrentServer(use ? OLSettings::serverStaging : OLSettings::serverProduction);
}

void UserSettings::countMinuteToRating(const QObject& owner)
{
    if (!_askForRating)
        return;
    if (_minutesToRating > 0)
        --_minutesToRating;
    writeSettings();
    PI_LOG(AREA_UIAPP, LOG_INFO, "checkForRating, minutes left=%ld", _minutesToRating);
    if (_minutesToRating != 0)
        return;

    _askForRating = false;
    UI::Alert::show({}, localized("RATE_DESC"), {localized("RATE_NOW"), localized("RATE_LATER"), localized("RATE_NO")},
                    {&owner, [this](int answer) { didAnswerRatingPrompt(answer); }})
        ->setCancelIndex(RateLater);
}

void UserSettings::didAnswerRatingPrompt(int answer)
{
    _askForRating = answer == RateLater;
    _minutesToRating = _askForRating ? kMinutesUntilAskingAgain : 0;
    writeSettings();
    if (answer == RateNow)
        openRatingPage();
}
