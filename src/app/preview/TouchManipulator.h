#pragma once

#include "app/preview/LiveScene.h"
#include "base/Timer.h"

#include <map>
#include <set>

class PanAndZoomEditor;

namespace UI {
class PinchGesture;
class RotationGesture;
struct Touch;
} // namespace UI

/// Moves, scales and turns a title's text, a montage's inset or a pan-and-zoom key under the user's fingers.
///
/// Everything from the first movement until the last finger lifts is one undo step. Only the live scene changes
/// meanwhile, and the clip gets it at the end. A press that never moves changes nothing, so it can become a tap.
class TouchManipulator {
public:
    /// Movements are measured against the size of `area`, which also stands as the sender of changes.
    TouchManipulator(const UI::View& area, const PanAndZoomEditor& panAndZoom);

    void touchMoved(const UI::Touch& touch);
    void touchEnded();
    void touchCancelled();
    void pinch(const UI::PinchGesture& gesture);
    void rotate(const UI::RotationGesture& gesture);

    /// Closes the step, if there is one.
    void finish();

private:
    enum Kind { Move, Scale, Rotate };

    struct Step {
        ClipHandle clip;
        Kind openedBy;
        std::optional<long> keyIndex; ///< For pan and zoom: the key that is edited.
        std::map<std::string, double> originals;
        std::map<std::string, double> values;
    };

    bool begin(Kind kind);
    void end(Kind kind);
    void change(const std::string& parmName, const std::function<double(double original)>& valueFor);
    std::optional<LiveScene> apply() const;
    double read(const LiveScene& scene, const std::string& parmName) const;
    void write(const LiveScene& scene, const std::string& parmName, double value) const;

    const UI::View& _area;
    const PanAndZoomEditor& _panAndZoom;
    std::optional<Step> _step;
    std::set<Kind> _running;
    Base::Timer _handOver;
};
