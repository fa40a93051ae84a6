#include "app/browser/ThumbnailRow.h"

ThumbnailRow::ThumbnailRow(const QString& reuseIdentifier, LibraryModel::AssetType assetType, int iconsPerRow,
                           QSizeF iconSize, const UI::Callback<>& selectionChanged)
    : TableCell(reuseIdentifier)
    , _iconSize(iconSize)
{
    setShowsSelection(false);
    for (int index = 0; index < iconsPerRow; ++index)
        _thumbArray.push_back(contentView().add<ThumbnailImageView>(assetType, selectionChanged));
}

void ThumbnailRow::setAssetForIndex(int index, std::shared_ptr<LibraryModel::IAsset> asset)
{
    _thumbArray[index]->setAsset(std::move(asset));
}

void ThumbnailRow::layoutSubviews()
{
    TableCell::layoutSubviews();

    const double gap = std::max(2.0, _iconSize.width() / 8);
    const double pitch = _iconSize.width() + gap;
    QPointF corner((contentView().width() - (double(_thumbArray.size()) * pitch - gap)) / 2,
                   (contentView().height() - _iconSize.height()) / 2);
    for (const auto& icon : _thumbArray) {
        icon->setFrame({corner, _iconSize});
        corner.rx() += pitch;
    }
}
