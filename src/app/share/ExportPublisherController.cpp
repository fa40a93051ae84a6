#include "app/share/ExportPublisherController.h"

#include "base/Log.h"
#include "base/Queue.h"
#include "platform/desktop/Browser.h"
#include "platform/desktop/WebEngine.h"
#include "platform/net/SecureAddress.h"
#include "platform/ui/WidgetView.h"

#include <QWidget>

using Navigation = Platform::WebPageDelegate::Navigation;

ExportPublisherController::ExportPublisherController(const QUrl& url, QString homeHost, const QRectF& frame,
                                                     Delegate delegate)
    : _homeHost(std::move(homeHost))
    , _delegate(std::move(delegate))
{
    // The widget lives in the view, which can outlast this controller by an event.
    const auto shouldLoad = [self = QPointer(this)](const QUrl& next, Navigation navigation) {
        PI_LOG(AREA_PUBLISHING, LOG_INFO, "Web view loading [%d] %s", int(navigation),
               qUtf8Printable(next.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)));
        return self && self->shouldStartLoad(next, navigation == Navigation::LinkTap);
    };
    auto didLoad = _lifetime.Guard([this](bool succeeded) {
        // A page that answers while it loads has had its load stopped by that, which is no failure.
        if (!_hasAnswered)
            later(std::bind_front(_delegate.didFinishFirstLoad, succeeded));
    });

    if (auto page = isSecure(url) ? Platform::OpenWebPage(url, {shouldLoad, didLoad}) : nullptr)
        setView(std::make_shared<UI::WidgetView>(std::move(page), frame));
    else
        didLoad(false);
}

bool ExportPublisherController::shouldStartLoad(const QUrl& url, bool isLinkTap)
{
    if (_delegate.isAnswer(url)) {
        if (!std::exchange(_hasAnswered, true))
            later(std::bind_front(_delegate.didAnswer, url));
        return false;
    }
    if (!isLinkTap || url.host().compare(_homeHost, Qt::CaseInsensitive) == 0)
        return isSecure(url);
    if (isLinkTap)
        Platform::OpenInBrowser(url);
    return false;
}

/// The page takes a login, and its answers carry tokens.
bool ExportPublisherController::isSecure(const QUrl& url)
{
    const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
    if (Platform::IsSecureWebAddress(address))
        return true;
    if (url.scheme() == "http") {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "Web view refused %s, which is not an https address",
               Platform::AddressForLog(address).c_str());
    }
    return false;
}

void ExportPublisherController::later(std::function<void()> call)
{
    Base::MainQueue().Async(_lifetime.Guard(std::move(call)));
}
