#include "model/storage/ProjectSchema.h"

#include "base/Log.h"
#include "base/Sqlite.h"
#include "base/Text.h"

#include <algorithm>
#include <array>

namespace TimelineModel {

using Base::Sqlite::Database;

namespace {

// A clip id names one clip for as long as the file lives, so that the places of hidden clips, which are kept by the ids
// of the clips they follow, never pass to a clip added later: without AUTOINCREMENT SQLite hands out the id of the
// newest row again once that is deleted. The columns and the version are those of every other file, so builds that
// know nothing of this read and write the file as ever.
struct ClipsColumn {
    const char* name;
    const char* type;
};

constexpr ClipsColumn kClipsColumns[] = {
    {"clipid", "INTEGER PRIMARY KEY AUTOINCREMENT"},
    {"trackid", "INTEGER"},
    {"assetUrl", "TEXT"},
    {"startTime", "INTEGER"},
    {"duration", "INTEGER"},
    {"renderRequired", "INTEGER"},
    {"renderedURL", "TEXT"},
    {"imgxml", "BLOB"},
};

// The order of the columns is part of the format.
constexpr const char* kTablesBeforeClips =
    "CREATE TABLE Timeline (version INTEGER, projectDate TEXT, icon BLOB, durationValue INTEGER, "
    "durationScale INTEGER, timecode INTEGER, renderID INTEGER);"
    "CREATE TABLE Tracks (trackid INTEGER PRIMARY KEY, trackType INTEGER, trackIndex INTEGER KEY);";
constexpr const char* kTablesAfterClips =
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

/// `extra` are more column definitions, each after a comma.
std::string ClipsTable(const std::string& extra = {})
{
    std::string columns;
    for (const auto& [name, type] : kClipsColumns)
        columns += std::string(columns.empty() ? "" : ", ") + name + " " + type;
    return "CREATE TABLE Clips (" + columns + extra + ");";
}

bool CreateTables(Database& database)
{
    return database.ExecuteScript(kTablesBeforeClips) && database.ExecuteScript(ClipsTable())
           && database.ExecuteScript(kTablesAfterClips)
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

/// SQLite's own quoting of an identifier, which may hold anything.
std::string QuotedName(std::string_view name)
{
    std::string quoted = "\"";
    for (const char character : name)
        quoted += character == '"' ? std::string(2, '"') : std::string(1, character);
    return quoted + '"';
}

bool IsClipsColumn(std::string_view name)
{
    return std::ranges::any_of(kClipsColumns,
                               [&](const ClipsColumn& column) { return Base::EqualsIgnoringCase(column.name, name); });
}

/// The table is made anew with its rows, as SQLite cannot change the key of a table. Each value goes to the column of
/// its name, wherever the old table had it; a column that no build of ours makes is kept, after ours.
bool CopyClipsTable(Database& database, int64_t highestID)
{
    std::string names;
    std::string extra;
    {
        // Done with before the table changes, which a statement still running would keep from being dropped.
        auto columns = database.Query("SELECT name FROM pragma_table_info('Clips');");
        while (columns.Step()) {
            const std::string name = QuotedName(columns.Text(0));
            names += (names.empty() ? "" : ", ") + name;
            if (!IsClipsColumn(columns.Text(0)))
                extra += ", " + name;
        }
        if (columns.Failed())
            return false;
    }
    return !names.empty() && database.ExecuteScript("ALTER TABLE Clips RENAME TO FormerClips;")
           && database.ExecuteScript(ClipsTable(extra))
           && database.ExecuteScript("INSERT INTO Clips (" + names + ") SELECT " + names + " FROM FormerClips;")
           && database.ExecuteScript("DROP TABLE FormerClips; DELETE FROM sqlite_sequence WHERE name = 'Clips';")
           && database.Execute("INSERT INTO sqlite_sequence SELECT 'Clips', max(?, ifnull(max(clipid), 0)) FROM Clips;",
                               highestID);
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

bool IsCurrent(Database& database)
{
    const std::optional<int64_t> version = QueryNumber(database, "SELECT version FROM Timeline;");
    return version && *version >= kSchemaVersion;
}

bool ReusesClipIDs(Database& database)
{
    const std::optional<int64_t> version = QueryNumber(database, "SELECT version FROM Timeline;");
    auto table = database.Query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'Clips';");
    return version && *version <= kSchemaVersion && table.Step()
           && table.Text(0).find("AUTOINCREMENT") == std::string::npos;
}

bool MakeClipIDsLasting(Database& database, int64_t highestID)
{
    if (database.InTransaction())
        return CopyClipsTable(database, highestID);
    return Atomically(database, [&] { return CopyClipsTable(database, highestID); });
}

bool IsIntact(Database& database)
{
    auto check = database.Query("PRAGMA quick_check(1);");
    return check.Step() && check.Text(0) == "ok";
}

} // namespace TimelineModel
