#pragma once

#include "platform/ui/ViewController.h"

/// The page that covers the editor while the project's clips render. It lives until it removes its own view.
class IRenderPage : public UI::ViewController {
public:
    virtual void renderTimelineClips() = 0;
};
