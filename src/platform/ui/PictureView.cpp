#include "platform/ui/PictureView.h"

#include "base/Queue.h"

#include <QPainter>
#include <QPointer>

#include <mutex>
#include <optional>

namespace UI {

/// Holds the newest picture on its way from another thread.
class PictureView::Mailbox {
public:
    explicit Mailbox(PictureView& view)
        : receiver(&view)
    {
    }

    /// True when the box was empty, so that nobody is on the way to fetch from it yet.
    bool put(QImage picture)
    {
        const std::scoped_lock lock(_mutex);
        return !std::exchange(_picture, std::move(picture));
    }

    std::optional<QImage> take()
    {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_picture, std::nullopt);
    }

    /// Main thread only.
    QPointer<PictureView> receiver;

private:
    std::mutex _mutex; ///< Guards `_picture`.
    std::optional<QImage> _picture;
};

PictureView::PictureView(const QRectF& frame)
    : View(frame)
    , _mailbox(std::make_shared<Mailbox>(*this))
{
}

PictureView::Sink PictureView::sink() const
{
    return [mailbox = _mailbox](QImage picture) {
        if (!mailbox->put(std::move(picture)))
            return;
        Base::MainQueue().Async([mailbox] {
            if (std::optional<QImage> newest = mailbox->take(); newest && mailbox->receiver)
                mailbox->receiver->show(std::move(*newest));
        });
    };
}

void PictureView::setPicture(QImage picture)
{
    _mailbox->take();
    show(std::move(picture));
}

void PictureView::show(QImage picture)
{
    _picture = std::move(picture);
    setNeedsDisplay();
}

void PictureView::setContentMode(ContentMode mode)
{
    _contentMode = mode;
    setNeedsDisplay();
}

void PictureView::draw(QPainter& painter, const QRectF&)
{
    if (_picture.isNull())
        return;

    // Without smoothed edges the painter takes its fast path for scaled images.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(placeContent(_picture.size(), bounds(), _contentMode), _picture);
}

} // namespace UI
