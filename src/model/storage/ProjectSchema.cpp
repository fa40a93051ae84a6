#include "model/storage/ProjectSchema.h"

#include "base/Log.h"
#include "base/Sqlite.h"

#include <algorithm>
#include <array>

namespace TimelineModel {

using Base::Sqlite::Database;

namespace {

// The order of the columns is part of the format.
constexpr const char* kTables =
    "CREATE TABLE Timeline (version INTEGER, projectDate TEXT, icon BLOB, durationValue INTEGER, "
    "durationScale INTEGER, timecode INTEGER, renderID INTEGER);"
    "CREATE TABLE Tracks (trackid INTEGER PRIMARY KEY, trackType INTEGER, trackIndex INTEGER KEY);"
    "CREATE TABLE Clips (clipid INTEGER PRIMARY KEY, trackid INTEGER, assetUrl TEXT, startTime INTEGER, "
    "duration INTEGER, renderRequired INTEGER, renderedURL TEXT, imgxml BLOB);"
    "CREATE TABLE Media (mediaid INTEGER PRIMARY KEY, clipid INTEGER, mediaIndex INTEGER, assetUrl TEXT, "
    "renderedUrl TEXT, streams INTEGER, videoTrackID INTEGER, audioTrackID INTEGER, startTime INTEGER, "
    "duration INTEGER, fitMode INTEGER, volume REAL, placeHolder INTEGER, a REAL, b REAL, c REAL, d REAL, tx REAL, "
    "ty REAL, maxDuration INTEGER, sourceRefID TEXT, fadeInDuration INTEGER, fadeOutDuration INTEGER);";

struct UpgradeStep {
    int fromVersion;
    const char* statement;
};

constexpr auto kUpgradeSteps = std::to_array<UpgradeStep>({
    {1, "ALTER TABLE Clips ADD COLUMN renderRequired INTEGER;"},
    {1, "ALTER TABLE Clips ADD COLUMN renderedURL TEXT;"},
    {2, "CREATE TABLE Media (mediaid INTEGER PRIMARY KEY, clipid INTEGER, mediaIndex INTEGER, assetUrl TEXT, "
        "renderedUrl TEXT, streams INTEGER, videoTrackID INTEGER, audioTrackID INTEGER, startTime INTEGER, "
        "duration INTEGER, fitMode INTEGER, volume REAL, placeHolder INTEGER, a REAL, b REAL, c REAL, d REAL, tx REAL, "
        "ty REAL);"},
    {3, "ALTER TABLE Media ADD COLUMN maxDuration INTEGER;"},
    {4, "ALTER TABLE Media ADD COLUMN sourceRefID TEXT;"},
    {5, "ALTER TABLE Timeline ADD COLUMN projectDate TEXT;"},
    {5, "ALTER TABLE Timeline ADD COLUMN icon BLOB;"},
    {6, "ALTER TABLE Timeline ADD COLUMN durationValue INTEGER;"},
    {6, "ALTER TABLE Timeline ADD COLUMN durationScale INTEGER;"},
    {6, "ALTER TABLE Timeline ADD COLUMN timecode INTEGER;"},
    {7, "ALTER TABLE Clips ADD COLUMN imgxml BLOB;"},
    {8, "ALTER TABLE Timeline ADD COLUMN renderID INTEGER;"},
    {9, "ALTER TABLE Media ADD COLUMN fadeInDuration INTEGER;"},
    {9, "ALTER TABLE Media ADD COLUMN fadeOutDuration INTEGER;"},
});

std::optional<int64_t> QueryNumber(Database& database, std::string_view sql)
{
    auto query = database.Query(sql);
    return query.Step() ? std::optional(query.Integer(0)) : std::nullopt;
}

bool CreateTables(Database& database)
{
    return database.ExecuteScript(kTables)
           && database.Execute("INSERT INTO Timeline VALUES (?, '', NULL, 0, 0, 3, 1);", kSchemaVersion);
}

bool UpgradeTables(Database& database, int64_t version)
{
    const auto apply = [&](const UpgradeStep& step) {
        return version < 1 || step.fromVersion < version || database.ExecuteScript(step.statement);
    };
    // Asking for each table's last column tells a project from another file that happens to have a "Timeline".
    return std::ranges::all_of(kUpgradeSteps, apply)
           && database.ExecuteScript("SELECT renderID, trackIndex, imgxml, fadeOutDuration "
                                     "FROM Timeline, Tracks, Clips, Media LIMIT 0;")
           && database.Execute("UPDATE Timeline SET version=?;", kSchemaVersion);
}

bool Atomically(Database& database, const auto& change)
{
    if (database.Execute("BEGIN") && change() && database.Execute("COMMIT"))
        return true;

    PI_LOG(AREA_TIMELINE, LOG_ERROR, "%s\n", database.ErrorMessage().c_str());
    database.Execute("ROLLBACK");
    return false;
}

} // namespace

bool PrepareSchema(Database& database)
{
    if (QueryNumber(database, "SELECT count(*) FROM sqlite_master;") == 0)
        return Atomically(database, [&] { return CreateTables(database); });

    const std::optional<int64_t> version = QueryNumber(database, "SELECT version FROM Timeline;");
    if (!version)
        return false;
    return *version >= kSchemaVersion
           || (IsIntact(database) && Atomically(database, [&] { return UpgradeTables(database, *version); }));
}

bool IsIntact(Database& database)
{
    auto check = database.Query("PRAGMA quick_check(1);");
    return check.Step() && check.Text(0) == "ok";
}

} // namespace TimelineModel
