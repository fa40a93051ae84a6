#pragma once

#include "app/storyline/DropArea.h"
#include "app/storyline/DropRules.h"

class StoryboardController;

/// The storyboard's side of a clip drag. Everything it changes is inside the drag's transaction.
class StoryboardDrag {
public:
    explicit StoryboardDrag(StoryboardController& storyboard);

    DropArea& area() { return _area; }
    void dragClip(const ClipHandle& clip, UI::Gesture& gesture);

private:
    void leave(const ClipHandle& clip, const UI::Gesture& gesture);

    // `finger` is in the strip's content, `point` in the editor's view.

    void hover(const ClipHandle& clip, const UI::Gesture& gesture, QPointF point);
    void pickUp(const ClipHandle& clip);
    void drop(const ClipHandle& clip, double finger);
    DropPlan plan(const ClipHandle& clip, double finger) const;
    void select(long index);

    void hoverAudio(double finger, QPointF point);
    void audioHover();
    void dropAudio(const ClipHandle& clip, double finger);

    StoryboardController& _storyboard;
    DropArea _area;
    double _shiftDistance = 0;
    long _lastHoveredIndex = -1;
    Base::Timer _hoverTimer;
};
