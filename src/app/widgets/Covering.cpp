#include "app/widgets/Covering.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ViewController.h"

void coverWithPage(UI::View& parent, const std::shared_ptr<UI::ViewController>& page, double fadeSeconds,
                   UI::Callback<> didAppear)
{
    page->view()->setFrame(parent.bounds());
    page->view()->setFlexibility(UI::View::FlexibleSize);
    parent.addController(page);
    UI::fadeIn(*page->view(), fadeSeconds, std::move(didAppear));
}
