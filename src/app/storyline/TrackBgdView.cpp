#include "app/storyline/TrackBgdView.h"

#include "app/globals/KivGlobals.h"
#include "platform/ui/Animation.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kFadeSeconds = 0.5;

/// Those of the storyboard and the video row join into one blend.
QGradientStops gradientFor(TimelineModel::TrackType trackType, bool isStoryboard)
{
    const auto tint = [](float red, float green, float blue) { return QColor::fromRgbF(red, green, blue, 0.2f); };
    if (trackType != TimelineModel::ttPrimaryVideo)
        return {{0, tint(0.27f, 0.33f, 0.16f)}, {1, tint(0.37f, 0.46f, 0.2f)}};

    const auto blend = [&](float share) { return tint(0.43f, 0.57f + 0.15f * share, 0.72f + 0.07f * share); };
    const float seam =
        1 - float(globals().videoTrackHeight()) / float(globals().storyboardItemHeight() + globals().spotlightGap());
    return {{0, blend(isStoryboard ? 0 : seam)}, {1, blend(isStoryboard ? seam : 1)}};
}

} // namespace

TrackBgdView::TrackBgdView(TimelineModel::TrackType trackType, bool isStoryboard)
    : _trackType(trackType)
    , _gradient(gradientFor(trackType, isStoryboard))
    , _dropAreaVisible(isStoryboard)
{
    if (!isStoryboard)
        return;
    _title = localized("STORYBOARD");
    _dropAreaView = add<UI::ImageView>(UI::Image::named("editorDropHere.png"));
    _dropAreaView->setObjectName("dropArea");
}

void TrackBgdView::setTrackType(TimelineModel::TrackType trackType)
{
    if (std::exchange(_trackType, trackType) != trackType)
        setNeedsDisplay();
}

void TrackBgdView::setHighlight(bool highlight)
{
    if (std::exchange(_highlight, highlight) == highlight)
        return;
    setNeedsDisplay();
    if (_dropAreaView)
        _dropAreaView->setAlpha(_dropAreaVisible ? 1 : 0);
}

void TrackBgdView::setDropAreaVisible(bool visible)
{
    if (std::exchange(_dropAreaVisible, visible) == visible || !_dropAreaView)
        return;
    if (visible)
        UI::fadeIn(*_dropAreaView, kFadeSeconds);
    else
        _dropAreaView->setAlpha(0);
}

void TrackBgdView::layoutSubviews()
{
    if (!_dropAreaView)
        return;
    const QSizeF size = _dropAreaView->image().size();
    _dropAreaView->setFrame({QPointF(width() / 2, std::floor((height() - size.height()) / 2)), size});
}

void TrackBgdView::draw(QPainter& painter, const QRectF& dirty)
{
    if (_highlight) {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setStops(_gradient);
        painter.fillRect(dirty, gradient);
    }
    if (!_title.isEmpty())
        drawTitle(painter);
}

/// Engraved rather than written, so that it stays behind the tiles.
void TrackBgdView::drawTitle(QPainter& painter) const
{
    const QFont font = UI::font("HelveticaNeue-CondensedBold", 26);
    QPainterPath letters;
    letters.addText(10, (height() + QFontMetricsF(font).capHeight()) / 2, font, _title);

    const bool isVideo = _trackType == TimelineModel::ttPrimaryVideo;
    const QColor fill = isVideo ? QColor::fromRgbF(1, 1, 1, 0.04f) : QColor::fromRgbF(0, 0, 0, 0.5f);
    const QColor edge = isVideo ? QColor::fromRgbF(0, 0, 0, 0.7f) : QColor::fromRgbF(0.27f, 0.33f, 0.16f, 0.3f);
    painter.fillPath(letters, fill);
    painter.strokePath(letters, QPen(edge, 1));
    painter.fillPath(letters, fill);
}
