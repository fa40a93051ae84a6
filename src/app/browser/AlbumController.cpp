#include "app/browser/AlbumController.h"

#include "app/browser/AlbumStyle.h"
#include "app/browser/BreadcrumbsView.h"
#include "app/browser/TextAlbumController.h"
#include "app/browser/ThumbnailAlbumController.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "base/Text.h"
#include "model/library/IAssetLibrary.h"
#include "platform/ui/Alert.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Spinner.h"

using namespace LibraryModel;

namespace {

void track(const std::string& channel)
{
    globals().trackWithPage("Album ", channel);
}

} // namespace

AlbumController::Album& AlbumController::rootAlbum(AssetType assetType)
{
    return *std::ranges::find(_albums, assetType, [](const Album& album) { return album.data->assetType; });
}

std::vector<AlbumController::Album*> AlbumController::categoryAlbums(AssetType assetType)
{
    std::vector<Album*> albums;
    for (Album& album : _albums) {
        if (album.data->assetType == assetType && !album.data->isRoot())
            albums.push_back(&album);
    }
    return albums;
}

void AlbumController::createController(Album& album)
{
    if (album.controller)
        return;

    const AlbumData& data = *album.data;
    std::shared_ptr<UI::ViewController> root;
    if (data.category == AlbumCategory::All) {
        root = std::make_shared<ThumbnailAlbumController>(data.assetType, albumIconSize());
    } else {
        const UI::Callback<QString> addBreadcrumb{this, [this](const QString& title) { _breadcrumbs->push(title); }};
        const auto list = std::make_shared<TextAlbumController>(data.assetType, addBreadcrumb);
        if (data.libGroupName)
            list->setCategory(data.libCategoryName, data.libGroupName);
        else
            list->setCategory(data.libCategoryName);
        root = list;
    }
    album.controller = std::make_shared<UI::NavigationController>(root);
    connect(album.controller.get(), &UI::NavigationController::didShow, this, &AlbumController::didShowViewController);
}

void AlbumController::changeCurrentAlbum(AssetType assetType, AlbumCategory category)
{
    for (Album& album : _albums) {
        if (album.data->assetType == assetType && album.data->category == category)
            show(album);
    }
}

void AlbumController::show(Album& album)
{
    createController(album);
    if (&album == _current) {
        _breadcrumbs->popToCount(_breadcrumbs->getCount() - (std::ssize(album.controller->controllers()) - 1));
        album.controller->popToRoot();
        return;
    }

    selectButtons(album);
    updateBreadcrumbs(album);
    album.controller->view()->setFrame(_insidePageRect);
    album.controller->popToRoot(false);
    reloadAlbum(album);

    if (_current)
        _current->controller->view()->removeFromSuperview();
    _albumFrame->insertSubviewBelow(album.controller->view(), *_activityIndicator);
    _current = &album;
}

void AlbumController::selectButtons(const Album& album)
{
    const AssetType assetType = album.data->assetType;
    if (!_current || _current->data->assetType != assetType)
        changeCategoryButtons(assetType);
    for (const Album& other : _albums)
        other.button->setSelected(&other == &album || &other == &rootAlbum(assetType));
}

void AlbumController::updateBreadcrumbs(const Album& album)
{
    if (!_current || _current->data->assetType != album.data->assetType) {
        _breadcrumbs->pushRoot(localized(album.data->name));
        return;
    }
    _breadcrumbs->popToRoot();
    if (!album.data->isRoot())
        _breadcrumbs->push(localized(album.data->name));
}

void AlbumController::tabPressed(Album& album)
{
    _viewLatestOnUpdate = false;
    show(album);
    track(Base::Localized(album.data->name) + " > " + Base::Localized(album.data->categoryName));
}

void AlbumController::navigate(int steps)
{
    _viewLatestOnUpdate = false;
    if (!_current)
        return;

    const int depth = int(_current->controller->controllers().size());
    if (steps >= depth) {
        if (!_current->data->isRoot())
            show(rootAlbum(_current->data->assetType));
        return;
    }

    _current->controller->popToDepth(depth - steps);
    for (int step = 0; step < steps; ++step) {
        track(Base::Format("Breadcrumbs %d steps back", steps));
        _breadcrumbs->pop();
    }
}

void AlbumController::backOneLevel()
{
    _viewLatestOnUpdate = false;
    if (!_current || _current->controller->controllers().size() < 2)
        return;
    track("Swipe to navigate back");
    _current->controller->pop();
    _breadcrumbs->pop();
}

void AlbumController::reloadAlbum(Album& album)
{
    if (!std::exchange(album.needsReload, false))
        return;
    // The levels under the top one come back into view when the user goes back, so they are stale too.
    for (const auto& level : album.controller->controllers())
        static_cast<UI::TableViewController&>(*level).tableView().reloadData();
}

void AlbumController::updateData()
{
    for (Album& album : _albums)
        album.needsReload = album.controller != nullptr;
    if (_current)
        reloadAlbum(*_current);
}

void AlbumController::checkForUpdates()
{
    const auto library = GetAssetLibrary();
    const bool isUpdating = library->IsUpdating();
    if (!isUpdating && library->HaveAssetsChanged()) {
        updateData();
        if (_viewLatestOnUpdate)
            viewLatestCameraRoll();
    }
    if (std::exchange(_isUpdating, isUpdating) != isUpdating)
        hideActivity();

    // The question waits for the library to be idle, as a rebuild cannot start while an update runs. A change noticed
    // while it is open, or while the rebuild it was answered with waits to start, is taken up by that rebuild.
    if (isUpdating)
        return;
    if (library->IsUpdateNeeded()) {
        library->ResetIsUpdateNeeded();
        if (_mediaQuestion == MediaQuestion::None)
            askToRebuild();
    }
    if (_mediaQuestion == MediaQuestion::Accepted)
        rebuild();
}

void AlbumController::askToRebuild()
{
    _mediaQuestion = MediaQuestion::Asked;
    const auto answer = [this](int index) {
        constexpr int yes = 1;
        _mediaQuestion = MediaQuestion::None;
        if (index == yes) {
            _mediaQuestion = MediaQuestion::Accepted;
            rebuild();
        }
    };
    UI::Alert::show(localized("MEDIACHANGED"), localized("MEDIACHANGED_DESCRIPTION"),
                    {localized("NO"), localized("YES")}, {this, answer});
}

/// While the library is busy, the next look at it starts the rebuild.
void AlbumController::rebuild()
{
    if (GetAssetLibrary()->IsUpdating())
        return;
    _mediaQuestion = MediaQuestion::None;
    globals().checkAndUpdateFromDevice(nullptr, /*showProgress=*/true, /*forceRebuild=*/true);
}
