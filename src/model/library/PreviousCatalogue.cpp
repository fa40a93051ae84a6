#include "model/library/PreviousCatalogue.h"

#include "model/library/AssetRows.h"

#include <algorithm>

namespace LibraryModel {

namespace {

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS PreviousAssets AS SELECT * FROM Assets WHERE 0;",
    "CREATE TABLE IF NOT EXISTS PreviousInputs AS SELECT * FROM AssetInputs WHERE 0;",
    "CREATE TABLE IF NOT EXISTS PreviousKeyValues AS SELECT * FROM AssetKeyValues WHERE 0;",
    "CREATE UNIQUE INDEX IF NOT EXISTS previousURLIndex ON PreviousAssets (url);",
    "CREATE INDEX IF NOT EXISTS previousKeyValueIndex ON PreviousKeyValues (assetid);",
};

/// Every update numbers its assets from 1, so the ids are moved past those kept already.
constexpr const char* kCopies[] = {
    "INSERT OR REPLACE INTO PreviousAssets SELECT assetid + ?, url, assetType, assetSource, title, duration, "
    "pixelWidth, pixelHeight, frameAspect, protected, orientation, icon FROM Assets;",
    "INSERT INTO PreviousInputs SELECT assetid + ?, inputIndex, startPercent, durationPercent, sourceRefID, filePath, "
    "isPlaceholder FROM AssetInputs;",
    "INSERT INTO PreviousKeyValues SELECT assetid + ?, key, value FROM AssetKeyValues;",
};

constexpr DetailQueries kDetails{"SELECT * FROM PreviousInputs WHERE assetid = ?;",
                                 "SELECT * FROM PreviousKeyValues WHERE assetid = ?;"};

constexpr const char* kDrops[] = {
    "DROP TABLE IF EXISTS PreviousAssets;",
    "DROP TABLE IF EXISTS PreviousInputs;",
    "DROP TABLE IF EXISTS PreviousKeyValues;",
};

} // namespace

PreviousCatalogue::PreviousCatalogue(Base::Sqlite::Database& db)
    : _db(db)
{
}

bool PreviousCatalogue::KeepCurrentAssets()
{
    if (!std::ranges::all_of(kSchema, [&](const char* sql) { return _db.Execute(sql); }))
        return false;

    const long lastID = ReadNumber(_db.Query("SELECT MAX(assetid) FROM PreviousAssets;"));
    return std::ranges::all_of(kCopies, [&](const char* sql) { return _db.Execute(sql, lastID); });
}

bool PreviousCatalogue::Discard()
{
    return std::ranges::all_of(kDrops, [&](const char* sql) { return _db.Execute(sql); });
}

std::shared_ptr<IAsset> PreviousCatalogue::FindByURL(const std::string& storedURL)
{
    return Find("SELECT * FROM PreviousAssets WHERE url = ?;", storedURL);
}

std::shared_ptr<IAsset> PreviousCatalogue::FindByTitle(const std::string& title)
{
    return Find("SELECT * FROM PreviousAssets WHERE title = ?;", title);
}

std::shared_ptr<IAsset> PreviousCatalogue::Find(const char* sql, const std::string& value)
{
    // Most of the time the tables are not there, and the query finds no rows.
    auto row = _db.Query(sql, value);
    if (!row.Step())
        return nullptr;

    auto asset = MakeAssetFromRow(_db, row, false, kDetails);
    asset->SetID(-1);
    return asset;
}

} // namespace LibraryModel
