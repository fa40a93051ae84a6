#pragma once

#include "app/browser/AlbumData.h"
#include "app/browser/AlbumPaneLayout.h"
#include "app/browser/CameraController.h"
#include "app/globals/IAlbumPane.h"
#include "base/Lifetime.h"
#include "base/Timer.h"

class BreadcrumbsView;

namespace UI {
class ImageView;
class NavigationController;
class Spinner;
} // namespace UI

/// The media browser: six tabs of albums, each album a stack of grids and lists. It keeps the breadcrumbs in step
/// with the stack on show, follows changes of the library, and takes shots from the camera.
class AlbumController : public IAlbumPane {
public:
    void calculateLayout(UI::Orientation orientation) override;
    void stopTimer() override { _timer.Stop(); }
    UI::Button* recButton() const override { return _recButton.get(); }

    /// An album that does not exist leaves the pane as it is.
    void changeCurrentAlbum(LibraryModel::AssetType assetType, AlbumCategory category);

protected:
    void loadView() override;

private:
    struct Album {
        const AlbumData* data;
        std::shared_ptr<UI::Button> button;                   ///< The tab's for a root album, else the category's.
        std::shared_ptr<UI::NavigationController> controller; ///< Made on first use.
        bool needsReload = false;
    };

    // Views: AlbumControllerViews.cpp
    void addTabButton(Album& root, const QString& imageName);
    void addCategoryButtons(LibraryModel::AssetType assetType);
    void resizeAlbums();
    void layoutCategoryButtonsForAssetType(LibraryModel::AssetType assetType);
    void changeCategoryButtons(LibraryModel::AssetType assetType);
    void showActivity();
    void hideActivity();

    // Navigation and the library poll: AlbumController.cpp
    Album& rootAlbum(LibraryModel::AssetType assetType);
    std::vector<Album*> categoryAlbums(LibraryModel::AssetType assetType);
    void createController(Album& album);
    void show(Album& album);
    void selectButtons(const Album& album);
    void updateBreadcrumbs(const Album& album);
    void tabPressed(Album& album);
    void navigate(int steps);
    void backOneLevel();
    void reloadAlbum(Album& album);
    void updateData();
    void checkForUpdates();
    void askToRebuild();
    void rebuild();

    // The camera: AlbumControllerCapture.cpp
    void showCamera();
    void didFinishPickingMedia(CameraController::Outcome outcome);
    /// A movie that the library would not list is not saved.
    void saveMovie(const std::string& path);
    void saveCheckedMovie(const std::string& path);
    void savePhoto(AV::Bitmap photo);
    void captureFailed(const AV::Error& error);
    void doCheckCameraRoll(LibraryModel::AssetType assetType);
    void viewLatestCameraRoll();
    void didShowViewController();

    std::vector<Album> _albums;
    Album* _current = nullptr;
    AlbumPaneLayout _layout;
    QRectF _insidePageRect;

    std::shared_ptr<UI::View> _albumFrame;
    std::shared_ptr<UI::View> _titleBar;
    std::shared_ptr<BreadcrumbsView> _breadcrumbs;
    std::shared_ptr<UI::View> _albumBar;
    std::shared_ptr<UI::View> _toolBar;
    std::shared_ptr<UI::View> _categoryContainer;
    std::shared_ptr<UI::Button> _recButton;
    std::shared_ptr<UI::Spinner> _activityIndicator;
    std::shared_ptr<UI::ImageView> _overlayFrame; ///< The tablet's only.

    Base::Timer _timer;
    bool _isUpdating = true;
    bool _viewLatestOnUpdate = false; ///< A shot was saved: jump to it once the library has it.
    /// "Your Media Has Changed": not asked, up or waiting to be shown, or answered with a rebuild that waits for the
    /// library to be idle.
    enum class MediaQuestion { None, Asked, Accepted };
    MediaQuestion _mediaQuestion = MediaQuestion::None;
    LibraryModel::AssetType _latestCameraRollType = LibraryModel::atVideo;
    Base::Lifetime _lifetime;
};
