#include "model/library/AssetLibrary.h"

#include "base/Log.h"
#include "base/Paths.h"

#include <algorithm>

namespace LibraryModel {

namespace {

constexpr const char* kFileName = "asset_library9.db";

constexpr const char* kSchema[] = {
    "CREATE TABLE DeviceCount(pvcount INTEGER, acount INTEGER);",
    "INSERT INTO DeviceCount VALUES (0, 0);",
    "CREATE TABLE Categories(categoryid INTEGER PRIMARY KEY, assetType INTEGER, categoryname TEXT);",
    "CREATE TABLE Groups(groupid INTEGER PRIMARY KEY, assetType INTEGER, categoryname TEXT, groupname TEXT, "
    "icon BLOB, itemCount INTEGER);",
    "CREATE INDEX gcIndex ON Groups (assetType, categoryname, groupname);",
    "CREATE TABLE Assets(assetid INTEGER PRIMARY KEY, url TEXT UNIQUE, assetType INTEGER, assetSource INTEGER, "
    "title TEXT, duration REAL, pixelWidth INTEGER, pixelHeight INTEGER, frameAspect REAL, protected INTEGER, "
    "orientation INTEGER, icon BLOB);",
    "CREATE INDEX atIndex ON Assets (assetType);",
    "CREATE TABLE AssetInputs(assetid INTEGER, inputIndex INTEGER, startPercent REAL, durationPercent REAL, "
    "sourceRefID TEXT, filePath TEXT, isPlaceholder INTEGER);",
    "CREATE TABLE AssetKeyValues(assetid INTEGER, key TEXT, value TEXT);",
    "CREATE INDEX akvIndex ON AssetKeyValues (assetid, key, value);",
};

/// A file that is merely locked or out of reach is not damaged. The full check also compares each index with its
/// table: an index that names a row twice or leaves one out has the browser list too many or too few items, though
/// every page is well formed. It costs about half again as much as the quick one, which reads every page as well:
/// 0.33 s against 0.23 s for a catalogue of 50,000 items.
bool IsDamaged(Base::Sqlite::Database& db)
{
    if (auto check = db.Query("PRAGMA integrity_check(1);"); !check.Step())
        return db.FoundDamage();
    else if (check.Text(0) != "ok")
        return true;

    const bool isNew = !db.Query("SELECT * FROM sqlite_master;").Step();
    return !isNew
           && !db.ExecuteScript("SELECT acount, categoryid, itemCount, orientation, isPlaceholder, value FROM "
                                "DeviceCount, Categories, Groups, Assets, AssetInputs, AssetKeyValues LIMIT 0;");
}

} // namespace

std::shared_ptr<IAssetLibrary> GetAssetLibrary()
{
    static const auto library = std::make_shared<AssetLibrary>();
    return library;
}

AssetLibrary::~AssetLibrary()
{
    CloseLibrary();
}

bool AssetLibrary::OpenLibrary(bool rebuild)
{
    const Lock lock(_mutex);
    if (_db.IsOpen())
        return false;

    const std::string path = PI_Paths_BuildLibPath(kFileName);
    // The catalogue holds nothing that cannot be found again, so a damaged one is simply started over.
    if (!rebuild && _db.Open(path) && IsDamaged(_db)) {
        PI_LOG(AREA_ASSETLIBRARY, LOG_WARN, "The catalogue is damaged and will be made anew\n");
        rebuild = true;
    }
    _db.Close();
    if (rebuild)
        PI_Paths_RemoveFile(path);
    if (!_db.Open(path))
        return false;

    const bool hasSchema = FindOrCreateSchema();
    BuildCategoriesAndGroups();
    return hasSchema;
}

void AssetLibrary::CloseLibrary()
{
    StopUpdateFromDevice();

    const Lock lock(_mutex);
    _wasFullUpdateStopped = false;
    GiveUpLatePhotos();
    _walks.clear();
    _db.Close();
    _urlToAssetID.clear();
    _categories.clear();
    _groups.clear();
}

bool AssetLibrary::FindOrCreateSchema()
{
    if (_db.Query("SELECT name FROM sqlite_master WHERE name='Assets';").Step())
        return true;

    const auto execute = [this](const char* sql) { return _db.Execute(sql); };
    if (execute("BEGIN") && std::ranges::all_of(kSchema, execute) && execute("COMMIT"))
        return true;
    LogError("OpenLibrary");
    _db.Execute("ROLLBACK");
    return false;
}

void AssetLibrary::LogError(const char* operation) const
{
    PI_LOG(AREA_ASSETLIBRARY, LOG_ERROR, "AssetLibrary::%s, error = %s\n", operation, _db.ErrorMessage().c_str());
}

} // namespace LibraryModel
