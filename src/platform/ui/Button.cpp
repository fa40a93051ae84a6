#include "platform/ui/Button.h"

#include <QPainter>

namespace UI {

namespace {

constexpr double kPressedOpacity = 0.55;
constexpr double kImageToTitleGap = 4;

std::optional<Image> unlessNull(const Image& image)
{
    return image.isNull() ? std::nullopt : std::optional(image);
}

} // namespace

Button::Button(const QRectF& frame)
    : Control(frame)
{
    _titleColors[Normal] = Theme::kText;
    _style.font = boldSystemFont(15);
    _style.alignment = Qt::AlignHCenter;
}

void Button::setTitle(const QString& title, State state)
{
    _titles[state] = title;
    setNeedsDisplay();
}

void Button::setTitleColor(const QColor& color, State state)
{
    _titleColors[state] = color;
    setNeedsDisplay();
}

void Button::setImage(const Image& image, State state)
{
    _images[state] = unlessNull(image);
    setNeedsDisplay();
}

void Button::setBackgroundImage(const Image& image, State state)
{
    _backgrounds[state] = unlessNull(image);
    setNeedsDisplay();
}

void Button::setFont(const QFont& font)
{
    _style.font = font;
    setNeedsDisplay();
}

void Button::setAlignment(Qt::Alignment horizontal)
{
    _style.alignment = horizontal & Qt::AlignHorizontal_Mask;
    setNeedsDisplay();
}

void Button::setLineBreak(LineBreak lineBreak)
{
    _style.lineBreak = lineBreak;
    setNeedsDisplay();
}

void Button::setShrinksToFit(bool shrinks)
{
    _style.shrinksToFit = shrinks;
    setNeedsDisplay();
}

void Button::setTitleInsets(const Insets& insets)
{
    _titleInsets = insets;
    setNeedsDisplay();
}

void Button::setImageInsets(const Insets& insets)
{
    _imageInsets = insets;
    setNeedsDisplay();
}

void Button::press()
{
    if (isEnabled())
        emit tapped();
}

QString Button::displayedText() const
{
    return current(_titles);
}

template <class T>
T Button::current(const PerState<T>& values) const
{
    if (!isEnabled() && values[Disabled])
        return *values[Disabled];
    if (isHighlighted() && values[Highlighted])
        return *values[Highlighted];
    if (isSelected() && values[Selected])
        return *values[Selected];
    return values[Normal].value_or(T());
}

template <class T>
double Button::opacityOf(const PerState<T>& values) const
{
    if (!isEnabled())
        return values[Disabled] ? 1 : Theme::kDisabledOpacity;
    return isHighlighted() && !_glows && !values[Highlighted] ? kPressedOpacity : 1;
}

void Button::draw(QPainter& painter, const QRectF&)
{
    painter.save();
    painter.setOpacity(painter.opacity() * opacityOf(_backgrounds));
    current(_backgrounds).draw(painter, bounds());
    painter.restore();

    if (_glows && isHighlighted())
        drawGlow(painter);
    drawContent(painter);
}

void Button::drawGlow(QPainter& painter) const
{
    QRadialGradient light(bounds().center(), std::min(width(), height()) / 2);
    light.setStops({{0, Theme::gray(255, 110)}, {0.6, Theme::gray(255, 50)}, {1, Theme::gray(255, 0)}});
    painter.fillRect(bounds(), light);
}

/// With both, the title stands to the right of the image.
void Button::drawContent(QPainter& painter) const
{
    const Image image = current(_images);
    const QString title = current(_titles);
    const QRectF imageArea = _imageInsets.shrink(bounds());
    QRectF titleArea = _titleInsets.shrink(bounds());
    TextStyle style = _style;
    style.color = current(_titleColors);

    const bool fits = image.size().boundedTo(imageArea.size()) == image.size();
    QRectF imageRect = placeContent(image.size(), imageArea, fits ? ContentMode::Center : ContentMode::AspectFit);
    if (!image.isNull() && !title.isEmpty()) {
        const double spare = imageArea.width() - imageRect.width() - kImageToTitleGap - textSize(title, font()).width();
        const double share = style.alignment == Qt::AlignLeft ? 0 : style.alignment == Qt::AlignRight ? 1 : 0.5;
        imageRect.moveLeft(imageArea.left() + std::max(0.0, spare) * share);
        titleArea.setLeft(imageRect.right() + kImageToTitleGap);
        style.alignment = Qt::AlignLeft;
    }

    const double opacity = painter.opacity();
    painter.setOpacity(opacity * opacityOf(_images));
    image.draw(painter, imageRect);
    painter.setOpacity(opacity * opacityOf(_titleColors));
    style.draw(painter, titleArea, title);
}

} // namespace UI
