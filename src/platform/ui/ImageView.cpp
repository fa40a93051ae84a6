#include "platform/ui/ImageView.h"

namespace UI {

ImageView::ImageView(const Image& image)
    : View({QPointF(), image.size()})
    , _image(image)
{
    setInteractive(false);
}

void ImageView::setImage(const Image& image)
{
    if (std::exchange(_image, image) != image)
        setNeedsDisplay();
}

void ImageView::setContentMode(ContentMode mode)
{
    _contentMode = mode;
    setNeedsDisplay();
}

void ImageView::setTiled(bool tiled)
{
    _tiled = tiled;
    setNeedsDisplay();
}

void ImageView::draw(QPainter& painter, const QRectF&)
{
    if (_tiled)
        _image.drawPattern(painter, bounds());
    else
        _image.draw(painter, placeContent(_image.size(), bounds(), _contentMode));
}

} // namespace UI
