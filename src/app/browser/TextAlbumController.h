#pragma once

#include "model/library/IAsset.h"
#include "platform/ui/Callback.h"
#include "platform/ui/TableViewController.h"

/// One level of the library as rows of text: an asset type's categories, a category's groups or a group's items.
/// Picking a category or group opens the next level on the album's stack; an item is previewed, or dragged.
class TextAlbumController : public UI::TableViewController {
public:
    /// `didOpenLevel` is told the title of each level that this list, or one below it, opens.
    TextAlbumController(LibraryModel::AssetType assetType, UI::Callback<QString> didOpenLevel);

    /// Without either, the list shows the categories.
    void setCategory(const std::string& category);
    void setCategory(const std::string& category, const std::string& group);

    /// In a list of video or photo albums: opens the camera roll at its end.
    void viewLatestCameraRoll();

    int numberOfRows(int section) override;
    std::shared_ptr<UI::TableCell> cellForRow(UI::IndexPath path) override;
    void didSelectRow(UI::IndexPath path) override;

protected:
    void viewDidLoad() override;

private:
    struct TableType {
        enum MainType { Categories, Groups, Items };

        MainType mainType = Categories;
        std::string category;
        std::string group;
    };

    std::shared_ptr<LibraryModel::IAsset> assetAt(int row) const;
    std::shared_ptr<UI::TableCell> emptyCell();
    void showCategory(UI::TableCell& cell, int row);
    void showGroup(UI::TableCell& cell, int row);
    void showItem(UI::TableCell& cell, int row);

    void openList(TableType level, const QString& title);
    UI::TableViewController& openGrid(const std::string& group, const QString& title);
    void open(const std::shared_ptr<UI::ViewController>& level, const QString& title);

    const LibraryModel::AssetType _assetType;
    const UI::Callback<QString> _didOpenLevel;
    TableType _level;
    std::vector<std::string> _textArray; ///< The library's name behind each row that has been shown.
};
