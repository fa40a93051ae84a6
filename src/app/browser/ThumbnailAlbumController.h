#pragma once

#include "model/library/IAsset.h"
#include "platform/ui/TableViewController.h"

/// A grid of the icons of one asset type, or of one group of it. Titles and montages get a section for each of
/// their groups.
class ThumbnailAlbumController : public UI::TableViewController {
public:
    struct Group {
        std::string category;
        std::string name;
    };

    ThumbnailAlbumController(LibraryModel::AssetType assetType, QSizeF iconSize, std::optional<Group> group = {});

    int numberOfSections() override;
    int numberOfRows(int section) override;
    std::shared_ptr<UI::TableCell> cellForRow(UI::IndexPath path) override;
    QString titleForHeader(int section) override;
    double heightForHeader(int section) override;
    std::shared_ptr<UI::View> viewForHeader(int section) override;

protected:
    void viewDidLoad() override;

private:
    bool isSectioned() const;
    /// Empty when the section shows the whole asset type.
    std::optional<Group> groupOfSection(int section) const;
    void calculateGrid();

    const LibraryModel::AssetType _assetType;
    const QSizeF _iconSize;
    const std::optional<Group> _group;
    int _thumbsPerRow = 1;
    QString _cellID;
};
