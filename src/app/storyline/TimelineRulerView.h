#pragma once

#include "app/storyline/TimelineScale.h"
#include "platform/ui/View.h"

#include <QFont>

/// The times and marks along the bottom of the timeline.
class TimelineRulerView : public UI::View {
public:
    TimelineRulerView();

    /// `span` is in the timeline's content, where time 0 is at x 0. The frame is wider, so that no label is cut off.
    void resizeWithFrame(const QRectF& span, const TimelineScale& scale, RulerSpacing spacing);
    RulerSpacing spacing() const { return _spacing; }

    /// Shows it that far from its place.
    void setOffset(double offset);

    /// The bold system font of size 10, in which the times are written.
    const QFont& getFont() const { return _font; }
    /// At the origin, as large as the text in that font.
    QRectF getTextRect(const QString& text) const;

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    void drawIncrement(QPainter& painter, int64_t number) const;

    const QFont _font;
    QRectF _span;
    TimelineScale _scale;
    RulerSpacing _spacing;
    double _sideMargin = 0;
};
