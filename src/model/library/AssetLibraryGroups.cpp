#include "base/Log.h"
#include "model/library/AssetLibrary.h"
#include "model/library/AssetRows.h"
#include "model/library/LibraryProgress.h"

namespace LibraryModel {

namespace {

constexpr const char* kGroupAt =
    "SELECT * FROM Groups INDEXED BY gcIndex WHERE assetType = ? AND categoryname = ? ORDER BY groupname LIMIT ?, 1;";
constexpr const char* kGroupAssetCount =
    "SELECT COUNT(Assets.assetid) FROM Assets, AssetKeyValues INDEXED BY akvIndex "
    "WHERE Assets.assetid = AssetKeyValues.assetid AND Assets.assetType = ? AND key = ? AND value = ?;";
constexpr const char* kGroupAssetWindow =
    "SELECT Assets.* FROM Assets, AssetKeyValues INDEXED BY akvIndex "
    "WHERE Assets.assetid = AssetKeyValues.assetid AND Assets.assetType = ? AND key = ? AND value = ? "
    "ORDER BY Assets.assetid LIMIT ?, ?;";
constexpr const char* kKeyValueByKey =
    "SELECT * FROM AssetKeyValues INDEXED BY akvIndex WHERE assetid = ? AND key = ?;";

/// Writes a detail line at the start and at the end of a query, to show where the browser waits.
class Trace {
public:
    explicit Trace(const char* query)
        : _query(query)
    {
        PI_LOG(AREA_ASSETLIBRARY, LOG_DETAIL, "%s - start", _query);
    }

