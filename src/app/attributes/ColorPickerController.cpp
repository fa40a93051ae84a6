#include "app/attributes/ColorPickerController.h"

#include "app/attributes/PanelSection.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Panels.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Touch.h"

#include <QtMath>

namespace {

constexpr QSizeF kSize(PanelSection::kPanelWidth, 362);
constexpr double kRowHeight = 44;

} // namespace

ColorPickerController::ColorPickerController(ColorPickerControllerDelegate& delegate)
    : _delegate(delegate)
{
}

void ColorPickerController::loadView()
{
    setView(std::make_shared<UI::View>(QRectF({}, kSize)));
    view()->setObjectName("colorPicker");
    addPanelBackground(*view());
    addTitleBar();
    addWheel();

    constexpr double kSlidersHeight = 2 * kRowHeight;
    const auto sliders = view()->add<PanelSection>(kSize.height() - PanelSection::kGap - kSlidersHeight, kSlidersHeight,
                                                   PanelSection::middleGround());
    _saturationSlider = addSlider(*sliders, 0, "saturationSlider", localized("COLORATT_SATURATION"));
    _valueSlider = addSlider(*sliders, kRowHeight, "valueSlider", localized("COLORATT_BRIGHTNESS"));
}

void ColorPickerController::addTitleBar()
{
    addLabel(*view(), {84, 0, kSize.width() - 168, kPanelTitleBarHeight}, localized("COLORATT_TITLE"), 21,
             Qt::AlignHCenter)
        ->setShrinksToFit(true);

    const auto back = view()->add<UI::Button>();
    back->setObjectName("colorBackButton");
    KivGlobals::setButtonStyle(*back, 17);
    back->setBackgroundImage(UI::Image::named("libraryBackButton.png").resizable({10, 25, 10, 10}));
    back->setTitle("  " + localized("COLORATT_BACK"));
    back->setFrame({5, 7, UI::textSize(back->title(), back->font()).width() + 40, 30});
    connect(back.get(), &UI::Button::tapped, this, [this] { _delegate.dismissPicker(); });
}

void ColorPickerController::addWheel()
{
    ColorWheelViewDelegate& wheelDelegate = *this;
    _pickerView = view()->add<ColorWheelView>(QPointF((kSize.width() - ColorWheelView::kSize) / 2, 57), wheelDelegate);
    _pickerPuckView = view()->add<UI::ImageView>(UI::Image::named("colorPickerPuck.png"));
    _pickerPuckView->setObjectName("colorPuck");

    _swatch = view()->add(UI::centeredRect({64, 64}, _pickerView->center()));
    _swatch->setObjectName("colorSwatch");
    _swatch->setInteractive(false);
    _swatch->setBorder(Qt::black, 1);
    _swatch->setCornerRadius(5);
}

std::shared_ptr<UI::Slider> ColorPickerController::addSlider(PanelSection& section, double y, const QString& name,
                                                             const QString& caption)
{
    section.addCaption({PanelSection::kMargin, y, 80, kRowHeight}, caption);
    auto slider = section.addSlider({96, y + 7, 184, 30}, name);
    connect(slider.get(), &UI::Slider::valueChanged, this, &ColorPickerController::updateColor);
    connect(slider.get(), &UI::Slider::released, this, [this] {
        updateColor();
        reportColor();
    });
    return slider;
}

void ColorPickerController::viewDidLoad()
{
    globals().trackWithPage("Attributes ", "Color Picker");

    _currentColor = _delegate.getColor();
    const HSVColor color = hsvFromRGB(_currentColor);
    _valueSlider->setValue(color.value);
    _saturationSlider->setValue(color.saturation);
    _angle = qDegreesToRadians(color.hue);
    setPuckFrameWithAngle(_angle);
    _swatch->setBackgroundColor(_currentColor.opaque());
}

void ColorPickerController::resizeWithSize(QSizeF size)
{
    view()->setFrame({QPointF(), size});
}

void ColorPickerController::handleTouchesBegan(const UI::Touch& touch)
{
    // Without saturation the wheel would seem to do nothing.
    if (_saturationSlider->value() <= 0)
        _saturationSlider->setValue(1);
    handleTouchesMoved(touch);
}

void ColorPickerController::handleTouchesMoved(const UI::Touch& touch)
{
    const QPointF offset = touch.locationIn(_pickerView.get()) - _pickerView->bounds().center();
    _angle = float(std::atan2(offset.x(), offset.y()));
    setPuckFrameWithAngle(_angle);
    updateColor();
}

void ColorPickerController::setPuckFrameWithAngle(float angle)
{
    const QPointF center = _pickerView->center() + ColorWheelView::kRadius * QPointF(std::sin(angle), std::cos(angle));
    _pickerPuckView->setCenter(center.toPoint());
}

void ColorPickerController::updateColor()
{
    _currentColor = colorFromHSV(_angle, float(_saturationSlider->value()), float(_valueSlider->value()));
    _swatch->setBackgroundColor(_currentColor.opaque());
}
