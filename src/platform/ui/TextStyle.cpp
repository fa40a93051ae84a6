#include "platform/ui/TextStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace UI {

namespace {

bool fits(const QString& text, const QFont& font, QSizeF room, LineBreak lineBreak)
{
    if (lineBreak == LineBreak::Wrap)
        return textSize(text, font, room.width()).height() <= std::ceil(room.height());
    return QFontMetricsF(font).horizontalAdvance(text) <= room.width();
}

} // namespace

void TextStyle::draw(QPainter& painter, const QRectF& rect, const QString& text) const
{
    if (text.isEmpty())
        return;

    QFont fitted = font;
    while (shrinksToFit && (fitted.pixelSize() - 1) * 2 >= std::max(font.pixelSize(), 1)
           && !fits(text, fitted, rect.size(), lineBreak))
        fitted.setPixelSize(fitted.pixelSize() - 1);

    int flags = alignment.toInt() | Qt::TextDontClip;
    if (!alignment.testAnyFlags(Qt::AlignVertical_Mask))
        flags |= Qt::AlignVCenter;

    QString shown = text;
    if (lineBreak == LineBreak::Wrap) {
        flags |= Qt::TextWordWrap;
    } else {
        flags |= Qt::TextSingleLine;
        const auto elision = lineBreak == LineBreak::TruncateMiddle ? Qt::ElideMiddle : Qt::ElideRight;
        if (!fits(text, fitted, rect.size(), lineBreak))
            shown = QFontMetricsF(fitted).elidedText(text, elision, rect.width());
    }

    painter.setFont(fitted);
    if (shadowColor.alpha() > 0) {
        painter.setPen(shadowColor);
        painter.drawText(rect.translated(shadowOffset), flags, shown);
    }
    painter.setPen(color);
    painter.drawText(rect, flags, shown);
}

} // namespace UI
