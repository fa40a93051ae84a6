#pragma once

#include "base/Sqlite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

// Project files of the builds that let SQLite hand the id of a deleted clip out again.

namespace TimelineModel {

/// The tables as the builds before wrote them, word for word: the Clips table has no AUTOINCREMENT.
constexpr const char* kOlderTables =
    "CREATE TABLE Timeline (version INTEGER, projectDate TEXT, icon BLOB, durationValue INTEGER, "
    "durationScale INTEGER, timecode INTEGER, renderID INTEGER);"
    "CREATE TABLE Tracks (trackid INTEGER PRIMARY KEY, trackType INTEGER, trackIndex INTEGER KEY);"
    "CREATE TABLE Clips (clipid INTEGER PRIMARY KEY, trackid INTEGER, assetUrl TEXT, startTime INTEGER, "
    "duration INTEGER, renderRequired INTEGER, renderedURL TEXT, imgxml BLOB);"
    "CREATE TABLE Media (mediaid INTEGER PRIMARY KEY, clipid INTEGER, mediaIndex INTEGER, assetUrl TEXT, "
    "renderedUrl TEXT, streams INTEGER, videoTrackID INTEGER, audioTrackID INTEGER, startTime INTEGER, "
    "duration INTEGER, fitMode INTEGER, volume REAL, placeHolder INTEGER, a REAL, b REAL, c REAL, d REAL, tx REAL, "
    "ty REAL, maxDuration INTEGER, sourceRefID TEXT, fadeInDuration INTEGER, fadeOutDuration INTEGER);";

/// Rewrites the project file at `path`, which no one has open, as a build of `tables` wrote it: the same rows, in the
/// order of the columns there.
inline void WriteFileOf(const std::string& path, const std::string& tables)
{
    using Base::Sqlite::Database;
    const std::string older = path + ".older";
    {
        Database database;
        ASSERT_TRUE(database.Open(older) && database.ExecuteScript(tables)
                    && database.Execute("ATTACH DATABASE ? AS newer;", path))
            << database.ErrorMessage();
        for (const char* table : {"Timeline", "Tracks", "Clips", "Media"}) {
            std::string columns;
            auto names = database.Query("SELECT name FROM pragma_table_info(?, 'newer');", table);
            while (names.Step())
                columns += (columns.empty() ? "" : ", ") + names.Text(0);
            ASSERT_TRUE(database.ExecuteScript("INSERT INTO " + std::string(table) + " (" + columns + ") SELECT "
                                               + columns + " FROM newer." + table + ";"))
                << database.ErrorMessage();
        }
    }
    ASSERT_EQ(std::rename(older.c_str(), path.c_str()), 0);
}

/// Another connection to the file, within a transaction that has run `statement`.
inline std::shared_ptr<Base::Sqlite::Database> HoldOpen(const std::string& path, const std::string& statement)
{
    auto database = std::make_shared<Base::Sqlite::Database>();
    EXPECT_TRUE(database->Open(path) && database->Execute("BEGIN") && database->Execute(statement));
    return database;
}

/// While it lives, no opening of the file can write it, and so none can copy an older file's Clips table.
inline std::shared_ptr<Base::Sqlite::Database> HoldWrites(const std::string& path)
{
    return HoldOpen(path, "UPDATE Timeline SET timecode = timecode;");
}

} // namespace TimelineModel
