#include "model/library/AssetRows.h"

#include "base/Paths.h"
#include "model/library/Asset.h"

namespace LibraryModel {

using Base::Sqlite::Statement;

namespace {

void ReadInputs(IAsset& asset, Statement row)
{
    enum Column { InputIndex = 1, StartPercent, DurationPercent, SourceRefID, FilePath, IsPlaceholder };
    constexpr long kMostInputs = 1000; // A damaged index must not decide how much is allocated.

    while (row.Step()) {
        const long index = row.Integer(InputIndex);
        if (index >= 0 && index < kMostInputs)
            asset.SetInput(index, row.Real(StartPercent), row.Real(DurationPercent), row.Integer(IsPlaceholder) != 0,
                           row.Text(SourceRefID), PI_Paths_TokenToFull(row.Text(FilePath)));
    }
}

void ReadKeyValues(IAsset& asset, Statement row)
{
    enum Column { Key = 1, Value };

    while (row.Step())
        asset.SetKeyValue(row.Text(Key), row.Text(Value));
}

} // namespace

std::shared_ptr<IAsset> MakeAssetFromRow(Base::Sqlite::Database& db, const Statement& row, bool noKeyValues,
                                         const DetailQueries& details)
{
    enum Column { ID, URL, Type, Source, Title, Duration, Width, Height, Aspect, Protected, Orientation, Icon };

    auto asset = std::make_shared<Asset>();
    asset->SetID(static_cast<int>(row.Integer(ID)));
    asset->SetURL(PI_Paths_TokenToFull(row.Text(URL)));
    asset->SetAssetType(static_cast<AssetType>(row.Integer(Type)));
    asset->SetAssetSource(static_cast<AssetSource>(row.Integer(Source)));
    asset->SetTitle(row.Text(Title));
    asset->SetDuration(row.Real(Duration));
    asset->SetPixelWidth(row.Integer(Width));
    asset->SetPixelHeight(row.Integer(Height));
    asset->SetFrameAspect(row.Real(Aspect));
    asset->SetIsAssetDRMProtected(row.Integer(Protected) != 0);
    asset->SetOrientation(row.Integer(Orientation));
    asset->SetIconData(ReadBytes(row, Icon));
    ReadInputs(*asset, db.Query(details.inputs, asset->GetID()));
    if (!noKeyValues)
        ReadKeyValues(*asset, db.Query(details.keyValues, asset->GetID()));
    return asset;
}

long ReadNumber(Statement query)
{
    return query.Step() ? query.Integer(0) : 0;
}

std::vector<uint8_t> ReadBytes(const Statement& row, int column)
{
    const std::span<const uint8_t> blob = row.Blob(column);
    return {blob.begin(), blob.end()};
}

} // namespace LibraryModel
