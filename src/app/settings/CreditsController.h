#pragma once

#include "platform/ui/ViewController.h"

/// Names the version and the libraries that Kiv is built on, until it closes itself.
class CreditsController : public UI::ViewController {
public:
    bool shouldAutorotateTo(UI::Orientation orientation) const override
    {
        return orientation == UI::Orientation::Portrait;
    }

protected:
    void loadView() override;

private:
    void addCredits(UI::View& panel);
};
