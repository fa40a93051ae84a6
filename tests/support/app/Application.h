#pragma once

#include "app/editor/EditorController.h"
#include "app/shell/KivAppDelegate.h"
#include "support/model/Studio.h"
#include "support/ui/Driver.h"

namespace Support {

class Application;

struct Launch {
    UI::Window::Device device = UI::Window::Device::Tablet;
    /// Whether the first start catalogues the shipped content and the media folder. Otherwise the library holds the
    /// blank video and what the studio adds.
    bool catalogues = false;
    /// Whether a start returns only once the library is idle and the project page can be used.
    bool waitsForLibrary = true;
    /// Runs before the first start, with the studio and the media folder ready.
    std::function<void(Application&)> prepare = {};
    std::function<void(PageFactory&)> rewire = {};
};

/// A start on a container and a media folder that outlast the application, as with `--home` and `--media`.
Launch LaunchOn(const std::string& home, const std::string& media);

/// The whole of Kiv, started as `main` starts it, in an empty container and with one empty media folder.
class Application {
public:
    explicit Application(Launch launch = {});
    ~Application();

    Studio& studio() { return _studio; }
    const TemporaryFolder& mediaFolder() const { return _mediaFolder; }
    UI::Window& window() { return *_window; }
    Driver& driver() { return *_driver; }
    KivAppDelegate& delegate() { return *_delegate; }
    EditorController& editor() { return static_cast<EditorController&>(*globals().editor()); }

    /// A numbered 320x180 movie in the media folder, catalogued. Unlike the studio's files, it has thumbnails.
    AssetHandle addLibraryVideo(const std::string& name, double seconds);

    /// Makes this very object the open project, and waits for the flip to the editor.
    void openEditor(const TimelineHandle& project);

    /// Ends the application in the ordinary way and starts it again on the same container.
    void restart();

private:
    void start();
    void stop();

    Launch _launch;
    Studio _studio;
    TemporaryFolder _mediaFolder;
    std::optional<UI::Window> _window;
    std::optional<KivAppDelegate> _delegate;
    std::optional<Driver> _driver;
};

} // namespace Support
