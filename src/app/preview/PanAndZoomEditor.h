#pragma once

#include "app/globals/Handles.h"
#include "platform/ui/Button.h"

#include <optional>

/// The button that turns a photo into a pan-and-zoom clip, and the two that go to such a clip's first and last frame,
/// where the user sets the camera.
class PanAndZoomEditor : public QObject {
public:
    explicit PanAndZoomEditor(UI::View& pane);

    void layout(const QRectF& picture);

    /// `clip` is the one that can be edited now, or empty.
    void update(const ClipHandle& clip);

    /// 0 on a pan-and-zoom clip's first frame, 1 on its last, and otherwise empty.
    std::optional<long> keyIndex() const { return _keyIndex; }

private:
    std::shared_ptr<UI::Button> addButton(UI::View& parent, const QString& title, const QString& background);
    void goToKey(long index);
    void createPanAndZoom();

    std::shared_ptr<UI::View> _panAndZoomContainer;
    std::shared_ptr<UI::Button> _startButton;
    std::shared_ptr<UI::Button> _endButton;
    std::shared_ptr<UI::Button> _panAndZoomButton;
    std::optional<long> _keyIndex;
};
