#include "platform/ui/FlipView.h"

#include "platform/ui/Screen.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QPainter>

#include <numbers>

namespace UI {

namespace {

/// How far the eye is from the card, in lengths of its turning side.
constexpr double kEyeDistance = 2.5;
constexpr int kDarkestShade = 170;

QImage pictureOf(View& view)
{
    view.layoutIfNeeded();
    QImage picture((view.bounds().size() * Screen::scale()).toSize(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;

    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHints(Window::current()->renderHints());
    Window::current()->scene()->render(&painter, picture.rect(), view.convertTo(view.bounds(), nullptr),
                                       Qt::IgnoreAspectRatio);
    return picture;
}

} // namespace

FlipView::FlipView(View& container, FlipFrom side)
    : View(container.bounds())
    , _side(side)
    , _face(pictureOf(container))
{
    setBackgroundColor(Qt::black);
    setFlexibility(FlexibleSize);
}

void FlipView::turn(double seconds)
{
    _tween.start(
        seconds, [this](double progress) { setProgress(progress); }, [this] { removeFromSuperview(); });
}

void FlipView::setProgress(double progress)
{
    // The back is taken as late as can be, when the new page has had time to fill itself.
    if (_progress < 0.5 && progress >= 0.5 && isInWindow()) {
        setHidden(true);
        _face = pictureOf(*superview());
        setHidden(false);
    }
    _progress = progress;
    setNeedsDisplay();
}

/// Clockwise from the top left. The card draws back as it turns, so that its near edge keeps its length.
QPolygonF FlipView::cardCorners() const
{
    const bool sideways = _side == FlipFrom::Left || _side == FlipFrom::Right;
    const double direction = _side == FlipFrom::Left || _side == FlipFrom::Top ? 1 : -1;
    const double angle = direction * std::numbers::pi * (_progress < 0.5 ? _progress : _progress - 1);

    QPolygonF corners;
    for (const QPointF unit : {QPointF(-0.5, -0.5), QPointF(0.5, -0.5), QPointF(0.5, 0.5), QPointF(-0.5, 0.5)}) {
        const double depth = (sideways ? unit.x() : unit.y()) * std::sin(angle) + std::abs(std::sin(angle)) / 2;
        const double shrink = kEyeDistance / (kEyeDistance + depth);
        const double x = unit.x() * width() * (sideways ? std::cos(angle) : 1);
        const double y = unit.y() * height() * (sideways ? 1 : std::cos(angle));
        corners << bounds().center() + QPointF(x, y) * shrink;
    }
    return corners;
}

void FlipView::draw(QPainter& painter, const QRectF&)
{
    const QRectF face = _face.rect();
    QTransform perspective;
    if (!QTransform::quadToQuad({face.topLeft(), face.topRight(), face.bottomRight(), face.bottomLeft()}, cardCorners(),
                                perspective))
        return;

    painter.setTransform(perspective, true);
    painter.drawImage(QPointF(), _face);
    painter.fillRect(face, Theme::gray(0, qRound(kDarkestShade * std::sin(std::numbers::pi * _progress))));
}

} // namespace UI
