#pragma once

#include "platform/ui/ViewController.h"

namespace UI {
class Button;
}

/// What the editor asks of the media browser.
class IAlbumPane : public UI::ViewController {
public:
    virtual void calculateLayout(UI::Orientation orientation) = 0;
    virtual void stopTimer() = 0;
    /// The camera button; null when there is none.
    virtual UI::Button* recButton() const = 0;
};
