#pragma once

#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

#include <QRectF>

class QPainter;

namespace UI {

/// What becomes of text that is wider than its place.
enum class LineBreak { TruncateTail, TruncateMiddle, Wrap };

/// How a label or a button's title is set.
struct TextStyle {
    QFont font = systemFont(17);
    QColor color = Theme::kText;

    /// Centred vertically unless it says otherwise.
    Qt::Alignment alignment = Qt::AlignLeft;
    LineBreak lineBreak = LineBreak::TruncateTail;

    /// The font gets smaller, down to half its size, before anything is cut off.
    bool shrinksToFit = false;
    QColor shadowColor = Qt::transparent;
    QPointF shadowOffset = {};

    void draw(QPainter& painter, const QRectF& rect, const QString& text) const;
};

} // namespace UI
