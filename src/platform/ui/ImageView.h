#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace UI {

/// Shows an image, stretched unless told otherwise. It takes no touches until `setInteractive(true)`.
class ImageView : public View {
public:
    /// Starts out as large as the image.
    explicit ImageView(const Image& image = {});

    const Image& image() const { return _image; }
    void setImage(const Image& image);
    void setContentMode(ContentMode mode);

    /// Repeats the image instead.
    void setTiled(bool tiled);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    Image _image;
    ContentMode _contentMode = ContentMode::Stretch;
    bool _tiled = false;
};

} // namespace UI
