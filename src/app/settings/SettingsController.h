#pragma once

#include "platform/ui/ViewController.h"

class UserSettings;

namespace UI {
class Switch;
}

/// The panel of settings. Every change reaches the globals at once; the project page writes them when it closes this.
class SettingsController : public UI::ViewController {
protected:
    void loadView() override;

private:
    using DurationSetter = void (UserSettings::*)(double seconds);

    void addDurations(UI::View& section);
    void addDuration(UI::View& section, int row, const QString& name, const QString& title, double seconds,
                     DurationSetter set);
    void addBetaSection(double y);
    void addSwitch(UI::View& section, double y, const QString& name, const QString& title, bool isOn,
                   void (SettingsController::*changed)(bool));

    void autoTransitionChanged(bool isOn);
    void panChanged(bool isOn);
    void stagingChanged(bool isOn);
    void donePressed();
    void rebuildLibrary();
    void doCredits();
};
