#include "platform/ui/Label.h"

namespace UI {

Label::Label(const QRectF& frame, const QString& text)
    : View(frame)
    , _text(text)
{
    setInteractive(false);
}

void Label::setText(const QString& text)
{
    if (std::exchange(_text, text) != text)
        setNeedsDisplay();
}

void Label::setFont(const QFont& font)
{
    _style.font = font;
    setNeedsDisplay();
}

void Label::setTextColor(const QColor& color)
{
    _style.color = color;
    setNeedsDisplay();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    _style.alignment = alignment;
    setNeedsDisplay();
}

void Label::setLineBreak(LineBreak lineBreak)
{
    _style.lineBreak = lineBreak;
    setNeedsDisplay();
}

void Label::setShrinksToFit(bool shrinks)
{
    _style.shrinksToFit = shrinks;
    setNeedsDisplay();
}

void Label::setShadow(const QColor& color, QPointF offset)
{
    _style.shadowColor = color;
    _style.shadowOffset = offset;
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(const QColor& color)
{
    _highlightedColor = color;
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted)
{
    _highlighted = highlighted;
    setNeedsDisplay();
}

void Label::draw(QPainter& painter, const QRectF&)
{
    TextStyle style = _style;
    if (_highlighted && _highlightedColor.isValid())
        style.color = _highlightedColor;
    style.draw(painter, bounds(), _text);
}

} // namespace UI
