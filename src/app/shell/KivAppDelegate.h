#pragma once

#include "app/globals/KivGlobals.h"
#include "platform/desktop/LocationManager.h"

/// The life of the application in a window: making one launches it, destroying it ends it with nothing left unsaved.
/// The container is open and the media folders are installed before that.
class KivAppDelegate : public QObject {
public:
    KivAppDelegate(UI::Window& window, PageFactory factory);
    ~KivAppDelegate() override;

    void applicationDidReceiveMemoryWarning();
    /// Whether the address was meant for the social network's login.
    bool handleOpenURL(const std::string& url);

private:
    void warmTitleEngine();
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void didChangeAuthorizationStatus(Platform::LocationManager::Authorization status);
    void explainMissingPermission();
    void updateLibrary(bool hasLocationServices);

    UI::Window& _window;
    std::unique_ptr<KivGlobals> _globals;
    Platform::LocationManager _locationManager;
    bool _waitingForLocationManager = false;
    bool _isDisplayingAlert = false;
};
