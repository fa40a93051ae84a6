#pragma once

#include "app/globals/ChangeHub.h"
#include "model/timeline/ITrack.h"
#include "platform/ui/Callback.h"
#include "platform/ui/ImageView.h"

#include <array>

namespace UI {
class Button;
class TapGesture;
} // namespace UI

/// The handle on one edge of the selected clip, with a grip at its foot. In the precision trimmer it stands on the
/// cut instead, between four buttons that move that by frames.
class TrimHandle : public UI::View {
public:
    static constexpr double kWidth = 44;
    static constexpr double kPrecisionWidth = 261;

    /// `dragged` gets every event of a pan on the grip.
    TrimHandle(TimelineModel::TrimPosition position, UI::Callback<UI::Gesture&> dragged);

    void setFrame(const QRectF& frame) override;
    /// Takes effect with the next frame.
    void setDragAreaHeight(int height) { _actionHeight = height; }
    const UI::View& dragArea() const { return *_dragView; }

    /// Whether there is more of the source that way, for the edge to move into.
    bool hasMeat(TimelineModel::TrimDirection direction) const { return _hasMeat[direction]; }
    void setHasMeat(TimelineModel::TrimDirection direction, bool hasMeat);

    bool isPrecision() const { return _isPrecision; }
    void setIsPrecision(bool precision);

    /// A handle always takes touches, so the flag is ignored.
    void setEnabled(bool) {}

private:
    void updateState();
    void precisionTrimmerStateObserver(Sender sender, const PrecisionTrimmerState& state);
    void handleSingleTap(UI::TapGesture& tap);
    void openPrecisionTrimmer();

    const TimelineModel::TrimPosition _position;
    std::array<bool, 2> _hasMeat{true, true};
    bool _isPrecision = false;
    int _actionHeight = 0;

    std::shared_ptr<UI::ImageView> _mainImage;
    std::shared_ptr<UI::View> _dragView;
    std::vector<std::shared_ptr<UI::Button>> _stepButtons;
};
