#pragma once

#include "platform/ui/TextStyle.h"
#include "platform/ui/View.h"

namespace UI {

/// Shows text. It takes no touches.
class Label : public View {
public:
    explicit Label(const QRectF& frame = {}, const QString& text = {});

    QString text() const { return _text; }
    void setText(const QString& text);

    QFont font() const { return _style.font; }
    void setFont(const QFont& font);
    QColor textColor() const { return _style.color; }
    void setTextColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment);
    void setLineBreak(LineBreak lineBreak);
    void setShrinksToFit(bool shrinks);
    void setShadow(const QColor& color, QPointF offset);

    /// A table cell highlights the labels in it while it is pressed or selected.
    void setHighlightedTextColor(const QColor& color);
    void setHighlighted(bool highlighted);

    QString displayedText() const override { return _text; }

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    QString _text;
    TextStyle _style;
    QColor _highlightedColor;
    bool _highlighted = false;
};

} // namespace UI
