#include "base/Paths.h"
#include "model/library/Asset.h"
#include "model/library/AssetLibrary.h"
#include "model/library/AssetRows.h"

#include <algorithm>
#include <cmath>

namespace LibraryModel {

namespace {

/// The catalogue keeps six decimals of a real number.
double Rounded(double value)
{
    return std::round(value * 1e6) / 1e6;
}

} // namespace

std::shared_ptr<IAsset> AssetLibrary::CreateAsset()
{
    return std::make_shared<Asset>();
}

bool AssetLibrary::AddAsset(const std::shared_ptr<IAsset>& asset)
{
    const Lock lock(_mutex);
    return Edit("AddAsset", nullptr, asset.get());
}

bool AssetLibrary::RemoveAsset(const std::shared_ptr<IAsset>& asset)
{
    const Lock lock(_mutex);
    return Edit("RemoveAsset", asset.get(), nullptr);
}

bool AssetLibrary::UpdateAsset(const std::shared_ptr<IAsset>& asset)
{
    const Lock lock(_mutex);
    return Edit("UpdateAsset", asset.get(), asset.get());
}

/// Removes one asset, adds one, or both, wholly or not at all. Groups see only the net change, so one whose only member
/// is replaced stays.
bool AssetLibrary::Edit(const char* operation, const IAsset* removed, IAsset* added)
{
    GroupDeltas deltas;
    std::optional<int> id;
    const auto applyDelta = [this](const auto& entry) { return UpdateGroupCount(entry.first, entry.second); };

    // A savepoint nests in a full update's transaction, and is a transaction of its own anywhere else.
    const bool isDone = _db.Execute("SAVEPOINT edit") && (!removed || DeleteRows(removed->GetID(), deltas))
                        && (!added || (id = InsertRows(*added, deltas)))
                        && (IsFilling() || std::ranges::all_of(deltas, applyDelta)) && _db.Execute("RELEASE edit");
    if (!isDone) {
        LogError(operation);
        _db.Execute("ROLLBACK TO edit");
        _db.Execute("RELEASE edit");
        return false;
    }

    if (added) {
        added->SetID(*id);
        _urlToAssetID[PI_Paths_FullToToken(added->GetURL())] = *id;
    }
    if (IsFilling()) {
        for (const auto& [key, delta] : deltas)
            _groupCountDeltas[key] += delta;
        return true;
    }
    if (removed)
        BuildCategoriesAndGroups();
    _haveAssetsChanged = true;
    return true;
}

bool AssetLibrary::DeleteRows(int id, GroupDeltas& deltas)
{
    // The stored row says what goes: the caller may have changed the record's type or URL since.
    Statement row = _db.Query("SELECT url, assetType FROM Assets WHERE assetid = ?;", id);
    if (row.Step()) {
        _urlToAssetID.erase(row.Text(0));
        const auto type = static_cast<AssetType>(row.Integer(1));
        for (Statement pair = _db.Query(kAssetDetails.keyValues, id); pair.Step();)
            --deltas[{type, pair.Text(1), pair.Text(2)}];
    }
    return _db.Execute("DELETE FROM Assets WHERE assetid = ?;", id)
           && _db.Execute("DELETE FROM AssetInputs WHERE assetid = ?;", id)
           && _db.Execute("DELETE FROM AssetKeyValues WHERE assetid = ?;", id);
}

std::optional<int> AssetLibrary::InsertRows(const IAsset& asset, GroupDeltas& deltas)
{
    if (!_db.Execute("INSERT INTO Assets VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                     PI_Paths_FullToToken(asset.GetURL()), asset.GetAssetType(), asset.GetAssetSource(),
                     asset.GetTitle(), Rounded(asset.GetDuration()), asset.GetPixelWidth(), asset.GetPixelHeight(),
                     Rounded(asset.GetFrameAspect()), asset.IsAssetDRMProtected(), asset.GetOrientation(),
                     asset.GetIconData()))
        return std::nullopt;
    const auto id = static_cast<int>(_db.LastInsertedRow());

    for (long i = 0; i < asset.GetInputCount(); ++i) {
        double start = 0;
        double duration = 0;
        bool isPlaceholder = false;
        const std::string path = asset.GetInput(i, start, duration, isPlaceholder);
        if (!_db.Execute("INSERT INTO AssetInputs VALUES (?, ?, ?, ?, ?, ?, ?);", id, i, Rounded(start),
                         Rounded(duration), asset.GetInputSourceRefID(i), PI_Paths_FullToToken(path), isPlaceholder))
            return std::nullopt;
    }
    for (long i = 0; i < asset.GetKeyValueCount(); ++i) {
        const GroupKey key{asset.GetAssetType(), asset.GetKeyValueKey(i), asset.GetKeyValueValue(i)};
        if (!InsertKeyValue(id, key.category, key.group))
            return std::nullopt;
        ++deltas[key];
    }
    return id;
}

bool AssetLibrary::InsertKeyValue(int id, const std::string& key, const std::string& value)
{
    return _db.Execute("INSERT INTO AssetKeyValues VALUES (?, ?, ?);", id, key, value);
}

} // namespace LibraryModel
