#include "platform/desktop/WebEngine.h"

#include "base/Log.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QWidget>

#include <unistd.h>

namespace Platform {
namespace {

decltype(&KivOpenWebPage) LoadModule()
{
    // The page is painted into the canvas like any other view, which takes pixels in memory.
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --disable-gpu");
    // The engine's sandbox refuses to start for root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QLibrary module(QCoreApplication::applicationDirPath() + "/../lib/kiv/libkiv-web.so");
    const auto entry = reinterpret_cast<decltype(&KivOpenWebPage)>(module.resolve("KivOpenWebPage"));
    if (!entry)
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "The web engine cannot be loaded: %s", qUtf8Printable(module.errorString()));
    return entry;
}

} // namespace

std::unique_ptr<QWidget> OpenWebPage(const QUrl& url, WebPageDelegate delegate)
{
    static const auto open = LoadModule();
    return std::unique_ptr<QWidget>(open ? open(url, delegate) : nullptr);
}

} // namespace Platform
