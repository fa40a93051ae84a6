#pragma once

#include "platform/ui/View.h"

#include <QImage>

namespace UI {

/// Shows moving pictures that are made on another thread, fitted into its bounds.
class PictureView : public View {
public:
    /// The image must own its pixels, or keep them alive through its clean-up function. `QImage::Format_RGB32` is
    /// drawn fastest.
    using Sink = std::function<void(QImage picture)>;

    explicit PictureView(const QRectF& frame = {});

    /// May be called from any thread, also after the view is gone. Of pictures that come faster than the window
    /// paints, the newest is shown.
    Sink sink() const;

    const QImage& picture() const { return _picture; }

    /// A null image clears the view. Pictures still on their way from the sink are dropped.
    void setPicture(QImage picture);
    void setContentMode(ContentMode mode);

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    class Mailbox;

    void show(QImage picture);

    std::shared_ptr<Mailbox> _mailbox;
    QImage _picture;
    ContentMode _contentMode = ContentMode::AspectFit;
};

} // namespace UI
