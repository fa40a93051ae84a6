#include "platform/desktop/Browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace Platform {

bool IsWebAddress(const QUrl& url)
{
    return url.scheme() == "http" || url.scheme() == "https";
}

bool OpenInBrowser(const QUrl& url)
{
    return (IsWebAddress(url) || url.scheme() == "mailto") && QDesktopServices::openUrl(url);
}

} // namespace Platform
