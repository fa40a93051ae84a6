#pragma once

#include "platform/ui/Bubble.h"

namespace UI {

/// Shows a controller's view in a bubble, at the size that the view has.
class Popover : public Bubble {
    Q_OBJECT

public:
    /// Holds the controller until it has closed.
    explicit Popover(std::shared_ptr<ViewController> content);

    void setContentSize(QSizeF size) { setPanelSize(size); }

    /// `target` is in the bounds of `view`. A popover is presented once.
    void present(const QRectF& target, View& view, ArrowDirection direction = ArrowDirection::Any);

    void cancel() override;

signals:
    /// By a touch outside or by Esc; not for `dismiss`.
    void dismissedByUser();

protected:
    void didClose() override { panel().removeAllSubviews(); }
};

} // namespace UI
