#pragma once

#include "platform/ui/ViewController.h"

/// What the editor asks of the precision trimmer.
class IPrecisionTrimmer : public UI::ViewController {
public:
    virtual void calculateLayout(UI::Orientation orientation) = 0;
    virtual void changeOrientation(UI::Orientation orientation) = 0;

    virtual void backOneFrame() = 0;
    virtual void forwardOneFrame() = 0;
    virtual void backTenFrames() = 0;
    virtual void forwardTenFrames() = 0;

    virtual void startScrub() = 0;
    virtual void endScrub() = 0;
    virtual void seekToNewTime() = 0;
};
