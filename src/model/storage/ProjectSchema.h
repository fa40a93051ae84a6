#pragma once

namespace Base::Sqlite {
class Database;
}

namespace TimelineModel {

inline constexpr int kSchemaVersion = 10;

/// Gives an empty file the tables of a project, and upgrades those of an older version, wholly or not at all.
/// False, with the file untouched, when it is damaged, holds something else or cannot be written.
bool PrepareSchema(Base::Sqlite::Database& database);

/// Reads every page of the file.
bool IsIntact(Base::Sqlite::Database& database);

} // namespace TimelineModel
