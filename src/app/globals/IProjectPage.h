#pragma once

#include "platform/ui/ViewController.h"

/// The project page as the settings page sees it.
class IProjectPage : public UI::ViewController {
public:
    /// Writes the settings and closes their page, if it is open.
    virtual void dismissSettings() = 0;
    virtual void showCredits() = 0;
    virtual void rebuildLibrary() = 0;
};
