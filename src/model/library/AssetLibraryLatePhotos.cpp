#include "base/Log.h"
#include "base/Paths.h"
#include "model/library/AssetLibrary.h"
#include "model/library/Enumeration.h"

namespace LibraryModel {

void AssetLibrary::ExpectLatePhotos(const std::vector<std::string>& urls)
{
    const Lock lock(_mutex);
    // A photo that an earlier update still reads stays with it.
    for (const std::string& url : urls)
        _latePhotos.emplace(PI_Paths_FullToToken(url), _run);
}

bool AssetLibrary::AddLatePhoto(const Enumeration& run, const std::string& url, const std::shared_ptr<IAsset>& asset,
                                const std::vector<std::pair<std::string, std::string>>& groups)
{
    const Lock lock(_mutex);
    const auto photo = _latePhotos.find(PI_Paths_FullToToken(url));
    if (photo == _latePhotos.end() || photo->second.get() != &run)
        return false;
    _latePhotos.erase(photo);

    if (asset && !FindAssetID(url)) {
        bool isNewGroup = false;
        for (const auto& [category, group] : groups)
            isNewGroup |= InsertGroup(asset->GetAssetType(), category, group, asset->GetIconData());
        if (!Edit("AddAsset", nullptr, asset.get()))
            PI_LOG(AREA_PI, LOG_WARN, " - FAILED TO ADD: %s (%s)", url.c_str(), asset->GetTitle().c_str());
        else if (isNewGroup)
            BuildCategoriesAndGroups();
    }
    if (!IsJoining())
        FinishJoining();
    return true;
}

void AssetLibrary::FinishJoining()
{
    if (const auto counts = std::exchange(_deviceCountsOnceJoined, std::nullopt))
        StoreDeviceCounts(counts->first, counts->second);
    if (std::exchange(_discardsPreviousOnceJoined, false)) {
        _walks.clear();
        _previous.Discard();
    }
}

/// What has not joined yet waits for the next update. The device numbers stored meanwhile say that one is needed, and
/// what the last full update cleared away stays findable until one completes.
void AssetLibrary::GiveUpLatePhotos()
{
    for (const auto& [url, run] : _latePhotos)
        run->RequestStop();
    _latePhotos.clear();
    _deviceCountsOnceJoined.reset();
    _discardsPreviousOnceJoined = false;
}

} // namespace LibraryModel
