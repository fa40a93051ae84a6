#pragma once

#include <cstdint>

namespace Base::Sqlite {
class Database;
}

namespace TimelineModel {

inline constexpr int kSchemaVersion = 10;

/// Gives an empty file the tables of a project, and upgrades those of an older version, wholly or not at all.
/// False, with the file untouched, when it is damaged, holds something else or cannot be written.
bool PrepareSchema(Base::Sqlite::Database& database);

/// Whether the file holds a project that needs no upgrade.
bool IsCurrent(Base::Sqlite::Database& database);

/// Whether SQLite may give a new clip the id of a deleted one, in a file of this version or an older one.
bool ReusesClipIDs(Base::Sqlite::Database& database);

/// Makes the file give each new clip an id that no clip of it had, nor any up to `highestID`. Within a transaction a
/// failure leaves that to its owner to roll back; outside one, nothing of the change is kept.
bool MakeClipIDsLasting(Base::Sqlite::Database& database, int64_t highestID);

/// Reads every page of the file.
bool IsIntact(Base::Sqlite::Database& database);

} // namespace TimelineModel
