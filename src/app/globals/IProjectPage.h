#pragma once

#include "platform/ui/ViewController.h"

/// The project page as the settings page and the globals see it.
class IProjectPage : public UI::ViewController {
public:
    /// Reads the open project from its file again, as opening it does, and tells the user what it leaves out. False,
    /// after telling the user, when the file cannot be read; no project is open then.
    virtual bool openProjectAgain() = 0;
    /// Whether the open project's file, read anew, shows what the open project shows.
    virtual bool readsOpenProjectAsShown() const = 0;
    /// Writes the settings and closes their page, if it is open.
    virtual void dismissSettings() = 0;
    virtual void showCredits() = 0;
    virtual void rebuildLibrary() = 0;
};
