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
