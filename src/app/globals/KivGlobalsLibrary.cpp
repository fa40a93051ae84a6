#include "app/globals/Alerts.h"
#include "app/globals/KivGlobals.h"
#include "app/widgets/Covering.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/ITrack.h"
#include "platform/desktop/LocationManager.h"

using LibraryModel::GetAssetLibrary;

namespace {

/// How often to look whether the library update is over.
constexpr double kLibraryWatchSeconds = 0.25;

} // namespace

bool KivGlobals::checkAndUpdateFromDevice(UI::View* parentView, bool showProgress, bool forceRebuild)
{
    const auto library = GetAssetLibrary();
    if (library->IsUpdating())
        return false;
    if (library->GetAssetCount(LibraryModel::atAll) > 0 && !forceRebuild) {
        library->StartDeviceCheck();
        return false;
    }

    const auto page = showProgress ? _factory.libraryProgressPage() : nullptr;
    if (page)
        coverWithPage(parentView ? *parentView : *_rootController->view(), page, 0.3);
    _libraryProgressPage = page;
    library->StartUpdateFromDevice();
    _libraryWatch.StartRepeating(kLibraryWatchSeconds, [this] { watchLibraryUpdate(); });
    return true;
}

void KivGlobals::watchLibraryUpdate()
{
    const auto page = _libraryProgressPage.lock();
    const bool isPageUp = page && page->isViewLoaded() && page->view()->superview();
    // A drag holds its undo step open until the drop, and the project is read again after it. An export holds the
    // clips that it makes the film of until it is over.
    if (GetAssetLibrary()->IsUpdating() || isPageUp || isDragging() || isExporting())
        return;
    _libraryWatch.Stop();
    openEditedProjectAgain();
}

// The catalogue that the project was read with is gone: what it left out may be back, and what it showed may be gone.
// Where nothing of the project changed, it stays open as it is, with its undo and redo steps, its selection and its
// playback. Otherwise the project reads its file anew in place, keeping its undo and redo steps: on the editor's
// screen, and under the share page, which makes the film of the project as the update left it and returns to an editor
// that takes it up as it comes back. Elsewhere, the next opening reads the project anyway.
void KivGlobals::openEditedProjectAgain()
{
    if (getTimeline()->GetPath().empty())
        return;
    const bool isSharing = _exportManagerController && _exportManagerController->isViewLoaded()
                           && _exportManagerController->view()->superview();
    if (_editorController->view()->superview())
        readEditedProjectAgain();
    else if (isSharing && !_projectManager->readsOpenProjectAsShown())
        readSharedProjectAgain();
}

// The editor lets go of the project's clips as when it leaves the screen, and takes the project up as when it comes
// back; the clip that is still there stays selected, and playback goes on from where it was.
void KivGlobals::readEditedProjectAgain()
{
    const std::shared_ptr<UI::View> editor = _editorController->view();
    UI::View* const page = editor->superview();
    _editorController->dismissAttributes();
    if (_isPrecisionEditor)
        _editorController->hidePrecisionTrimmer();
    forgetDragClip();
    if (_projectManager->readsOpenProjectAsShown())
        return;

    const bool wasPlaying = _isPlaying;
    ClipHandle selected = getSelectedClip();
    forgetSelection();
    const auto& pages = page->subviews();
    const auto place = static_cast<size_t>(std::ranges::find(pages, editor) - pages.begin());
    editor->removeFromSuperview();
    if (!_projectManager->openProjectAgain(selected)) {
        showProjects(true);
        return;
    }
    page->insertSubview(editor, place);
    if (selected)
        setSelectedClipAndPost(selected, getTimeline()->GetTrackForClip(selected)->GetClipIndex(selected), nullptr,
                               this, false);
    if (wasPlaying)
        _editorController->resumePlayback();
}

// The editor is off the screen and refreshes all it shows when it comes back; until then it holds only the selection.
void KivGlobals::readSharedProjectAgain()
{
    ClipHandle selected = getSelectedClip();
    forgetSelection();
    if (!_projectManager->openProjectAgain(selected)) {
        // Nothing of the project can be shown or shared.
        _exportManagerController->view()->removeFromSuperview();
        showProjects(true);
        return;
    }
    if (selected)
        setSelectedClip(selected, getTimeline()->GetTrackForClip(selected)->GetClipIndex(selected), nullptr);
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
