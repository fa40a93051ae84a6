#include "app/shell/KivAppDelegate.h"

#include "app/globals/Alerts.h"
#include "app/globals/ISocialSession.h"
#include "app/thumbnails/PiconWaveformManager.h"
#include "base/Container.h"
#include "base/Log.h"
#include "base/URL.h"
#include "base/UnfinishedFiles.h"
#include "base/WorkUnderWay.h"
#include "img/adapter/IIMGInstance.h"
#include "model/library/IAssetLibrary.h"
#include "model/library/LibraryProgress.h"
#include "model/timeline/ITimeline.h"
#include "platform/desktop/IdleTimer.h"
#include "platform/library/MediaFolders.h"
#include "platform/ui/ReleasePool.h"
#include "platform/ui/Window.h"
#include "render/ISourceProvider.h"
#include "render/MediaQueue.h"
#include "render/composition/PhotoMovies.h"

using LibraryModel::GetAssetLibrary;
using Platform::LocationManager;

namespace {

/// A run that was killed could not take its half-written files away: in the container, and in the user's folders
/// that it writes into, where another run on another container may be writing at the same time.
void removeLeftovers(const KivGlobals& globals)
{
    for (const std::string& folder : {Base::Container::Documents(), Base::Container::Library()})
        Base::RemoveUnfinishedFiles(folder);
    Base::RemoveUnfinishedFilesOfEndedRuns(Platform::InstalledMediaFolders().CameraRoll());
    if (const auto syncedFolder = PI_Paths_FileURLToPath(globals.icloudURL()))
        Base::RemoveUnfinishedFilesOfEndedRuns(*syncedFolder);
}

} // namespace

KivAppDelegate::KivAppDelegate(UI::Window& window, PageFactory factory)
    : _window(window)
    , _globals(std::make_unique<KivGlobals>(window.device() == UI::Window::Device::Phone ? scPhone : scTablet,
                                            std::move(factory)))
    , _locationManager(std::bind_front(&KivAppDelegate::didChangeAuthorizationStatus, this))
{
    removeLeftovers(*_globals);
    // A catalogue that cannot even be opened is started over.
    if (!GetAssetLibrary()->OpenLibrary(false))
        GetAssetLibrary()->OpenLibrary(true);
    warmTitleEngine();
    _globals->createControllers(window);
    _globals->showProjects(true);

    PI_LOG(AREA_UIAPP, LOG_DETAIL, "KivDelegate: didFinishLaunching, starting location manager");
    connect(&window, &UI::Window::becameActive, this, &KivAppDelegate::applicationDidBecomeActive);
    connect(&window, &UI::Window::resignedActive, this, &KivAppDelegate::applicationWillResignActive);
}

KivAppDelegate::~KivAppDelegate()
{
    // Nothing new is saved at the end: the work under way is dropped, and the log says so.
    Base::WorkUnderWay::LogDropped();
    // A large photo's thumbnail may take many seconds, and so may its picture in a title that the renderer draws.
    _globals->piconWaveformManager()->stopRendering();
    _globals->getRMSourceProvider()->StopReadingPhotos();
    _window.cancelInput();
    _globals->projectManager()->dismissSettings();
    _globals->editor()->prepareToRelease();
    applicationWillResignActive();

    _window.setRootController(nullptr);
    _window.canvas().removeAllSubviews();
    UI::drainReleasePool();

    _globals = nullptr;
    RenderModel::StopPhotoMovies();
    // The pages let go of some objects on the media queue, such as the session of an export, which takes its
    // unfinished movie away.
    PI_GetMediaQueue().Sync([] {});
    GetAssetLibrary()->CloseLibrary();
}

void KivAppDelegate::warmTitleEngine()
{
    const auto scene = _globals->getRMInstance()->GetSceneEdit();
    const AssetHandle opening = GetAssetLibrary()->GetAssetForTitle("01M - Opening");
    if (scene && opening)
        scene->CreateSceneFromFile(opening->GetURL());
}

void KivAppDelegate::applicationDidBecomeActive()
{
    if (GetAssetLibrary()->IsUpdating() || _waitingForLocationManager)
        return;

    Platform::SetIdleTimerDisabled(false);
    PI_LOG(AREA_UIAPP, LOG_WARN, "IdleTimerEnabled - applicationDidBecomeActive");
    if (LocationManager::IsAllowed()) {
        _waitingForLocationManager = true;
        _locationManager.StartUpdating();
    } else {
        explainMissingPermission();
    }
}

void KivAppDelegate::applicationWillResignActive()
{
    GetAssetLibrary()->StopUpdateFromDevice();
    _globals->closeUsageSession();
}

void KivAppDelegate::didChangeAuthorizationStatus(LocationManager::Authorization status)
{
    if (status == LocationManager::Authorization::NotDetermined)
        return;
    _waitingForLocationManager = false;
    _locationManager.StopUpdating();

    if (status == LocationManager::Authorization::Authorized) {
        PI_LOG(AREA_UIAPP, LOG_DETAIL, "Got location callback, starting device update");
        updateLibrary(true);
    } else {
        PI_LOG(AREA_UIAPP, LOG_ERROR, "Error in location manager status");
        explainMissingPermission();
    }
}

void KivAppDelegate::explainMissingPermission()
{
    if (std::exchange(_isDisplayingAlert, true))
        return;
    const auto goOnWithout = [this](int) {
        if (!GetAssetLibrary()->IsUpdating())
            updateLibrary(false);
        _isDisplayingAlert = false;
    };
    showLocationAlert({this, goOnWithout});
}

/// A rebuild that resigning stopped left the catalogue as it was before, and begins again.
void KivAppDelegate::updateLibrary(bool hasLocationServices)
{
    g_Library_HasLocationServices = hasLocationServices;
    _globals->checkAndUpdateFromDevice(nullptr, true, GetAssetLibrary()->WasFullUpdateStopped());
}

void KivAppDelegate::applicationDidReceiveMemoryWarning()
{
    _globals->reportMemoryUsage();
    _globals->trackWithPage("App ", "MEMORY WARNING");
    _globals->piconWaveformManager()->purge();
    if (_globals->projectManager()->view()->superview() && _globals->getTimeline()->GetTimelineDuration().value > 0)
        _globals->closeProject();
    _globals->reportMemoryUsage();
}

bool KivAppDelegate::handleOpenURL(const std::string& url)
{
    const auto session = _globals->facebook();
    return session && session->handleOpenURL(url);
}
