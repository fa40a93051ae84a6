#include "model/library/SlowPhotos.h"

#include "model/library/AssetLibrary.h"
#include "model/library/Enumeration.h"

namespace LibraryModel {

void SlowPhotos::Keep(std::unique_ptr<Readings> readings, const std::vector<Photo>& photos)
{
    Batch& batch = _batches.emplace_back(std::move(readings));
    for (const Photo& photo : photos) {
        batch.urls.emplace(photo.index, photo.url);
        _memberships[photo.url].push_back(photo.membership);
    }
}

bool SlowPhotos::AddMembership(const std::string& url, Membership membership)
{
    const auto photo = _memberships.find(url);
    if (photo == _memberships.end())
        return false;
    photo->second.push_back(std::move(membership));
    return true;
}

std::vector<std::string> SlowPhotos::URLs() const
{
    std::vector<std::string> urls;
    for (const auto& [url, memberships] : _memberships)
        urls.push_back(url);
    return urls;
}

void SlowPhotos::Join(Enumeration& run)
{
    for (Batch& batch : _batches) {
        for (size_t count = 0; count < batch.urls.size() && !run.IsStopRequested(); ++count) {
            const auto [index, reading] = batch.readings->Next();
            const std::string& url = batch.urls.at(index);
            std::vector<Group> groups;
            for (const Membership& membership : _memberships.at(url)) {
                groups.emplace_back(membership.shownUnder, membership.group);
                if (reading.asset) {
                    reading.asset->SetKeyValue(membership.key, membership.group);
                    reading.asset->SetKeyValue(membership.shownUnder, membership.group);
                }
            }
            run.WriteLater([&run, url, asset = reading.asset, groups](AssetLibrary& library) {
                library.AddLatePhoto(run, url, asset, groups);
            });
        }
    }
    _batches.clear();
}

} // namespace LibraryModel
