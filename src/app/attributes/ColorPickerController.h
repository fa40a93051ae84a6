#pragma once

#include "app/attributes/ColorWheelView.h"
#include "app/attributes/Colors.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"

class PanelSection;

class ColorPickerControllerDelegate {
public:
    virtual RGBColor getColor() = 0;
    /// At the end of a touch on the wheel or on a slider, never during it.
    virtual void setColor(RGBColor color) = 0;
    virtual void dismissPicker() = 0;

protected:
    ~ColorPickerControllerDelegate() = default;
};

/// Chooses a colour by its hue on a wheel, and by its saturation and brightness on two sliders.
class ColorPickerController : public UI::ViewController, private ColorWheelViewDelegate {
public:
    explicit ColorPickerController(ColorPickerControllerDelegate& delegate);

    void resizeWithSize(QSizeF size);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void addTitleBar();
    void addWheel();
    std::shared_ptr<UI::Slider> addSlider(PanelSection& section, double y, const QString& name, const QString& caption);

    void handleTouchesBegan(const UI::Touch& touch) override;
    void handleTouchesMoved(const UI::Touch& touch) override;
    void handleTouchesEnded(const UI::Touch&) override { reportColor(); }
    void handleTouchesCancelled(const UI::Touch&) override { reportColor(); }

    void setPuckFrameWithAngle(float angle);
    void updateColor();
    void reportColor() { _delegate.setColor(_currentColor); }

    ColorPickerControllerDelegate& _delegate;
    std::shared_ptr<ColorWheelView> _pickerView;
    std::shared_ptr<UI::View> _pickerPuckView;
    std::shared_ptr<UI::View> _swatch;
    std::shared_ptr<UI::Slider> _saturationSlider;
    std::shared_ptr<UI::Slider> _valueSlider;

    RGBColor _currentColor;
    /// The hue, in radians.
    float _angle = 0;
};
