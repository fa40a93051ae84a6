#include "model/library/PhotoReading.h"

#include "base/Log.h"
#include "base/Text.h"
#include "model/library/Asset.h"
#include "platform/library/FileTypes.h"
#include "platform/library/PhotoItem.h"

namespace LibraryModel {

using namespace Platform;

namespace {

/// Mirrored orientations count as the plain ones.
long DegreesOfOrientation(int exifOrientation)
{
    constexpr long kDegrees[] = {0, 0, 180, 180, 90, 270, 270, 90};
    return kDegrees[exifOrientation - 1];
}

} // namespace

AssetType TypeOfFile(const std::string& path)
{
    return KindOfFile(path) == FileKind::Video ? atVideo : atPhoto;
}

Reading ReadPhotoOrVideo(const std::string& path)
{
    const PhotoItem item(path);
    if (item.HoldsOnlySound())
        return {nullptr, true};
    std::vector<uint8_t> icon = item.Icon();
    if (icon.empty()) {
        PI_LOG(AREA_PI, LOG_ERROR, "No representation for Asset in Enumeration: %s", path.c_str());
        return {};
    }

    const PhotoItem::Facts facts = item.ReadFacts();
    auto asset = std::make_shared<Asset>();
    asset->SetURL(item.URL());
    asset->SetAssetSource(asDeviceLibrary);
    asset->SetAssetType(TypeOfFile(path));
    asset->SetOrientation(DegreesOfOrientation(facts.orientation));
    asset->SetIconData(std::move(icon));
    if (facts.duration)
        asset->SetDuration(*facts.duration);
    if (facts.place)
        asset->SetKeyValue(aaVPLocation, Base::Format("<%+.8f,%+.8f>", facts.place->latitude, facts.place->longitude));
    return {asset};
}

} // namespace LibraryModel
