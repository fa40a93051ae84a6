#include "app/preview/SourceMarks.h"

#include "app/globals/ControlStyles.h"
#include "app/preview/PlayerController.h"
#include "model/timeline/IClip.h"
#include "platform/ui/PanGesture.h"

namespace {

constexpr double kMarkSide = 44;
constexpr double kSmallestGap = 0.04;

} // namespace

SourceMarks::SourceMarks(UI::View& pane, PlayerController& player)
    : _pane(pane)
    , _player(player)
    , _timeSlider(pane.add<UI::Slider>())
    , _markIn(addMark("markIn", "markin.png", true))
    , _markOut(addMark("markOut", "markout.png", false))
{
    _timeSlider->setObjectName("timeSlider");
    ControlStyles::setSliderStyle(*_timeSlider);
    connect(_timeSlider.get(), &UI::Slider::valueChanged, this,
            [this](double value) { _player.sliderChanged(float(value)); });
    show(false, false);
}

std::shared_ptr<UI::ImageView> SourceMarks::addMark(const QString& name, const QString& imageName, bool isIn)
{
    const auto mark = _pane.add<UI::ImageView>(UI::Image::named(imageName));
    mark->setObjectName(name);
    mark->setInteractive(true);
    mark->setContentMode(UI::ContentMode::Bottom);
    mark->addGesture<UI::PanGesture>(this, [this, isIn](UI::PanGesture& pan) { moveMark(pan, isIn); });
    return mark;
}

void SourceMarks::layout(const QRectF& sliderRect)
{
    _timeSlider->setFrame(sliderRect);
    placeMarks();
}

void SourceMarks::placeMarks()
{
    const QRectF slider = _timeSlider->frame();
    for (const auto& [mark, fraction] : {std::pair{_markIn, _percentIn}, {_markOut, _percentOut}})
        mark->setFrame(
            {slider.x() + fraction * slider.width() - kMarkSide / 2, slider.y() - kMarkSide, kMarkSide, kMarkSide});
}

void SourceMarks::show(bool slider, bool marks)
{
    _timeSlider->setHidden(!slider);
    _markIn->setHidden(!marks);
    _markOut->setHidden(!marks);
}

void SourceMarks::reset()
{
    _percentIn = 0;
    _percentOut = 1;
    placeMarks();
}

void SourceMarks::showTime(TimelineModel::Time time)
{
    const int64_t duration = _player.getDuration().value;
    if (!_timeSlider->isTracking())
        _timeSlider->setValue(duration == 0 ? 0 : double(time.value) / double(duration));
}

void SourceMarks::moveMark(const UI::PanGesture& pan, bool isIn)
{
    if (pan.state() == UI::Gesture::State::Began)
        _currentTime = _player.getCurrentTime();

    const double fraction = (pan.locationIn(&_pane).x() - _timeSlider->frame().x()) / _timeSlider->width();
    if (isIn)
        _percentIn = std::min(std::max(fraction, 0.0), _percentOut - kSmallestGap);
    else
        _percentOut = std::max(std::min(fraction, 1.0), _percentIn + kSmallestGap);
    placeMarks();

    if (pan.isOver())
        _player.seek({_currentTime});
    else
        _player.sliderChanged(float(isIn ? _percentIn : _percentOut));
}

void SourceMarks::preTrim(TimelineModel::IClip& clip) const
{
    const auto duration = double(clip.GetDuration().value);
    const auto in = int64_t(_percentIn * duration);
    const auto out = int64_t(_percentOut * duration);
    clip.PreTrimClip({in}, {out - in});
}
