#include "base/Paths.h"
#include "model/library/AssetLibrary.h"
#include "model/library/AssetRows.h"

namespace LibraryModel {

namespace {

constexpr const char* kSelectByURL = "SELECT * FROM Assets WHERE url = ?;";

} // namespace

long AssetLibrary::GetAssetCount(AssetType type)
{
    const Lock lock(_mutex);
    return CountAssets(type);
}

std::shared_ptr<IAsset> AssetLibrary::GetFirstAsset(AssetType type)
{
    const Lock lock(_mutex);
    if (type == atAll)
        return StartWalk(Walk::All, false, "SELECT * FROM Assets;");
    return StartWalk(Walk::ByType, false, "SELECT * FROM Assets  INDEXED BY atIndex WHERE assetType = ?;", type);
}

std::shared_ptr<IAsset> AssetLibrary::GetNextAsset(AssetType type)
{
    const Lock lock(_mutex);
    return ContinueWalk(type == atAll ? Walk::All : Walk::ByType, false);
}

std::shared_ptr<IAsset> AssetLibrary::GetAsset(AssetType type, long index)
{
    // SQLite would take a negative offset for 0.
    if (index < 0)
        return nullptr;

    const Lock lock(_mutex);
    if (type == atAll)
        return ReadAsset(_db.Query("SELECT * FROM Assets LIMIT ?, 1;", index));
    return ReadAsset(_db.Query("SELECT * FROM Assets  INDEXED BY atIndex WHERE assetType = ? LIMIT ?, 1", type, index));
}

std::shared_ptr<IAsset> AssetLibrary::GetFirstAssetCached(AssetType type, long offset, long count, bool noKeyValues)
{
    const Lock lock(_mutex);
    if (type == atAll)
        return StartWalk(Walk::WindowAll, noKeyValues, "SELECT * FROM Assets LIMIT ?, ?;", offset, count);
    return StartWalk(Walk::WindowByType, noKeyValues,
                     "SELECT * FROM Assets INDEXED BY atIndex WHERE assetType = ? LIMIT ?, ?;", type, offset, count);
}

std::shared_ptr<IAsset> AssetLibrary::GetNextAssetCached(AssetType type, bool noKeyValues)
{
    const Lock lock(_mutex);
    return ContinueWalk(type == atAll ? Walk::WindowAll : Walk::WindowByType, noKeyValues);
}

bool AssetLibrary::HasAssetForURL(const std::string& url)
{
    const Lock lock(_mutex);
    return FindAssetID(url).has_value();
}

std::shared_ptr<IAsset> AssetLibrary::GetAssetForURL(const std::string& url)
{
    const std::string storedURL = PI_Paths_FullToToken(url);
    const Lock lock(_mutex);
    const auto asset = ReadAsset(_db.Query(kSelectByURL, storedURL));
    return asset ? asset : _previous.FindByURL(storedURL);
}

std::shared_ptr<IAsset> AssetLibrary::GetAssetForTitle(const std::string& title)
{
    const Lock lock(_mutex);
    const auto asset = ReadAsset(_db.Query("SELECT * FROM Assets WHERE title = ?;", title));
    return asset ? asset : _previous.FindByTitle(title);
}

long AssetLibrary::CountAssets(AssetType type)
{
    if (type == atAll)
        return ReadNumber(_db.Query("SELECT COUNT(assetid) FROM Assets;"));
    return ReadNumber(_db.Query("SELECT COUNT(assetid) FROM Assets  INDEXED BY atIndex WHERE assetType = ?;", type));
}

std::optional<int> AssetLibrary::FindAssetID(const std::string& url)
{
    const std::string storedURL = PI_Paths_FullToToken(url);
    if (const auto known = _urlToAssetID.find(storedURL); known != _urlToAssetID.end())
        return known->second;

    Statement row = _db.Query(kSelectByURL, storedURL);
    return row.Step() ? std::optional(static_cast<int>(row.Integer(0))) : std::nullopt;
}

std::shared_ptr<IAsset> AssetLibrary::ReadAsset(Statement query)
{
    return query.Step() ? MakeAssetFromRow(_db, query, false) : nullptr;
}

std::shared_ptr<IAsset> AssetLibrary::ContinueWalk(Walk walk, bool noKeyValues)
{
    const auto found = _walks.find(walk);
    if (found != _walks.end() && found->second.Step())
        return MakeAssetFromRow(_db, found->second, noKeyValues);

    // One more step would start the query over.
    _walks.erase(walk);
    return nullptr;
}

} // namespace LibraryModel
