#pragma once

#include "platform/ui/Callback.h"

#include <QRectF>

#include <memory>

namespace UI {
class Popover;
class View;
class ViewController;
} // namespace UI

/// Shows one panel at a time: in a popover on the tablet, in the middle of the dimmed page on the phone.
class PanelPresenter : public QObject {
public:
    ~PanelPresenter() override;

    /// `anchor` is in the page's bounds. `tappedOutside` is expected to call `dismiss`.
    void present(const std::shared_ptr<UI::ViewController>& panel, UI::View& page, const QRectF& anchor,
                 UI::Callback<> tappedOutside);

    /// Calls `didClose` at once on the tablet, and after the fade on the phone. For an open panel only.
    void dismiss(UI::Callback<> didClose = {});
    /// Cuts a fade short.
    void finishClosing();

    bool isOpen() const { return _state == State::Open; }
    bool isClosed() const { return _state == State::Closed; }

private:
    enum class State { Closed, Open, Closing };

    void presentOverDimmedPage(const std::shared_ptr<UI::ViewController>& panel, UI::View& page,
                               const UI::Callback<>& tappedOutside);

    State _state = State::Closed;
    std::shared_ptr<UI::Popover> _popover;
    /// Holds backdrop and panel, and keeps touches from the page until both have faded.
    std::shared_ptr<UI::View> _cover;
    UI::Callback<> _didClose;
};
