#include "app/browser/TextAlbumController.h"

#include "app/browser/AlbumStyle.h"
#include "app/browser/AssetActions.h"
#include "app/browser/ThumbnailAlbumController.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "base/Log.h"
#include "model/library/IAssetLibrary.h"
#include "platform/library/MediaFolders.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableCell.h"

using namespace LibraryModel;

namespace {

constexpr char kCellID[] = "Cell";

void colorLabel(UI::Label& label)
{
    label.setTextColor(KivGlobals::labelColorNormal());
    label.setHighlightedTextColor(KivGlobals::labelColorSelected());
}

QString albumAndArtist(const IAsset& asset)
{
    const std::string album = asset.GetKeyValue("Album");
    const std::string artist = asset.GetKeyValue("Artist");
    return QString::fromStdString(album + (album.empty() || artist.empty() ? "" : ", ") + artist);
}

std::shared_ptr<UI::Label> durationLabel(double duration)
{
    const int seconds = int(duration);
    const auto label =
        std::make_shared<UI::Label>(QRectF(0, 0, 44, 44), QString::asprintf("%d:%02d", seconds / 60, seconds % 60));
    label->setFont(UI::font("Arial-BoldMT", 16));
    label->setAlignment(Qt::AlignRight);
    label->setShrinksToFit(true);
    colorLabel(*label);
    return label;
}

} // namespace

TextAlbumController::TextAlbumController(AssetType assetType, UI::Callback<QString> didOpenLevel)
    : _assetType(assetType)
    , _didOpenLevel(std::move(didOpenLevel))
{
}

void TextAlbumController::viewDidLoad()
{
    tableView().setSeparatorColor(Qt::black);
    tableView().setRowHeight(55);
}

void TextAlbumController::setCategory(const std::string& category)
{
    _level = {TableType::Groups, category};
    tableView().reloadData();
}

void TextAlbumController::setCategory(const std::string& category, const std::string& group)
{
    _level = {TableType::Items, category, group};
    tableView().reloadData();
}

std::shared_ptr<IAsset> TextAlbumController::assetAt(int row) const
{
    return GetAssetLibrary()->GetAssetForGroup(_assetType, _level.category, _level.group, row);
}

int TextAlbumController::numberOfRows(int)
{
    const auto library = GetAssetLibrary();
    const long count = _level.mainType == TableType::Categories ? library->GetCategoryCount(_assetType)
                       : _level.mainType == TableType::Groups
                           ? library->GetGroupCount(_assetType, _level.category)
                           : library->GetAssetForGroupCount(_assetType, _level.category, _level.group);
    _textArray.resize(count);
    return int(count);
}

std::shared_ptr<UI::TableCell> TextAlbumController::cellForRow(UI::IndexPath path)
{
    const auto cell = emptyCell();
    cell->setShowsDisclosure(_level.mainType != TableType::Items);
    switch (_level.mainType) {
    case TableType::Categories:
        showCategory(*cell, path.row);
        break;
    case TableType::Groups:
        showGroup(*cell, path.row);
        break;
    case TableType::Items:
        showItem(*cell, path.row);
        break;
    }
    return cell;
}

std::shared_ptr<UI::TableCell> TextAlbumController::emptyCell()
{
    auto cell = tableView().dequeueCell(kCellID);
    if (!cell) {
        cell = std::make_shared<UI::TableCell>(kCellID);
        cell->setSelectedBackgroundImage(
            UI::Image::named("libraryMediaFrameSelected.png").resizable(UI::Insets::all(7)));
        colorLabel(cell->textLabel());
        colorLabel(cell->detailLabel());
    }
    cell->removeAllGestures();
    cell->textLabel().setText({});
    cell->detailLabel().setText({});
    cell->setImage({});
    cell->setAccessoryView(nullptr);
    return cell;
}

void TextAlbumController::showCategory(UI::TableCell& cell, int row)
{
    _textArray[row] = GetAssetLibrary()->GetCategoryName(_assetType, row);
    cell.textLabel().setText(localized(_textArray[row]));
}

void TextAlbumController::showGroup(UI::TableCell& cell, int row)
{
    const auto group = GetAssetLibrary()->GetGroupData(_assetType, _level.category, row);
    _textArray[row] = group ? group->name : std::string();
    if (!group) {
        PI_LOG(AREA_UIALBUM, LOG_ERROR, "Error getting group data");
        return;
    }
    cell.textLabel().setText(localized(group->name));
    cell.detailLabel().setText(QString("%1 %2")
                                   .arg(group->itemCount)
                                   .arg(localized(group->itemCount == 1 ? "ITEM_LIBRARY" : "ITEMS_LIBRARY")));
    cell.setImage(UI::Image::fromData(group->icon));
}

void TextAlbumController::showItem(UI::TableCell& cell, int row)
{
    const auto asset = assetAt(row);
    if (!asset)
        return;

    const std::string& title = asset->GetTitle();
    cell.textLabel().setText(asset->GetAssetSource() == asAppBundle ? localized(title) : QString::fromStdString(title));
    cell.detailLabel().setText(albumAndArtist(*asset));
    cell.setAccessoryView(durationLabel(asset->GetDuration()));
    AssetActions::makeDragSource(cell, [list = QPointer(this), row] { return list ? list->assetAt(row) : nullptr; });
}

void TextAlbumController::didSelectRow(UI::IndexPath path)
{
    AssetActions::leaveEditingModes();
    if (_level.mainType == TableType::Items) {
        tableView().reloadData();
        if (const auto asset = assetAt(path.row)) {
            tableView().selectRow(path);
            AssetActions::selectAndPreview(asset);
        }
        return;
    }

    const std::string name = _textArray[path.row];
    if (_assetType == atAudio && _level.mainType == TableType::Categories)
        openList({TableType::Groups, name}, localized(name));
    else if (_assetType == atAudio)
        openList({TableType::Items, _level.category, name}, localized(name));
    else if (_level.mainType == TableType::Groups)
        openGrid(name, localized(name));
}

void TextAlbumController::viewLatestCameraRoll()
{
    if (_assetType != atVideo && _assetType != atPhoto)
        return;
    UI::TableView& grid = openGrid(Platform::kCameraRollName, Platform::kCameraRollName).tableView();
    grid.scrollToRow({0, grid.numberOfRows(0) - 1}, UI::TableView::ScrollPosition::Nearest, true);
}

void TextAlbumController::openList(TableType level, const QString& title)
{
    const auto list = std::make_shared<TextAlbumController>(_assetType, _didOpenLevel);
    list->_level = std::move(level);
    open(list, title);
}

UI::TableViewController& TextAlbumController::openGrid(const std::string& group, const QString& title)
{
    const auto grid = std::make_shared<ThumbnailAlbumController>(
        _assetType, albumIconSize(), ThumbnailAlbumController::Group{_level.category, group});
    open(grid, title);
    return *grid;
}

void TextAlbumController::open(const std::shared_ptr<UI::ViewController>& level, const QString& title)
{
    navigationController()->push(level);
    _didOpenLevel(title);
}
