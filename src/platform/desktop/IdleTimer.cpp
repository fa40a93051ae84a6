#include "platform/desktop/IdleTimer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace Platform {

namespace {

bool g_isDisabled = false;
bool g_isAwaitingCookie = false;
std::optional<quint32> g_cookie; ///< Names the inhibition that the desktop has granted.

QDBusPendingCall CallScreenSaver(const QString& method, const QVariantList& arguments)
{
    const QString service = "org.freedesktop.ScreenSaver";
    QDBusMessage call = QDBusMessage::createMethodCall(service, "/org/freedesktop/ScreenSaver", service, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(call);
}

void ReleaseUnlessWanted()
{
    if (g_cookie && !g_isDisabled)
        CallScreenSaver("UnInhibit", {*std::exchange(g_cookie, std::nullopt)});
}

void Inhibit()
{
    g_isAwaitingCookie = true;
    auto* watcher = new QDBusPendingCallWatcher(CallScreenSaver("Inhibit", {"Kiv", "Work in progress"}), qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher] {
        g_isAwaitingCookie = false;
        if (const QDBusPendingReply<quint32> reply = *watcher; reply.isValid())
            g_cookie = reply.value();
        ReleaseUnlessWanted();
        watcher->deleteLater();
    });
}

} // namespace

void SetIdleTimerDisabled(bool disabled)
{
    g_isDisabled = disabled;
    ReleaseUnlessWanted();

    // Without an address, connecting would start a session bus of its own.
    if (disabled && !g_cookie && !g_isAwaitingCookie && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        Inhibit();
}

bool IsIdleTimerDisabled()
{
    return g_isDisabled;
}

} // namespace Platform
