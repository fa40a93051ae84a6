#pragma once

#include "app/globals/Handles.h"
#include "platform/ui/Callback.h"
#include "platform/ui/ViewController.h"

/// Lets the user choose which of a montage's inputs takes a dropped video or photo.
class DropZoneViewController : public UI::ViewController {
public:
    /// `dismissDropzonePopover` is called after a choice and, on the phone, for a tap beside the buttons.
    DropZoneViewController(ClipHandle clip, ClipHandle montageClip, UI::Callback<> dismissDropzonePopover);

protected:
    void loadView() override;

private:
    /// Answers the size of their row, with its margins.
    QSizeF addButtons(UI::View& panel);
    void fillDropZone(long mediaIndex);

    const ClipHandle _clip;
    const ClipHandle _montageClip;
    const UI::Callback<> _dismiss;
};
