#pragma once

#include "base/Lifetime.h"
#include "platform/ui/ViewController.h"

#include <QUrl>

/// Shows a remote page: a provider's setup page, or its login. The page loads while the view is still off screen.
/// It may go to other web pages, over https only, but a link that the user taps leaves for the browser unless it stays
/// on `homeHost`.
class ExportPublisherController : public UI::ViewController {
public:
    /// The two `did` calls come after the current event, so they may drop the controller.
    struct Delegate {
        /// Whether an address is the page's way of answering its host, rather than something to load.
        std::function<bool(const QUrl&)> isAnswer;
        std::function<void(const QUrl&)> didAnswer;
        std::function<void(bool succeeded)> didFinishFirstLoad;
    };

    ExportPublisherController(const QUrl& url, QString homeHost, const QRectF& frame, Delegate delegate);

private:
    bool shouldStartLoad(const QUrl& url, bool isLinkTap);
    static bool isSecure(const QUrl& url);
    void later(std::function<void()> call);

    const QString _homeHost;
    const Delegate _delegate;
    bool _hasAnswered = false;
    Base::Lifetime _lifetime;
};
