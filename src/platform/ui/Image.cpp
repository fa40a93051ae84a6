#include "platform/ui/Image.h"

#include "base/Container.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <array>
#include <map>

namespace UI {

namespace {

/// Larger pictures are made at this size and stretched.
constexpr int kLongestRasterSide = 4096;
constexpr int kCacheKilobytes = 96 * 1024;

/// Device pixels to the point, along each axis.
QSizeF deviceScale(const QPainter& painter)
{
    const QTransform device = painter.deviceTransform();
    return {std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22())};
}

QSize inPixels(QSizeF points, QSizeF scale)
{
    const auto side = [](double pixels) { return qRound(std::clamp<double>(pixels, 1, kLongestRasterSide)); };
    return {side(points.width() * scale.width()), side(points.height() * scale.height())};
}

/// Moves an upright rectangle's edges onto whole device pixels.
QRectF snapped(const QPainter& painter, const QRectF& rect)
{
    const QTransform device = painter.deviceTransform();
    if (device.isRotating())
        return rect;
    const QRectF pixels = device.mapRect(rect);
    return device.inverted().mapRect(QRectF(QPointF(std::round(pixels.left()), std::round(pixels.top())),
                                            QPointF(std::round(pixels.right()), std::round(pixels.bottom()))));
}

/// Draws only the part that can show, as the rasteriser does not take coordinates of any size.
void drawPart(QPainter& painter, const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    const QRectF shown = painter.hasClipping() ? target & Insets::all(-2).shrink(painter.clipBoundingRect()) : target;
    if (shown.isEmpty() || source.isEmpty())
        return;
    const double scaleX = source.width() / target.width();
    const double scaleY = source.height() / target.height();
    if (std::max(1 / scaleX, 1 / scaleY) < 2 && std::max(target.width(), target.height()) <= kLongestRasterSide)
        return painter.drawPixmap(target, pixmap, source);

    const QPointF offset = shown.topLeft() - target.topLeft();
    painter.drawPixmap(shown, pixmap,
                       {source.x() + offset.x() * scaleX, source.y() + offset.y() * scaleY,
                        std::max(shown.width() * scaleX, 0.01), std::max(shown.height() * scaleY, 0.01)});
}

/// The four edges of the three bands along one axis. Caps that do not fit shrink alike.
std::array<double, 4> bandEdges(double start, double length, double firstCap, double lastCap)
{
    const double fit = firstCap + lastCap > length ? length / (firstCap + lastCap) : 1;
    return {start, start + firstCap * fit, start + length - lastCap * fit, start + length};
}

void drawNinePatch(QPainter& painter, const QRectF& rect, const QPixmap& pixmap, QSizeF size, const Insets& caps)
{
    const double scaleX = pixmap.width() / size.width();
    const double scaleY = pixmap.height() / size.height();
    const auto fromX = bandEdges(0, pixmap.width(), std::round(caps.left * scaleX), std::round(caps.right * scaleX));
    const auto fromY = bandEdges(0, pixmap.height(), std::round(caps.top * scaleY), std::round(caps.bottom * scaleY));
    const auto toX = bandEdges(rect.x(), rect.width(), fromX[1] / scaleX, (fromX[3] - fromX[2]) / scaleX);
    const auto toY = bandEdges(rect.y(), rect.height(), fromY[1] / scaleY, (fromY[3] - fromY[2]) / scaleY);

    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const QRectF target(QPointF(toX[column], toY[row]), QPointF(toX[column + 1], toY[row + 1]));
            QRectF source(QPointF(fromX[column], fromY[row]), QPointF(fromX[column + 1], fromY[row + 1]));

            // Art that is all caps still needs a middle to stretch.
            source.setSize(source.size().expandedTo({1, 1}));
            drawPart(painter, snapped(painter, target), pixmap, source);
        }
    }
}

} // namespace