    ~Trace() { PI_LOG(AREA_ASSETLIBRARY, LOG_DETAIL, "%s - end", _query); }

private:
    const char* _query;
};

} // namespace

long AssetLibrary::GetCategoryCount(AssetType type)
{
    const Lock lock(_mutex);
    return std::ssize(_categories[type]);
}

std::string AssetLibrary::GetCategoryName(AssetType type, long index)
{
    const Lock lock(_mutex);
    const std::vector<std::string>& names = _categories[type];
    return index >= 0 && index < std::ssize(names) ? names[index] : std::string();
}

long AssetLibrary::GetGroupCount(AssetType type, const std::string& category)
{
    const Trace trace("GetGroupCount");
    const Lock lock(_mutex);
    return std::ssize(_groups[type][category]);
}

std::optional<stGroupData> AssetLibrary::GetGroupData(AssetType type, const std::string& category, long index)
{
    enum Column { Name = 3, Icon, ItemCount };

    const Trace trace("GetGroupData");
    const Lock lock(_mutex);
    Statement row = _db.Query(kGroupAt, type, category, index);
    if (index < 0 || !row.Step())
        return std::nullopt;
    return stGroupData{row.Text(Name), ReadBytes(row, Icon), row.Integer(ItemCount)};
}

long AssetLibrary::GetAssetForGroupCount(AssetType type, const std::string& category, const std::string& group)
{
    const Trace trace("GetAssetForGroupCount");
    const Lock lock(_mutex);
    return ReadNumber(_db.Query(kGroupAssetCount, type, category, group));
}

std::shared_ptr<IAsset> AssetLibrary::GetAssetForGroup(AssetType type, const std::string& category,
                                                       const std::string& group, long index)
{
    const Trace trace("GetAssetForGroup");
    const Lock lock(_mutex);
    return index >= 0 ? ReadAsset(_db.Query(kGroupAssetWindow, type, category, group, index, 1)) : nullptr;
}

std::shared_ptr<IAsset> AssetLibrary::GetFirstAssetForGroupCached(AssetType type, const std::string& category,
                                                                  const std::string& group, long offset, long count,
                                                                  bool noKeyValues)
{
    const Trace trace("GetAssetForGroupCached");
    const Lock lock(_mutex);
    return StartWalk(Walk::GroupWindow, noKeyValues, kGroupAssetWindow, type, category, group, offset, count);
}

std::shared_ptr<IAsset> AssetLibrary::GetNextAssetForGroupCached(bool noKeyValues)
{
    const Trace trace("GetNextAssetForGroupCached");
    const Lock lock(_mutex);
    return ContinueWalk(Walk::GroupWindow, noKeyValues);
}

bool AssetLibrary::AddCategory(AssetType type, const std::string& name)
{
    const Lock lock(_mutex);
    if (_db.Query("SELECT * FROM Categories WHERE assetType = ? AND categoryname = ?", type, name).Step())
        return false;
    return _db.Execute("INSERT INTO Categories VALUES (NULL, ?, ?);", type, name);
}

bool AssetLibrary::AddGroup(AssetType type, const std::string& category, const std::string& group,
                            const std::vector<uint8_t>& icon)
{
    const Lock lock(_mutex);
    return InsertGroup(type, category, group, icon);
}

bool AssetLibrary::InsertGroup(AssetType type, const std::string& category, const std::string& group,
                               const std::vector<uint8_t>& icon)
{
    if (_db.Query("SELECT * FROM Groups WHERE assetType = ? AND categoryname = ? AND groupname = ?;", type, category,
                  group)
            .Step()) {
        PI_LOG(AREA_ASSETLIBRARY, LOG_DETAIL, " - Skipping group since it already exists type=%d cat=%s group=%s", type,
               category.c_str(), group.c_str());
        return false;
    }
    if (!_db.Execute("INSERT INTO Groups VALUES (NULL, ?, ?, ?, ?, 0);", type, category, group, icon)) {
        PI_LOG(AREA_ASSETLIBRARY, LOG_ERROR, "Error adding group type=%d cat=%s group=%s, error=%s", type,
               category.c_str(), group.c_str(), _db.ErrorMessage().c_str());
        return false;
    }
    PI_LOG(AREA_ASSETLIBRARY, LOG_DETAIL, "AddGroup type=%d cat=%s group=%s iconSize=%d", type, category.c_str(),
           group.c_str(), static_cast<int>(icon.size()));
    return true;
}

void AssetLibrary::AddKeyValueForAssetURL(const std::string& url, AssetType type, const std::string& category,
                                          const std::string& group)
{
    const Lock lock(_mutex);
    const std::optional<int> id = FindAssetID(url);
    if (!id)
        return;
    // A group holds assets of its own type only, and a playlist may name a movie with pictures.
    Statement asset = _db.Query("SELECT assetType FROM Assets WHERE assetid = ?;", *id);
    if (!asset.Step() || asset.Integer(0) != type)
        return;

    // A playlist may name a song twice, but the song is one member.
    bool isMember = false;
    for (Statement pair = _db.Query(kKeyValueByKey, *id, category); pair.Step();)
        isMember |= pair.Text(2) == group;
    if (isMember || !InsertKeyValue(*id, category, group))
        return;

    if (IsFilling())
        ++_groupCountDeltas[{type, category, group}];
    else
        UpdateGroupCount({type, category, group}, 1);
}

/// A group that is left without members goes. A pair that names no group, such as a song's genre, changes nothing.
bool AssetLibrary::UpdateGroupCount(const GroupKey& key, long delta)
{
    Statement row =
        _db.Query("SELECT groupid, itemCount FROM Groups WHERE assetType=? AND categoryname=? AND groupname=?",
                  key.type, key.category, key.group);
    if (delta == 0 || !row.Step())
        return true;

    const long id = row.Integer(0);
    const long oldCount = row.Integer(1);
    const long newCount = oldCount + delta;
    PI_LOG(AREA_ASSETLIBRARY, LOG_DETAIL, "UpdateGroupCount %d-%s-%s, oldCount=%ld newCount=%ld", key.type,
           key.category.c_str(), key.group.c_str(), oldCount, newCount);
    return newCount != 0 ? _db.Execute("UPDATE Groups SET itemCount=? WHERE groupid=?", newCount, id)
                         : _db.Execute("DELETE FROM Groups WHERE groupid=?", id);
}

void AssetLibrary::ApplyGroupCountDeltas()
{
    g_Library_ProgressCount = 0;
    g_Library_ProgressTotal = static_cast<int>(_groupCountDeltas.size());
    for (const auto& [key, delta] : _groupCountDeltas) {
        UpdateGroupCount(key, delta);
        ++g_Library_ProgressCount;
    }
    _groupCountDeltas.clear();
}

void AssetLibrary::BuildCategoriesAndGroups()
{
    enum Column { Type = 1, Category, Group };

    _categories.clear();
    for (Statement row = _db.Query("SELECT * FROM Categories;"); row.Step();)
        _categories[static_cast<AssetType>(row.Integer(Type))].push_back(row.Text(Category));

    _groups.clear();
    for (Statement row = _db.Query("SELECT * FROM Groups ORDER BY assetType, categoryname, groupname;"); row.Step();)
        _groups[static_cast<AssetType>(row.Integer(Type))][row.Text(Category)].push_back(row.Text(Group));
}

} // namespace LibraryModel
