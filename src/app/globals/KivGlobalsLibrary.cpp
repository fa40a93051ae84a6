#include "app/globals/Alerts.h"
#include "app/globals/KivGlobals.h"
#include "app/widgets/Covering.h"
#include "model/library/IAssetLibrary.h"
#include "platform/desktop/LocationManager.h"

using LibraryModel::GetAssetLibrary;

bool KivGlobals::checkAndUpdateFromDevice(UI::View* parentView, bool showProgress, bool forceRebuild)
{
    const auto library = GetAssetLibrary();
    if (library->IsUpdating())
        return false;
    if (library->GetAssetCount(LibraryModel::atAll) > 0 && !forceRebuild) {
        library->StartDeviceCheck();
        return false;
    }

    if (const auto page = showProgress ? _factory.libraryProgressPage() : nullptr)
        coverWithPage(parentView ? *parentView : *_rootController->view(), page, 0.3);
    library->StartUpdateFromDevice();
    return true;
}

bool KivGlobals::checkAndUpdateFromCameraRollOnly(bool bumpCount, UI::Callback<int> alertDismissed)
{
    if (!Platform::LocationManager::IsAllowed()) {
        showLocationAlert(std::move(alertDismissed));
        return false;
    }
    if (!GetAssetLibrary()->IsUpdating())
        GetAssetLibrary()->StartUpdateCameraRollOnly(bumpCount);
    return true;
}
