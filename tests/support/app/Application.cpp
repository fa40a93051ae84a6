#include "support/app/Application.h"

#include "app/shell/Wiring.h"
#include "base/Assert.h"
#include "base/Heaps.h"
#include "model/library/IAssetLibrary.h"
#include "model/library/ITitleScene.h"
#include "platform/library/MediaFolders.h"
#include "support/Waiting.h"
#include "support/media/TestMedia.h"

namespace Support {

using LibraryModel::GetAssetLibrary;

Launch LaunchOn(const std::string& home, const std::string& media)
{
    const auto moveIn = [=](Application& app) {
        std::string error;
        GetAssetLibrary()->CloseLibrary();
        KIV_ASSERT(Base::Container::Open(home, Base::Container::InstalledBundle(), error));
        Platform::InstallMediaFolders(Platform::MediaFolders({media}));
        app.studio().Registry().Enumerate();
    };
    return {.catalogues = true, .prepare = moveIn};
}

Application::Application(Launch launch)
    : _launch(std::move(launch))
{
    Base::SetUpHeaps(); // as main does
    Platform::InstallMediaFolders(Platform::MediaFolders({_mediaFolder.Path()}));
    if (!_launch.catalogues)
        _studio.AddBlankVideo();
    if (_launch.prepare)
        _launch.prepare(*this);
    GetAssetLibrary()->CloseLibrary();
    start();
}

Application::~Application()
{
    stop();
    Platform::InstallMediaFolders({});
    LibraryModel::InstallTitleSceneFactory({});
}

void Application::start()
{
    PageFactory factory = wireApplication();
    if (_launch.rewire)
        _launch.rewire(factory);
    _window.emplace(_launch.device);
    _delegate.emplace(*_window, std::move(factory));
    _driver.emplace(*_window);
    if (!_launch.waitsForLibrary)
        return;

    KIV_ASSERT(WaitUntil([] { return !GetAssetLibrary()->IsUpdating(); }));
    // What the studio adds lies in no media folder, which is no reason to offer a rebuild.
    if (!_launch.catalogues)
        GetAssetLibrary()->ResetIsUpdateNeeded();
    _driver->settle();
}

void Application::stop()
{
    _driver.reset();
    _delegate.reset();
    _window.reset();
}

void Application::restart()
{
    stop();
    _studio.Registry().Enumerate();
    start();
}

AssetHandle Application::addLibraryVideo(const std::string& name, double seconds)
{
    const std::string path = _mediaFolder.Path(name);
    MakeMovie(path, {.seconds = seconds, .width = 320, .height = 180});
    return _studio.AddAsset(LibraryModel::atVideo, Platform::LibraryURLForPath(path), seconds, name);
}

void Application::openEditor(const TimelineHandle& project)
{
    globals().setTimeline(project);
    globals().showProjects(false);
    _driver->settle();
}

} // namespace Support
