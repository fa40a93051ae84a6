#include "platform/ui/Popover.h"

#include "platform/ui/ViewController.h"

namespace UI {

Popover::Popover(std::shared_ptr<ViewController> content)
{
    View& view = *content->view();
    const QRectF frame(QPointF(), view.frame().size());
    view.setFrame(frame);
    view.setFlexibility(FlexibleSize);
    panel().setFrame(frame);
    setPanelSize(frame.size());
    panel().addController(std::move(content));
}

void Popover::present(const QRectF& target, View& view, ArrowDirection direction)
{
    showFrom(target, view, direction);
}

void Popover::cancel()
{
    if (!isPresented())
        return;
    dismiss();
    emit dismissedByUser();
}

} // namespace UI
