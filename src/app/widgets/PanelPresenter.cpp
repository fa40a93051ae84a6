#include "app/widgets/PanelPresenter.h"

#include "base/Assert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Popover.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGesture.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr double kFadeSeconds = 0.3;

} // namespace

PanelPresenter::~PanelPresenter() = default;

void PanelPresenter::present(const std::shared_ptr<UI::ViewController>& panel, UI::View& page, const QRectF& anchor,
                             UI::Callback<> tappedOutside)
{
    KIV_ASSERT(isClosed());
    _state = State::Open;
    if (UI::Screen::isPhone()) {
        presentOverDimmedPage(panel, page, tappedOutside);
        return;
    }
    _popover = std::make_shared<UI::Popover>(panel);
    connect(_popover.get(), &UI::Popover::dismissedByUser, this, std::move(tappedOutside));
    _popover->present(anchor, page);
}

void PanelPresenter::presentOverDimmedPage(const std::shared_ptr<UI::ViewController>& panel, UI::View& page,
                                           const UI::Callback<>& tappedOutside)
{
    _cover = page.add(page.bounds());

    const auto backdrop = _cover->add(_cover->bounds());
    backdrop->setBackgroundColor(UI::Theme::kScrim);
    backdrop->addGesture<UI::TapGesture>(this, tappedOutside);
    panel->view()->setCenter(_cover->bounds().center());
    _cover->addController(panel);

    for (const auto& view : _cover->subviews())
        UI::fadeIn(*view, kFadeSeconds);
}

void PanelPresenter::dismiss(UI::Callback<> didClose)
{
    KIV_ASSERT(isOpen());
    _state = State::Closing;
    _didClose = std::move(didClose);
    if (_popover) {
        std::exchange(_popover, nullptr)->dismiss();
        finishClosing();
        return;
    }

    const auto fadeOut = [this] {
        for (const auto& view : _cover->subviews())
            view->setAlpha(0);
    };
    UI::animate(kFadeSeconds, fadeOut, {this, [this] { finishClosing(); }});
}

void PanelPresenter::finishClosing()
{
    if (_state != State::Closing)
        return;
    _state = State::Closed;
    if (_cover)
        std::exchange(_cover, nullptr)->removeFromSuperview();
    std::exchange(_didClose, {})();
}
