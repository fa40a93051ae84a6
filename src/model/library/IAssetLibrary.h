#pragma once

#include "model/library/IAsset.h"

#include <memory>
#include <optional>

namespace LibraryModel {

/// What the browser shows of a group.
struct stGroupData {
    std::string name;
    std::vector<uint8_t> icon; ///< A JPEG file's bytes, or empty.
    long itemCount = 0;
};

/// The catalogue of everything that can go into a project: the user's photos, videos and songs, and the shipped
/// content. Safe on any thread, but each First/Next pair is one cursor, to be walked by one caller at a time.
/// Queries answer an empty pointer when nothing matches, and every record they answer is a fresh copy.
class IAssetLibrary {
public:
    virtual ~IAssetLibrary() = default;

    /// `rebuild` deletes the catalogue first, as is done with a damaged one. False when the library is open already or
    /// its file is unusable.
    virtual bool OpenLibrary(bool rebuild) = 0;
    /// Stops a running update first.
    virtual void CloseLibrary() = 0;

    // Following the device. The three starts answer at once: false while a check or an update runs.

    /// Finds out cheaply whether the user's folders have changed since the last update; see `IsUpdateNeeded`.
    virtual bool StartDeviceCheck() = 0;
    /// Called by the check itself.
    virtual void FinishDeviceCheck(long photoVideoCount, long audioCount) = 0;
    virtual bool IsUpdateNeeded() const = 0;
    virtual void ResetIsUpdateNeeded() = 0;
    /// Empties the catalogue and fills it anew. Until such an update has completed, `GetAssetForURL` and
    /// `GetAssetForTitle` also find what was catalogued before it.
    virtual bool StartUpdateFromDevice() = 0;
    /// Adds what is new in the camera roll. `bumpCount` accounts for one new item, so that it does not make the next
    /// device check ask for a full update.
    virtual bool StartUpdateCameraRollOnly(bool bumpCount) = 0;
    /// Called by the update itself.
    virtual void FinishUpdateFromDevice() = 0;
    /// Also true during a device check.
    virtual bool IsUpdating() const = 0;
    /// A full update, which began by emptying the catalogue, leaves it as it was before; see `WasFullUpdateStopped`. A
    /// camera-roll update keeps what it added so far, and the next device check asks for an update.
    virtual void StopUpdateFromDevice() = 0;
    /// A full update was stopped since the library was opened, and none has started since.
    virtual bool WasFullUpdateStopped() const = 0;

    // Assets, in the order in which they were added. `atAll` stands for every type.

    virtual long GetAssetCount(AssetType type) = 0;
    virtual std::shared_ptr<IAsset> GetFirstAsset(AssetType type) = 0;
    virtual std::shared_ptr<IAsset> GetNextAsset(AssetType type) = 0;
    virtual std::shared_ptr<IAsset> GetAsset(AssetType type, long index) = 0;
    /// Starts a window of at most `count` assets.
    virtual std::shared_ptr<IAsset> GetFirstAssetCached(AssetType type, long offset, long count, bool noKeyValues) = 0;
    virtual std::shared_ptr<IAsset> GetNextAssetCached(AssetType type, bool noKeyValues) = 0;
    virtual bool HasAssetForURL(const std::string& url) = 0;
    virtual std::shared_ptr<IAsset> GetAssetForURL(const std::string& url) = 0;
    virtual std::shared_ptr<IAsset> GetAssetForTitle(const std::string& title) = 0;

    // Edits. Each happens wholly or not at all.

    /// Replaces the stored asset by the record, which gets a new id.
    virtual bool UpdateAsset(const std::shared_ptr<IAsset>& asset) = 0;
    /// An empty record, not stored. Works on a closed library too.
    virtual std::shared_ptr<IAsset> CreateAsset() = 0;
    /// Gives the record its id. Fails when the URL is catalogued already.
    virtual bool AddAsset(const std::shared_ptr<IAsset>& asset) = 0;
    /// Whether the catalogue has changed since the last call.
    virtual bool HaveAssetsChanged() = 0;
    /// A group goes with its last member.
    virtual bool RemoveAsset(const std::shared_ptr<IAsset>& asset) = 0;
    /// Always 0: an update refills the catalogue rather than deleting single assets.
    virtual long GetDeletedCount() const = 0;

    // Categories and groups. An asset belongs to a group of its type when it carries the pair (category, group).

    virtual long GetCategoryCount(AssetType type) = 0;
    /// Empty for an index out of range.
    virtual std::string GetCategoryName(AssetType type, long index) = 0;
    virtual long GetGroupCount(AssetType type, const std::string& category) = 0;
    /// Groups are counted in the byte order of their names.
    virtual std::optional<stGroupData> GetGroupData(AssetType type, const std::string& category, long index) = 0;
    virtual long GetAssetForGroupCount(AssetType type, const std::string& category, const std::string& group) = 0;
    /// The member that was added last comes last.
    virtual std::shared_ptr<IAsset> GetAssetForGroup(AssetType type, const std::string& category,
                                                     const std::string& group, long index) = 0;
    virtual std::shared_ptr<IAsset> GetFirstAssetForGroupCached(AssetType type, const std::string& category,
                                                                const std::string& group, long offset, long count,
                                                                bool noKeyValues) = 0;
    virtual std::shared_ptr<IAsset> GetNextAssetForGroupCached(bool noKeyValues) = 0;
};

/// The one library of the process.
std::shared_ptr<IAssetLibrary> GetAssetLibrary();

} // namespace LibraryModel
