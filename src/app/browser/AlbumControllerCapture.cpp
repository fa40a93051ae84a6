// A shot goes from the camera into the camera roll, from there into the library, and is then shown and previewed.

#include "app/browser/AlbumController.h"

#include "app/browser/AssetActions.h"
#include "app/browser/TextAlbumController.h"
#include "app/globals/Alerts.h"
#include "app/globals/KivGlobals.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "base/StringTable.h"
#include "model/library/IAssetLibrary.h"
#include "platform/library/MediaFolders.h"
#include "platform/library/PhotoLibrary.h"
#include "platform/ui/NavigationController.h"
#include "render/MediaQueue.h"

using namespace LibraryModel;

namespace {

constexpr double kPhotoSettlingSeconds = 0.4;

} // namespace

void AlbumController::showCamera()
{
    globals().trackWithPage("Album ", "In-App Capture");
    const auto device = AV::FindCamera();
    if (!device)
        return;

    const bool wantsPhoto = _current && _current->data->assetType == atPhoto;
    const UI::Callback<CameraController::Outcome> finished{
        this, std::bind_front(&AlbumController::didFinishPickingMedia, this)};
    globals().setIsCameraVisible(true);
    presentModal(std::make_shared<CameraController>(
        *device, wantsPhoto ? CameraController::Mode::Photo : CameraController::Mode::Video, finished));
}

void AlbumController::didFinishPickingMedia(CameraController::Outcome outcome)
{
    globals().setIsCameraVisible(false);
    if (auto* photo = std::get_if<AV::Bitmap>(&outcome))
        savePhoto(std::move(*photo));
    else if (const auto* movie = std::get_if<CameraController::Movie>(&outcome))
        saveMovie(movie->path);
    else if (const auto* error = std::get_if<AV::Error>(&outcome))
        captureFailed(*error);
    else
        hideActivity();
}

void AlbumController::savePhoto(AV::Bitmap photo)
{
    showActivity();
    Platform::SavePhotoToCameraRoll(
        std::move(photo), _lifetime.Guard([this](const std::string&, const std::optional<AV::Error>& error) {
            if (error)
                return captureFailed(*error);
            Base::MainQueue().After(kPhotoSettlingSeconds, _lifetime.Guard([this] { doCheckCameraRoll(atPhoto); }));
        }));
}

void AlbumController::saveMovie(const std::string& path)
{
    showActivity();
    // Looking into the movie reads the file, which is no work for the main thread.
    const auto checked = _lifetime.Guard([this, path](bool canSave) {
        if (canSave)
            return saveCheckedMovie(path);
        PI_Paths_RemoveFile(path);
        captureFailed({Base::Localized("CAMERA_MOVIE_REFUSED"), Base::Localized("CAMERA_MOVIE_REFUSED_SUGGESTION")});
    });
    PI_GetMediaQueue().Async([path, checked]() mutable {
        const bool canSave = Platform::CanSaveMovieToCameraRoll(path);
        Base::MainQueue().Async([checked = std::move(checked), canSave]() mutable { checked(canSave); });
    });
}

void AlbumController::saveCheckedMovie(const std::string& path)
{
    Platform::SaveMovieToCameraRoll(
        path, _lifetime.Guard([this, path](const std::string&, const std::optional<AV::Error>& error) {
            PI_Paths_RemoveFile(path);
            if (error)
                return captureFailed(*error);
            doCheckCameraRoll(atVideo);
        }));
}

void AlbumController::captureFailed(const AV::Error& error)
{
    hideActivity();
    showError(QString::fromStdString(error.description + " " + error.suggestion));
}

void AlbumController::doCheckCameraRoll(AssetType assetType)
{
    if (!globals().checkAndUpdateFromCameraRollOnly(true))
        return hideActivity();
    _viewLatestOnUpdate = true;
    _latestCameraRollType = assetType;
    _isUpdating = true;
}

void AlbumController::viewLatestCameraRoll()
{
    const Album* before = _current;
    const bool wasAtRoot = before && before->controller->controllers().size() == 1;
    changeCurrentAlbum(_latestCameraRollType, AlbumCategory::Albums);

    // A stack that neither appears nor pops has nothing to report.
    if (_current == before && wasAtRoot)
        didShowViewController();
}

void AlbumController::didShowViewController()
{
    auto* list = _current ? dynamic_cast<TextAlbumController*>(&_current->controller->topController()) : nullptr;
    if (!_viewLatestOnUpdate || !list)
        return;

    _viewLatestOnUpdate = false;
    hideActivity();
    const auto library = GetAssetLibrary();
    const long count = library->GetAssetForGroupCount(_latestCameraRollType, "Album", Platform::kCameraRollName);
    if (const auto latest =
            count > 0 ? library->GetAssetForGroup(_latestCameraRollType, "Album", Platform::kCameraRollName, count - 1)
                      : nullptr)
        AssetActions::selectAndPreview(latest);
    list->viewLatestCameraRoll();
}
