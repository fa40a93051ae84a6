#pragma once

#include "app/globals/Handles.h"
#include "base/TimeUtilities.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Slider.h"

class PlayerController;

namespace UI {
class PanGesture;
}

/// The time slider under the picture, and the two marks that choose the part of a source to drag out of the preview.
class SourceMarks : public QObject {
public:
    SourceMarks(UI::View& pane, PlayerController& player);

    void layout(const QRectF& sliderRect);
    void show(bool slider, bool marks);
    /// Back to the whole source.
    void reset();
    /// The slider follows the player unless the user holds it.
    void showTime(TimelineModel::Time time);

    /// Makes a new clip of the source play only the marked part.
    void preTrim(TimelineModel::IClip& clip) const;

private:
    std::shared_ptr<UI::ImageView> addMark(const QString& name, const QString& imageName, bool isIn);
    void moveMark(const UI::PanGesture& pan, bool isIn);
    void placeMarks();

    UI::View& _pane;
    PlayerController& _player;
    const std::shared_ptr<UI::Slider> _timeSlider;
    const std::shared_ptr<UI::ImageView> _markIn;
    const std::shared_ptr<UI::ImageView> _markOut;
    double _percentIn = 0;
    double _percentOut = 1;
    int64_t _currentTime = 0; ///< Where the player was when the drag of a mark began.
};
