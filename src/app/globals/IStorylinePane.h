#pragma once

#include "app/globals/Handles.h"
#include "platform/ui/ViewController.h"

/// What the editor asks of the storyboard and the timeline.
class IStorylinePane : public UI::ViewController {
public:
    virtual void calculateLayout(UI::Orientation orientation) = 0;
    virtual void dragClip(const ClipHandle& clip, UI::Gesture& gesture) = 0;

    virtual void searchlightUpdateAndDisplay(bool show) = 0;
    virtual void enableFrame(bool enable) = 0;
    virtual void updatePlayheadPosition() = 0;
    virtual void makeStoryboardClipVisible(long index) = 0;

    virtual void insertClipAtPlayhead(const ClipHandle& clip) = 0;
    virtual void trimTransition(const ClipHandle& clip) = 0;
    virtual void trimStoryboardClip(const ClipHandle& clip, int64_t amount) = 0;
    virtual void handleReplaceAtCurrentTime(const ClipHandle& clip, const QRectF& rect, UI::View& view) = 0;

    virtual void enablePricisionTrimmer(bool enable) = 0;
    virtual void showPrecisionTrimBracket(bool show) = 0;
    virtual void setIsLeftTrimBracket(bool left, bool right) = 0;
};
