#include "support/Sandbox.h"

#include "base/Assert.h"
#include "base/Container.h"

#include <cstdlib>

namespace Support {

Sandbox::Sandbox()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "QT_QPA_PLATFORMTHEME",
                             "QT_SCALE_FACTOR", "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        unsetenv(name);

    // Compiled shaders and font lists are worth keeping between runs, so the caches live in the build folder.
    const std::string caches = Base::Container::InstalledBundle() + "/../../cache";
    const std::pair<const char*, const char*> environment[] = {
        {"HOME", _home.Path().c_str()},
        {"XDG_RUNTIME_DIR", _home.Path().c_str()},
        {"XDG_CACHE_HOME", caches.c_str()},
        {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
        {"LC_ALL", "C.UTF-8"},
        {"LIBGL_ALWAYS_SOFTWARE", "1"},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"SDL_AUDIODRIVER", "dummy"},
    };
    for (const auto& [name, value] : environment)
        setenv(name, value, true);

    std::string error;
    KIV_ASSERT(Base::Container::Open(Base::Container::DefaultRoot(), Base::Container::InstalledBundle(), error));
}

} // namespace Support
