#pragma once

#include "app/globals/Handles.h"
#include "platform/ui/ViewController.h"

/// The project page as the settings page and the globals see it.
class IProjectPage : public UI::ViewController {
public:
    /// Reads the open project from its file again, as opening it does, keeping its undo and redo steps and the current
    /// time, and tells the user what it leaves out. `selected`, a clip of it, becomes that clip as read anew, empty
    /// when the reading leaves it out. False, after telling the user, when the file cannot be read.
    virtual bool openProjectAgain(ClipHandle& selected) = 0;
    /// Whether the open project's file, read anew without writing to it, shows what the open project shows.
    virtual bool readsOpenProjectAsShown() const = 0;
    /// Writes the settings and closes their page, if it is open.
    virtual void dismissSettings() = 0;
    virtual void showCredits() = 0;
    virtual void rebuildLibrary() = 0;
};
