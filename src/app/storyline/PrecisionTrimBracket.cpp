#include "app/storyline/PrecisionTrimBracket.h"

#include <QPainter>

void PrecisionTrimBracket::setIsLeft(bool left)
{
    if (std::exchange(_isLeft, left) != left)
        setNeedsDisplay();
}

void PrecisionTrimBracket::setIsRight(bool right)
{
    if (std::exchange(_isRight, right) != right)
        setNeedsDisplay();
}

void PrecisionTrimBracket::draw(QPainter& painter, const QRectF&)
{
    const double middle = width() / 2;
    const double left = _isLeft ? 0 : middle;
    const double right = _isRight ? width() : middle;

    painter.setPen(QPen(QColor(251, 169, 0), 6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QLineF(middle, 0, middle, height()));
    if (left < right)
        painter.drawLines({QLineF(left, 0, right, 0), QLineF(left, height(), right, height())});
}
