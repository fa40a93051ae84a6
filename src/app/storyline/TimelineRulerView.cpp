#include "app/storyline/TimelineRulerView.h"

#include "platform/ui/TextStyle.h"

#include <QPainter>

using namespace TimelineModel;

namespace {

constexpr QColor kLabelColor = UI::Theme::gray(153);
constexpr QColor kMarkColor = UI::Theme::gray(150);
constexpr double kOverhang = 2;

QString textOf(Time time, Timecode timecode)
{
    return QString::fromStdString(TimeUtilities::TimeToTimecode(time, timecode));
}

} // namespace

TimelineRulerView::TimelineRulerView()
    : _font(UI::boldSystemFont(10))
{
    setObjectName("ruler");
}

void TimelineRulerView::resizeWithFrame(const QRectF& span, const TimelineScale& scale, RulerSpacing spacing)
{
    _span = span;
    _scale = scale;
    _spacing = spacing;
    _sideMargin = getTextRect(textOf({}, scale.timecode)).width() / 2;
    setOffset(0);
    setNeedsDisplay();
}

QRectF TimelineRulerView::getTextRect(const QString& text) const
{
    return {{}, UI::textSize(text, _font)};
}

void TimelineRulerView::setOffset(double offset)
{
    setFrame(_span.adjusted(-_sideMargin, 0, _sideMargin, 0).translated(offset, 0));
}

void TimelineRulerView::draw(QPainter& painter, const QRectF& dirty)
{
    const double pixelsPerIncrement = _scale.timeValueToPixels(_spacing.timeIncrement);
    if (pixelsPerIncrement <= 0)
        return;

    const double origin = _span.left() - _sideMargin;
    const double last = std::min(origin + dirty.right() + _sideMargin, _span.right() + kOverhang);
    auto number = static_cast<int64_t>(std::max(0.0, origin + dirty.left()) / pixelsPerIncrement);
    for (; double(number) * pixelsPerIncrement <= last; ++number)
        drawIncrement(painter, number);
}

/// A label, its mark, and the small marks up to the next one.
void TimelineRulerView::drawIncrement(QPainter& painter, int64_t number) const
{
    const double pixels = _scale.timeValueToPixels(_spacing.timeIncrement);
    const double x = double(number) * pixels - _span.left() + _sideMargin;

    const QString text = textOf({number * _spacing.timeIncrement, _scale.timescale()}, tcCompact);
    const QSizeF size = getTextRect(text).size();
    UI::TextStyle{.font = _font, .color = kLabelColor}.draw(painter, {QPointF(x - size.width() / 2, 0), size}, text);

    const auto mark = [&](double at, double top) {
        painter.fillRect(QRectF(std::round(at), top, 1, height() - top), kMarkColor);
    };
    mark(x, size.height());
    for (int64_t i = 1; i < _spacing.subIncrementCount; ++i) {
        const double at = x + pixels / double(_spacing.subIncrementCount) * double(i);
        if (at >= _sideMargin && at <= width() - _sideMargin + kOverhang)
            mark(at, std::round(std::lerp(size.height(), height(), 0.6)));
    }
}
