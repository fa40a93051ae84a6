#include "app/browser/AlbumController.h"

#include "app/browser/AlbumStyle.h"
#include "app/browser/BreadcrumbsView.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/SwipeGesture.h"

using namespace LibraryModel;

namespace {

constexpr double kPollInterval = 2.0;
constexpr double kCategoryFadeSeconds = 0.3;

struct Tab {
    AssetType assetType;
    const char* imageName;
};

constexpr std::array<Tab, AlbumPaneLayout::kTabCount> kTabs{{
    {atVideo, "tab-video"},
    {atPhoto, "tab-photo"},
    {atAudio, "tab-music"},
    {atVTransition, "tab-transition"},
    {atMontage, "tab-montage"},
    {atTitle, "tab-title"},
}};

UI::Image stretchable(const QString& name)
{
    return UI::Image::named(name).resizable(UI::Insets::all(10));
}

} // namespace

void AlbumController::loadView()
{
    setView(std::make_shared<UI::View>());
    _albumFrame = view()->add();
    _albumFrame->setClipsToBounds(true);
    _activityIndicator = _albumFrame->add<UI::Spinner>(QRectF(0, 0, 37, 37));
    _titleBar = view()->add();
    _albumBar = view()->add();
    _toolBar = view()->add();
    _categoryContainer = view()->add();

    _recButton = view()->add<UI::Button>();
    _recButton->setObjectName("recButton");
    _recButton->setImage(UI::Image::named("capturebutton.png"));
    _recButton->setHidden(!AV::FindCamera());
    connect(_recButton.get(), &UI::Button::tapped, this, &AlbumController::showCamera);

    _breadcrumbs = view()->add<BreadcrumbsView>(UI::Callback<int>{this, [this](int steps) { navigate(steps); }});
    if (!globals().isPhone())
        _overlayFrame = view()->add<UI::ImageView>(stretchable("editorOverlayFrame.png"));

    for (const AlbumData& data : AlbumData::all())
        _albums.push_back({&data, std::make_shared<UI::Button>()});
    for (Album& album : _albums) {
        album.button->setObjectName(album.data->name);
        connect(album.button.get(), &UI::Button::tapped, this, [this, &album] { tabPressed(album); });
    }
    for (const Tab& tab : kTabs) {
        addTabButton(rootAlbum(tab.assetType), tab.imageName);
        addCategoryButtons(tab.assetType);
    }

    view()->addGesture<UI::SwipeGesture>(this, &AlbumController::backOneLevel);
    _timer.StartRepeating(kPollInterval, [this] { checkForUpdates(); });
}

void AlbumController::addTabButton(Album& root, const QString& imageName)
{
    root.button->setImage(UI::Image::named(imageName));
    root.button->setImage(UI::Image::named(imageName + "-selected"), UI::Button::Selected);
    _albumBar->addSubview(root.button);
}

void AlbumController::addCategoryButtons(AssetType assetType)
{
    const auto albums = categoryAlbums(assetType);
    for (const Album* album : albums) {
        UI::Button& button = *album->button;
        styleAlbumButton(button, 15);
        button.setTitle(localized(album->data->categoryName));
        button.setShrinksToFit(true);
        button.setBackgroundImage(stretchable(album == albums.back()    ? "libraryCategoryButtonBackgroundRight.png"
                                              : album == albums.front() ? "libraryCategoryButtonBackgroundLeft.png"
                                                                        : "libraryCategoryButtonBackgroundCenter.png"));
        // The buttons of all tabs share the bar; those of the others are transparent and so take no touches.
        button.setAlpha(0);
        _categoryContainer->addSubview(album->button);
    }
}

void AlbumController::calculateLayout(UI::Orientation orientation)
{
    const QSizeF size = view()->bounds().size();
    _layout = globals().isPhone() ? AlbumPaneLayout::phone(size, globals().buttonWidth())
                                  : AlbumPaneLayout::tablet(orientation);

    _albumFrame->setFrame(_layout.page);
    _titleBar->setFrame(_layout.titleBar);
    _albumBar->setFrame(_layout.tabBar);
    _toolBar->setFrame(_layout.toolBar);
    _categoryContainer->setFrame(_layout.categoryBar);
    _recButton->setFrame(_layout.captureButton);
    _activityIndicator->setCenter(_albumFrame->bounds().center());
    if (_overlayFrame && _layout.overlayFrame)
        _overlayFrame->setFrame(*_layout.overlayFrame);
    for (size_t index = 0; index < kTabs.size(); ++index) {
        rootAlbum(kTabs[index].assetType).button->setFrame(_layout.tabs[index]);
        layoutCategoryButtonsForAssetType(kTabs[index].assetType);
    }

    _breadcrumbs->setFrame(_layout.breadcrumbs);
    if (_layout.titleAnchor)
        _breadcrumbs->setTitleAnchor(*_layout.titleAnchor);
    _breadcrumbs->calculateLayout();

    resizeAlbums();
    if (!_current)
        changeCurrentAlbum(atVideo, AlbumCategory::All);
}

void AlbumController::resizeAlbums()
{
    if (std::exchange(_insidePageRect, _albumFrame->bounds()) == _albumFrame->bounds())
        return;
    for (const Album& album : _albums) {
        if (album.controller)
            album.controller->view()->setFrame(_insidePageRect);
    }
    updateData();
}

void AlbumController::layoutCategoryButtonsForAssetType(AssetType assetType)
{
    const auto albums = categoryAlbums(assetType);
    for (int index = 0; index < std::ssize(albums); ++index)
        albums[index]->button->setFrame(_layout.categoryButton(index, int(albums.size())));
}

void AlbumController::changeCategoryButtons(AssetType assetType)
{
    UI::animate(kCategoryFadeSeconds, [&] {
        for (const Album& album : _albums) {
            if (!album.data->isRoot())
                album.button->setAlpha(album.data->assetType == assetType ? 1 : 0);
        }
    });
}

void AlbumController::showActivity()
{
    _activityIndicator->startAnimating();
}

void AlbumController::hideActivity()
{
    _activityIndicator->stopAnimating();
}
