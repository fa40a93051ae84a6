#include "platform/net/SecureAddress.h"

#include <QUrl>

namespace Platform {

bool IsSecureWebAddress(const std::string& url)
{
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == "https")
        return true;
    const QString host = address.host();
    return address.scheme() == "http" && (host == "localhost" || host == "127.0.0.1" || host == "::1");
}

std::string AddressForLog(const std::string& url)
{
    return QUrl(QString::fromStdString(url)).toString(QUrl::RemoveUserInfo).toStdString();
}

} // namespace Platform
