#pragma once

#include "model/library/IAsset.h"

#include <memory>

namespace Base::Sqlite {
class Database;
}

namespace LibraryModel {

/// The assets that a full update cleared away, kept in tables of their own until its slow photos have joined. A project
/// drops the clips whose assets it cannot find, so they must stay findable through an update and a restart.
/// The caller holds the library's lock.
class PreviousCatalogue {
public:
    explicit PreviousCatalogue(Base::Sqlite::Database& db);

    /// Copies the current assets in, on top of what an update whose slow photos never all joined left.
    bool KeepCurrentAssets();
    bool Discard();

    /// The records have no id, as they are not in the catalogue.
    std::shared_ptr<IAsset> FindByURL(const std::string& storedURL);
    std::shared_ptr<IAsset> FindByTitle(const std::string& title);

private:
    std::shared_ptr<IAsset> Find(const char* sql, const std::string& value);

    Base::Sqlite::Database& _db;
};

} // namespace LibraryModel
