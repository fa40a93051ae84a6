#pragma once

#include "base/Timer.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ViewController.h"

namespace UI {
class Label;
class ProgressView;
} // namespace UI

/// Covers the screen while the asset library fills itself, shows how far it has come, and leaves when it is done.
class FirstTimeProgressController : public UI::ViewController {
public:
    FirstTimeProgressController();

    bool shouldAutorotateTo(UI::Orientation orientation) const override;
    void viewDidAppear() override;
    void viewDidDisappear() override;

protected:
    void loadView() override;

private:
    void checkProgress();

    std::shared_ptr<UI::Label> _progressText;
    std::shared_ptr<UI::Label> _progressCategory;
    std::shared_ptr<UI::ProgressView> _progressProgress;
    Base::Timer _timer;
    /// Alerts wait until the page has gone.
    std::optional<UI::Alert::Hold> _alertHold{std::in_place};
};
