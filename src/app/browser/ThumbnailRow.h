#pragma once

#include "app/browser/ThumbnailImageView.h"
#include "platform/ui/TableCell.h"

/// One row of the grid: a fixed number of icons, centred.
class ThumbnailRow : public UI::TableCell {
public:
    ThumbnailRow(const QString& reuseIdentifier, LibraryModel::AssetType assetType, int iconsPerRow, QSizeF iconSize,
                 const UI::Callback<>& selectionChanged);

    /// Null empties the slot.
    void setAssetForIndex(int index, std::shared_ptr<LibraryModel::IAsset> asset);

protected:
    void layoutSubviews() override;

private:
    const QSizeF _iconSize;
    std::vector<std::shared_ptr<ThumbnailImageView>> _thumbArray;
};