/// The picture itself, which can be had at any size. The sizes in use are kept in Qt's pixmap cache.
class Image::Source {
public:
    explicit Source(const QString& svgPath)
        : _vector(std::make_unique<QSvgRenderer>(svgPath))
        , _size(_vector->defaultSize())
        , _key(svgPath)
    {
        QPixmapCache::setCacheLimit(kCacheKilobytes);
    }

    explicit Source(const QImage& pixels)
        : _pixels(QPixmap::fromImage(pixels))
        , _size(pixels.size())
        , _key(QString::number(_pixels.cacheKey()))
    {
    }

    QSizeF size() const { return _size; }

    QPixmap rendered(QSize pixels) const
    {
        // The painter's own filter is good for enlarging, and for shrinking by a little.
        if (!_vector && pixels.width() * 4 >= _pixels.width() * 3)
            return _pixels;

        const QString key = QString("%1x%2 %3").arg(pixels.width()).arg(pixels.height()).arg(_key);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap =
                _vector ? rasterized(pixels) : _pixels.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QPixmapCache::insert(key, pixmap);
        }
        return pixmap;
    }

private:
    QPixmap rasterized(QSize pixels) const
    {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        _vector->render(&painter);
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }

    std::unique_ptr<QSvgRenderer> _vector;
    QPixmap _pixels;
    QSizeF _size;
    QString _key;
};

Image::Image(const QImage& pixels)
    : _source(pixels.isNull() ? nullptr : std::make_shared<Source>(pixels))
{
}

Image Image::named(const QString& name)
{
    static std::map<QString, std::shared_ptr<Source>> loaded;

    const QString stem = QFileInfo(name).baseName();
    Image image;
    if (const auto known = loaded.find(stem); known != loaded.end()) {
        image._source = known->second;
    } else if (const auto path = Base::Container::FindInBundle("images/" + stem.toStdString() + ".svg")) {
        if (auto source = std::make_shared<Source>(QString::fromStdString(*path)); !source->size().isEmpty())
            image._source = loaded[stem] = std::move(source);
    }
    return image;
}

Image Image::fromData(std::span<const uint8_t> encoded)
{
    return Image(QImage::fromData(encoded.data(), static_cast<int>(encoded.size())));
}

Image Image::resizable(const Insets& caps) const
{
    Image image = *this;
    image._caps = caps;
    return image;
}

QSizeF Image::size() const
{
    return _source ? _source->size() : QSizeF(0, 0);
}

void Image::draw(QPainter& painter, const QRectF& rect) const
{
    if (!_source || rect.isEmpty())
        return;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing, painter.worldTransform().isRotating());
    const QRectF target = snapped(painter, rect);
    if (_caps == Insets()) {
        const QPixmap pixmap = _source->rendered(inPixels(target.size(), deviceScale(painter)));
        drawPart(painter, target, pixmap, pixmap.rect());
    } else {
        drawNinePatch(painter, target, _source->rendered(inPixels(size(), deviceScale(painter))), size(), _caps);
    }
    painter.restore();
}

void Image::drawPattern(QPainter& painter, const QRectF& rect) const
{
    if (!_source)
        return;

    const QPixmap tile = _source->rendered(inPixels(size(), deviceScale(painter)));
    const QRectF shown = painter.hasClipping() ? rect & Insets::all(-2).shrink(painter.clipBoundingRect()) : rect;

    // Starting at the first tile that shows keeps the coordinates small.
    const QPointF hidden = shown.topLeft() - rect.topLeft();
    const QPointF origin =
        shown.topLeft() - QPointF(std::fmod(hidden.x(), size().width()), std::fmod(hidden.y(), size().height()));
    QBrush brush(tile);
    brush.setTransform(QTransform::fromTranslate(origin.x(), origin.y())
                           .scale(size().width() / tile.width(), size().height() / tile.height()));
    painter.fillRect(shown, brush);
}

} // namespace UI
