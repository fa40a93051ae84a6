#include "app/attributes/AttributesTitle.h"

#include "app/attributes/LiveTitle.h"
#include "app/attributes/SoundSection.h"
#include "app/globals/Panels.h"
#include "app/globals/Texts.h"
#include "model/timeline/IClip.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ReleasePool.h"

namespace {

constexpr double kLeft = PanelSection::kMargin;
constexpr double kWidth = PanelSection::kWidth - 2 * kLeft;
// Each row of the text section is a caption over its control.
constexpr double kCaptionHeight = 24;
constexpr double kControlHeight = 36;
constexpr double kRowHeight = 66;

constexpr double kSmallestFontSize = 12;
constexpr double kLargestFontSize = 160;

} // namespace

AttributesTitle::AttributesTitle(ClipHandle clip, bool isMontage)
    : AttributesController(std::move(clip))
    , _isMontage(isMontage)
{
}

// Building the panel

void AttributesTitle::loadView()
{
    loadPanel(_isMontage ? localized("MONTAGEATT_TITLE") : localized("TITLEATT_TITLE"), "Title");

    const MediaHandle media = _clip->GetMedia(1);
    if (SoundSection::hasSound(media)) {
        appendTextSection(0);
        appendFitSection(52, PanelSection::middleGround());
        appendSoundSection(media, PanelSection::bottomGround());
    } else {
        // The panel must still be tall enough for the colour picker.
        appendTextSection(10);
        appendFitSection(80, PanelSection::bottomGround());
    }
}

void AttributesTitle::appendTextSection(double extraSpacing)
{
    constexpr double kGap = PanelSection::kGap;
    const auto section = std::make_shared<PanelSection>(nextTop(), 3 * kRowHeight + 2 * (extraSpacing + kGap),
                                                        PanelSection::middleGround());
    const double pitch = kRowHeight + extraSpacing;
    addTextRow(*section, kGap);
    addFontAndColorRow(*section, kGap + pitch);
    addSizeRow(*section, kGap + 2 * pitch);
    append(section);
}

void AttributesTitle::addTextRow(PanelSection& section, double y)
{
    section.addCaption({kLeft, y, kWidth, kCaptionHeight}, localized("TITLEATT_TEXT"));
    _textField = section.add<UI::TextField>(QRectF(kLeft, y + kCaptionHeight, kWidth, kControlHeight));
    _textField->setObjectName("titleTextField");
    _textField->setTextInsets({.left = 8, .right = 8});
    _textField->setBackgroundImage(UI::Image::named("popoverTextFieldBackground.png").resizable(UI::Insets::all(10)));
    connect(_textField.get(), &UI::TextField::textChanged, this, &AttributesTitle::changeText);
    connect(_textField.get(), &UI::TextField::editingEnded, this, &AttributesTitle::textEditEnd);
    connect(_textField.get(), &UI::TextField::returnPressed, this, [this] { _textField->resignFirstResponder(); });
}

void AttributesTitle::addFontAndColorRow(PanelSection& section, double y)
{
    constexpr double kColorWidth = 56;
    const QRectF font(kLeft, y, kWidth - kColorWidth - PanelSection::kMargin, kCaptionHeight);
    const QRectF color(kLeft + kWidth - kColorWidth, y, kColorWidth, kCaptionHeight);
    const auto below = [](const QRectF& caption) {
        return QRectF(caption.bottomLeft(), QSizeF(caption.width(), kControlHeight));
    };

    section.addCaption(font, localized("TITLEATT_FONT"));
    _fontButton = addPopoverButton(section, below(font), {});
    _fontButton->setObjectName("fontButton");
    _fontButton->setTitleInsets({0, 5, 0, 22});
    _fontButton->add<UI::ImageView>(UI::Image::named("attributesDisclosure.png"))
        ->setCenter({font.width() - 13, kControlHeight / 2});
    connect(_fontButton.get(), &UI::Button::tapped, this, &AttributesTitle::fontButtonPressed);

    section.addCaption(color, localized("TITLEATT_COLOR"));
    _colorButton = section.add<UI::Button>(below(color));
    _colorButton->setObjectName("colorButton");
    _colorButton->setBorder(Qt::black, 1);
    _colorButton->setCornerRadius(5);
    connect(_colorButton.get(), &UI::Button::tapped, this, &AttributesTitle::colorButtonPressed);
}

