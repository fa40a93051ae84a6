#pragma once

#include "app/globals/ISocialSession.h"
#include "base/Lifetime.h"
#include "platform/ui/Callback.h"

#include <QDateTime>
#include <QUrl>

class ExportPublisherController;

namespace UI {
class ViewController;
}

/// The login to the social network: OAuth in a web view, at the upload library's setting "FacebookLoginURL".
/// The token is kept in the system's keyring or, where there is none, only for as long as the program runs.
class SocialSession : public ISocialSession {
public:
    enum class LoginResult { LoggedIn, Cancelled, Failed };

    SocialSession(std::string appId, UI::Callback<LoginResult> didFinishLogin);
    ~SocialSession() override;

    bool isSessionValid() const;
    std::string accessToken() const { return _accessToken.toStdString(); }

    /// Takes the stored token if it is still good, and otherwise lets the user log in.
    void authorize(const QString& permission);

    /// Forgets the token. The next login asks who the user is, even if the network still knows.
    void logout();

    bool handleOpenURL(const std::string& url) override;

private:
    void showLoginDialog(const QString& permission);
    QUrl loginUrl(const QString& permission) const;
    void setToken(const QString& token, const QDateTime& expiration);
    void finishLogin(LoginResult result);

    const std::string _appId;
    const UI::Callback<LoginResult> _didFinishLogin;
    QString _accessToken;
    QDateTime _expirationDate; ///< Invalid for a token that does not expire.
    QString _state;            ///< Ties an answer to the login under way; empty when there is none.
    bool _wasLoggedOut = false;
    std::shared_ptr<UI::ViewController> _dialog;
    std::shared_ptr<ExportPublisherController> _loginPage;
    Base::Lifetime _lifetime;
};
