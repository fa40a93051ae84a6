#include "app/share/SocialSession.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/RootViewController.h"
#include "app/globals/Texts.h"
#include "app/share/ExportPublisherController.h"
#include "ovalink/OLSettings.h"
#include "platform/desktop/Keyring.h"
#include "platform/ui/ReleasePool.h"

#include <QUrlQuery>
#include <QUuid>

namespace {

constexpr char kTokenKey[] = "FBAuthToken";
constexpr char kExpirationKey[] = "FBAuthExpiration";
constexpr double kBarHeight = 44;

QUrl urlSetting(const char* key)
{
    return QString::fromStdString(OLSettings().textForSetting(key));
}

bool isLoginAnswer(const QUrl& url)
{
    return url.matches(urlSetting("FacebookRedirectURL"), QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

SocialSession::SocialSession(std::string appId, UI::Callback<LoginResult> didFinishLogin)
    : _appId(std::move(appId))
    , _didFinishLogin(std::move(didFinishLogin))
{
}

SocialSession::~SocialSession() = default;

bool SocialSession::isSessionValid() const
{
    return !_accessToken.isEmpty() && (!_expirationDate.isValid() || _expirationDate > QDateTime::currentDateTimeUtc());
}

void SocialSession::authorize(const QString& permission)
{
    if (_wasLoggedOut)
        return showLoginDialog(permission);

    _lifetime.Invalidate();
    const auto didReadExpiration = _lifetime.Guard([this, permission](const QString& expiration) {
        _expirationDate = QDateTime::fromString(expiration, Qt::ISODate);
        isSessionValid() ? finishLogin(LoginResult::LoggedIn) : showLoginDialog(permission);
    });
    Platform::Keyring::Read(kTokenKey, _lifetime.Guard([this, didReadExpiration](const QString& token) {
        _accessToken = token;
        Platform::Keyring::Read(kExpirationKey, didReadExpiration);
    }));
}

void SocialSession::logout()
{
    setToken({}, {});
    _wasLoggedOut = true;
}

void SocialSession::setToken(const QString& token, const QDateTime& expiration)
{
    _accessToken = token;
    _expirationDate = expiration;
    Platform::Keyring::Write(kTokenKey, token);
    Platform::Keyring::Write(kExpirationKey, expiration.toString(Qt::ISODate));
}

QUrl SocialSession::loginUrl(const QString& permission) const
{
    QUrl url = urlSetting("FacebookLoginURL");
    QUrlQuery query(url);
    query.addQueryItem("client_id", QString::fromStdString(_appId));
    query.addQueryItem("redirect_uri", urlSetting("FacebookRedirectURL").toString());
    query.addQueryItem("response_type", "token");
    query.addQueryItem("scope", permission);
    query.addQueryItem("state", _state);
    if (_wasLoggedOut)
        query.addQueryItem("auth_type", "reauthenticate");
    url.setQuery(query);
    return url;
}

void SocialSession::showLoginDialog(const QString& permission)
{
    _state = QUuid::createUuid().toString(QUuid::Id128);
    _dialog = std::make_shared<UI::ViewController>();
    UI::View& page = *_dialog->view();
    page.setBackgroundColor(UI::Theme::kPanel);

    const auto cancel = page.add<UI::Button>(QRectF(8, 7, 80, 30));
    cancel->setTitle(localized("CANCEL"));
    KivGlobals::setPopoverButtonStyle(*cancel, 16);
    QObject::connect(cancel.get(), &UI::Button::tapped,
                     std::function<void()>(_lifetime.Guard([this] { finishLogin(LoginResult::Cancelled); })));

    const QUrl url = loginUrl(permission);
    _loginPage = std::make_shared<ExportPublisherController>(
        url, url.host(), page.bounds().adjusted(0, kBarHeight, 0, 0),
        ExportPublisherController::Delegate{
            .isAnswer = isLoginAnswer,
            .didAnswer =
                [this](const QUrl& answer) {
                    if (!handleOpenURL(answer.toEncoded().toStdString()))
                        finishLogin(LoginResult::Failed);
                },
            .didFinishFirstLoad =
                [this](bool succeeded) {
                    if (!succeeded)
                        return finishLogin(LoginResult::Failed);
                    _loginPage->view()->setFlexibility(UI::View::FlexibleSize);
                    _dialog->view()->addSubview(_loginPage->view());
                    globals().rootViewController()->presentModal(_dialog);
                },
        });
}

bool SocialSession::handleOpenURL(const std::string& address)
{
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(address));
    const QUrlQuery answer(url.query(QUrl::FullyEncoded) + "&" + url.fragment(QUrl::FullyEncoded));
    if (_state.isEmpty() || !isLoginAnswer(url) || answer.queryItemValue("state") != _state)
        return false;

    if (const QString token = answer.queryItemValue("access_token", QUrl::FullyDecoded); !token.isEmpty()) {
        const int lifetime = answer.queryItemValue("expires_in").toInt();
        setToken(token, lifetime > 0 ? QDateTime::currentDateTimeUtc().addSecs(lifetime) : QDateTime());
        _wasLoggedOut = false;
        finishLogin(LoginResult::LoggedIn);
    } else {
        finishLogin(answer.queryItemValue("error") == "access_denied" ? LoginResult::Cancelled : LoginResult::Failed);
    }
    return true;
}

void SocialSession::finishLogin(LoginResult result)
{
    _state.clear();
    _lifetime.Invalidate();
    if (_dialog && _dialog->view()->isInWindow())
        _dialog->dismissModal();
    _dialog.reset();
    UI::releaseLater(std::move(_loginPage));
    _didFinishLogin(result);
}