void AttributesTitle::addSizeRow(PanelSection& section, double y)
{
    section.addCaption({kLeft, y, kWidth, kCaptionHeight}, localized("TITLEATT_SIZE"));
    _sizeSlider = section.addSlider({kLeft, y + kCaptionHeight, kWidth, kControlHeight}, "sizeSlider");

    // Storing has the preview build the whole project again, so that waits for the end of the drag.
    connect(_sizeSlider.get(), &UI::Slider::valueChanged, this,
            [this](double points) { preview([&](LiveTitle& title) { title.setFontSize(points); }); });
    connect(_sizeSlider.get(), &UI::Slider::released, this, &AttributesTitle::updateSize);
}

void AttributesTitle::viewDidLoad()
{
    preview([this](const LiveTitle& title) {
        _textField->setText(title.text());
        showFontName(title.fontName());
        _colorButton->setBackgroundColor(title.faceColor(Qt::white));

        const double points = title.fontSize();
        _sizeSlider->setRange(std::min(kSmallestFontSize, points), std::max(kLargestFontSize, points));
        _sizeSlider->setValue(points);
    });
}

void AttributesTitle::showFontName(const QString& name)
{
    // As the chooser lists it.
    _fontButton->setTitle(UI::ownFontName(name));
    _fontButton->setFont(UI::font(name, 20));
}

// Edits

void AttributesTitle::preview(const std::function<void(LiveTitle&)>& edit)
{
    if (auto title = LiveTitle::find(_clip))
        edit(*title);
}

void AttributesTitle::store(const std::function<void(LiveTitle&)>& edit)
{
    preview([&](LiveTitle& title) {
        // Any update makes the player read the scene from the clip again, which may have cost it what was typed.
        if (title.text() != _textField->text())
            title.setText(_textField->text());
        edit(title);
        title.writeBack();
        postClipChanged();
    });
}

void AttributesTitle::changeText()
{
    preview([this](LiveTitle& title) { title.setText(_textField->text()); });
}

void AttributesTitle::textEditEnd()
{
    store([](LiveTitle&) {});
}

void AttributesTitle::updateSize()
{
    store([this](LiveTitle& title) { title.setFontSize(_sizeSlider->value()); });
}

void AttributesTitle::donePressed()
{
    _textField->resignFirstResponder();
    preview([](const LiveTitle& title) { title.writeBack(); });
    AttributesController::donePressed();
}

// The font chooser

void AttributesTitle::fontButtonPressed()
{
    _textField->resignFirstResponder();
    FontChooserControllerDelegate& delegate = *this;
    const auto chooser = std::make_shared<FontChooserController>(delegate, _fontButton->title());
    chooser->view()->setFrame(view()->bounds());
    view()->addController(chooser);
}

void AttributesTitle::didSelectFont(FontChooserController& chooser, const QString& fontName)
{
    chooser.view()->removeFromSuperview();
    store([&](LiveTitle& title) {
        showFontName(fontName);
        title.setFontName(fontName);
    });
}

// The colour picker

void AttributesTitle::colorButtonPressed()
{
    _textField->resignFirstResponder();
    ColorPickerControllerDelegate& delegate = *this;
    _colorPicker = std::make_shared<ColorPickerController>(delegate);
    _colorPicker->resizeWithSize(view()->bounds().size());
    view()->addSubview(_colorPicker->view());
}

RGBColor AttributesTitle::getColor()
{
    const auto title = LiveTitle::find(_clip);
    const QColor color = title ? title->faceColor(Qt::black) : Qt::black;
    return {color.redF(), color.greenF(), color.blueF()};
}

void AttributesTitle::setColor(RGBColor color)
{
    store([&](LiveTitle& title) {
        title.setFaceColor(color);
        _colorButton->setBackgroundColor(color.opaque());
    });
}

void AttributesTitle::dismissPicker()
{
    _colorPicker->view()->removeFromSuperview();
    UI::releaseLater(std::move(_colorPicker));
}
