#pragma once

#include <functional>
#include <memory>

class QUrl;
class QWidget;

namespace Platform {

/// What a web page tells and asks its host, on the main thread. Neither call may destroy the page.
struct WebPageDelegate {
    enum class Navigation { LinkTap = 0, FormPost = 1, Other = 5 };

    /// Before every navigation, redirects and frames too. False stops it.
    std::function<bool(const QUrl&, Navigation)> shouldStartLoad;
    std::function<void(bool succeeded)> didFinishFirstLoad;
};

/// A widget that starts to load `url` at once, also while it is off screen, and that keeps no history or cookies on
/// disk. The engine is large, so its module is only loaded by the first call; null when that fails.
std::unique_ptr<QWidget> OpenWebPage(const QUrl& url, WebPageDelegate delegate);

} // namespace Platform

/// The module's one entry. The caller owns the widget.
extern "C" QWidget* KivOpenWebPage(const QUrl& url, const Platform::WebPageDelegate& delegate);
