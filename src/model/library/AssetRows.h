#pragma once

#include "base/Sqlite.h"
#include "model/library/IAsset.h"

#include <memory>

namespace LibraryModel {

/// The queries that select an asset's inputs and its pairs by its id.
struct DetailQueries {
    const char* inputs;
    const char* keyValues;
};

inline constexpr DetailQueries kAssetDetails{"SELECT * FROM AssetInputs WHERE assetid = ?;",
                                             "SELECT * FROM AssetKeyValues WHERE assetid = ?;"};

/// Makes the record of the asset row that `row` stands on.
std::shared_ptr<IAsset> MakeAssetFromRow(Base::Sqlite::Database& db, const Base::Sqlite::Statement& row,
                                         bool noKeyValues, const DetailQueries& details = kAssetDetails);

/// The first column of the first row; 0 when there is none.
long ReadNumber(Base::Sqlite::Statement query);

std::vector<uint8_t> ReadBytes(const Base::Sqlite::Statement& row, int column);

} // namespace LibraryModel
