#pragma once

#include "model/library/IAsset.h"
#include "platform/ui/Callback.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

/// One icon of the grid. A tap previews its asset, a double tap inserts it, a long press drags it.
class ThumbnailImageView : public UI::View {
public:
    ThumbnailImageView(LibraryModel::AssetType assetType, UI::Callback<> selectionChanged);

    /// Null empties the slot.
    void setAsset(std::shared_ptr<LibraryModel::IAsset> asset);
    const std::shared_ptr<LibraryModel::IAsset>& asset() const { return _asset; }
    bool showsSelection() const { return !_frameSelected->isHidden(); }

protected:
    void updateContent() override;

private:
    std::shared_ptr<UI::ImageView> addFrame(const QString& imageName);
    UI::Image picture() const;
    void showDuration();
    void handleSingleTap();
    void handleDoubleTap();

    const LibraryModel::AssetType _assetType;
    const UI::Callback<> _selectionChanged;
    std::shared_ptr<LibraryModel::IAsset> _asset;

    // Back to front.
    const std::shared_ptr<UI::ImageView> _backgroundView;
    const std::shared_ptr<UI::ImageView> _thumbnailView;
    const std::shared_ptr<UI::Label> _durationLabel;
    const std::shared_ptr<UI::ImageView> _frameNormal;
    const std::shared_ptr<UI::ImageView> _frameSelected;
};
