#include "app/browser/ThumbnailAlbumController.h"

#include "app/browser/ThumbnailRow.h"
#include "app/globals/KivGlobals.h"
#include "app/globals/Texts.h"
#include "model/library/IAssetLibrary.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Theme.h"

using namespace LibraryModel;

namespace {

constexpr char kShippedCategory[] = "Library";
constexpr double kHeaderHeight = 25;
constexpr bool kNoKeyValues = true;

/// Black at 0.4 over what lies behind the album, as a header looks in place, but opaque: pinned at the top, a header
/// would otherwise let the icons and the texts drawn on them show through its title. The tablet's panes lie on the grey
/// field of the editor's background, the phone's on black.
QColor headerColor()
{
    const QColor behind = globals().isPhone() ? QColor(Qt::black) : UI::Theme::kField;
    return UI::Theme::gray(behind.red() * 6 / 10);
}

} // namespace

ThumbnailAlbumController::ThumbnailAlbumController(AssetType assetType, QSizeF iconSize, std::optional<Group> group)
    : _assetType(assetType)
    , _iconSize(iconSize)
    , _group(std::move(group))
{
}

void ThumbnailAlbumController::viewDidLoad()
{
    tableView().setSeparatorColor(Qt::transparent);
}

bool ThumbnailAlbumController::isSectioned() const
{
    return !_group && (_assetType == atMontage || _assetType == atTitle);
}

std::optional<ThumbnailAlbumController::Group> ThumbnailAlbumController::groupOfSection(int section) const
{
    if (!isSectioned())
        return _group;
    const auto data = GetAssetLibrary()->GetGroupData(_assetType, kShippedCategory, section);
    return data ? std::optional(Group{kShippedCategory, data->name}) : std::nullopt;
}

void ThumbnailAlbumController::calculateGrid()
{
    const double spacing = std::max(4.0, _iconSize.width() / 8);
    _thumbsPerRow = std::max(1, int(tableView().width() / (_iconSize.width() + spacing)));
    tableView().setRowHeight(std::floor(_iconSize.height() + spacing));
    _cellID = QString::asprintf("ThumbRow%d%d%d", int(UI::Screen::orientation()), _assetType, _thumbsPerRow);
}

int ThumbnailAlbumController::numberOfSections()
{
    return isSectioned() ? std::max(1, int(GetAssetLibrary()->GetGroupCount(_assetType, kShippedCategory))) : 1;
}

int ThumbnailAlbumController::numberOfRows(int section)
{
    calculateGrid();
    const auto library = GetAssetLibrary();
    const auto group = groupOfSection(section);
    const long count = group ? library->GetAssetForGroupCount(_assetType, group->category, group->name)
                             : library->GetAssetCount(_assetType);
    return int((count + _thumbsPerRow - 1) / _thumbsPerRow);
}

std::shared_ptr<UI::TableCell> ThumbnailAlbumController::cellForRow(UI::IndexPath path)
{
    auto row = tableView().dequeueCell<ThumbnailRow>(_cellID);
    if (!row) {
        const UI::Callback<> reload{this, [this] { tableView().reloadData(); }};
        row = std::make_shared<ThumbnailRow>(_cellID, _assetType, _thumbsPerRow, _iconSize, reload);
    }

    const auto library = GetAssetLibrary();
    const auto group = groupOfSection(path.section);
    const long start = long(path.row) * _thumbsPerRow;
    auto asset = group ? library->GetFirstAssetForGroupCached(_assetType, group->category, group->name, start,
                                                              _thumbsPerRow, kNoKeyValues)
                       : library->GetFirstAssetCached(_assetType, start, _thumbsPerRow, kNoKeyValues);
    for (int slot = 0; slot < _thumbsPerRow; ++slot) {
        row->setAssetForIndex(slot, asset);
        asset = group ? library->GetNextAssetForGroupCached(kNoKeyValues)
                      : library->GetNextAssetCached(_assetType, kNoKeyValues);
    }
    return row;
}

QString ThumbnailAlbumController::titleForHeader(int section)
{
    const auto group = isSectioned() ? groupOfSection(section) : std::nullopt;
    return group ? localized(group->name) : QString();
}

double ThumbnailAlbumController::heightForHeader(int section)
{
    return titleForHeader(section).isEmpty() ? 0 : kHeaderHeight;
}

std::shared_ptr<UI::View> ThumbnailAlbumController::viewForHeader(int section)
{
    const auto header = std::make_shared<UI::View>(QRectF(0, 0, tableView().width(), kHeaderHeight));
    header->setBackgroundColor(headerColor());

    const auto label = header->add<UI::Label>(header->bounds().adjusted(10, 0, -10, 0), titleForHeader(section));
    KivGlobals::setLabelStyle(*label, 16, Qt::AlignLeft);
    label->setShrinksToFit(true);
    return header;
}
