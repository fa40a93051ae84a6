#pragma once

#include "platform/ui/ViewController.h"

/// The window's root. It shows one of the three pages at a time, and keeps all three in the shape of the window.
class RootViewController : public UI::ViewController {
public:
    /// Marks the help page's view, which lies over the pages.
    static constexpr int kHelpViewTag = 411;

    RootViewController();

    UI::Orientation uiOrientation() const { return _uiOrientation; }

    bool shouldAutorotateTo(UI::Orientation orientation) const override;
    void willRotateTo(UI::Orientation orientation) override;
    void willAnimateRotationTo(UI::Orientation orientation) override;
    void didRotateFrom(UI::Orientation orientation) override;

protected:
    void loadView() override;

private:
    UI::Orientation _uiOrientation;
};
