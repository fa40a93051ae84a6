#pragma once

#include "base/Queue.h"
#include "base/Sqlite.h"
#include "model/library/IAssetLibrary.h"
#include "model/library/PreviousCatalogue.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace LibraryModel {

class Enumeration;

/// The catalogue in its SQLite file, and the checks and updates that keep it in step with the user's folders.
/// Public functions take the lock; private ones expect it to be held.
class AssetLibrary final : public IAssetLibrary {
public:
    ~AssetLibrary() override;

    bool OpenLibrary(bool rebuild) override;
    void CloseLibrary() override;

    // AssetLibraryUpdates.cpp
    bool StartDeviceCheck() override;
    void FinishDeviceCheck(long photoVideoCount, long audioCount) override;
    bool IsUpdateNeeded() const override { return _isUpdateNeeded; }
    void ResetIsUpdateNeeded() override { _isUpdateNeeded = false; }
    bool StartUpdateFromDevice() override;
    bool StartUpdateCameraRollOnly(bool bumpCount) override;
    void FinishUpdateFromDevice() override;
    bool IsUpdating() const override { return _activity != Activity::Idle; }
    void StopUpdateFromDevice() override;
    bool WasFullUpdateStopped() const override { return _wasFullUpdateStopped; }

    // AssetLibraryQueries.cpp
    long GetAssetCount(AssetType type) override;
    std::shared_ptr<IAsset> GetFirstAsset(AssetType type) override;
    std::shared_ptr<IAsset> GetNextAsset(AssetType type) override;
    std::shared_ptr<IAsset> GetAsset(AssetType type, long index) override;
    std::shared_ptr<IAsset> GetFirstAssetCached(AssetType type, long offset, long count, bool noKeyValues) override;
    std::shared_ptr<IAsset> GetNextAssetCached(AssetType type, bool noKeyValues) override;
    bool HasAssetForURL(const std::string& url) override;
    std::shared_ptr<IAsset> GetAssetForURL(const std::string& url) override;
    std::shared_ptr<IAsset> GetAssetForTitle(const std::string& title) override;

    // AssetLibraryEdits.cpp
    bool UpdateAsset(const std::shared_ptr<IAsset>& asset) override;
    std::shared_ptr<IAsset> CreateAsset() override;
    bool AddAsset(const std::shared_ptr<IAsset>& asset) override;
    bool HaveAssetsChanged() override { return _haveAssetsChanged.exchange(false); }
    bool RemoveAsset(const std::shared_ptr<IAsset>& asset) override;
    long GetDeletedCount() const override { return 0; }

    // AssetLibraryGroups.cpp
    long GetCategoryCount(AssetType type) override;
    std::string GetCategoryName(AssetType type, long index) override;
    long GetGroupCount(AssetType type, const std::string& category) override;
    std::optional<stGroupData> GetGroupData(AssetType type, const std::string& category, long index) override;
    long GetAssetForGroupCount(AssetType type, const std::string& category, const std::string& group) override;
    std::shared_ptr<IAsset> GetAssetForGroup(AssetType type, const std::string& category, const std::string& group,
                                             long index) override;
    std::shared_ptr<IAsset> GetFirstAssetForGroupCached(AssetType type, const std::string& category,
                                                        const std::string& group, long offset, long count,
                                                        bool noKeyValues) override;
    std::shared_ptr<IAsset> GetNextAssetForGroupCached(bool noKeyValues) override;

    /// False when the category is there already.
    bool AddCategory(AssetType type, const std::string& name);
    /// False when the group is there already.
    bool AddGroup(AssetType type, const std::string& category, const std::string& group,
                  const std::vector<uint8_t>& icon = {});
    /// Makes a catalogued asset a member of one more group. An asset of another type is left as it is.
    void AddKeyValueForAssetURL(const std::string& url, AssetType type, const std::string& category,
                                const std::string& group);

    // AssetLibraryLatePhotos.cpp: the photos that an update leaves to be read later, and joins one by one (see
    // `SlowPhotos`). Until the last has joined, the device numbers that the update would store say that the catalogue
    // is incomplete, and what the update cleared away stays findable, so that a crash or a quit loses none of them.

    /// The running update's step before `FinishUpdateFromDevice`.
    void ExpectLatePhotos(const std::vector<std::string>& urls);
    /// Adds one of them, unless a later full update or closing the library has given up on it, or it is catalogued
    /// already; with the groups (category, name) that it belongs to, which its icon registers where they are new.
    /// `asset` is empty for a file that holds no picture. False where the run may not write.
    bool AddLatePhoto(const Enumeration& run, const std::string& url, const std::shared_ptr<IAsset>& asset,
                      const std::vector<std::pair<std::string, std::string>>& groups);

private:
    using Lock = std::lock_guard<std::mutex>;
    using Statement = Base::Sqlite::Statement;

    enum class Activity { Idle, Checking, FullUpdate, CameraRollUpdate };

    /// The queries that keep their place between calls, independently of each other.
    enum class Walk { All, ByType, WindowAll, WindowByType, GroupWindow };

    struct GroupKey {
        AssetType type;
        std::string category;
        std::string group;

        auto operator<=>(const GroupKey&) const = default;
    };
    /// By how many members each group grows.
    using GroupDeltas = std::map<GroupKey, long>;

    bool FindOrCreateSchema();
    void LogError(const char* operation) const;

    // AssetLibraryUpdates.cpp
    void StartUpdate(Activity activity);
    void Start(Activity activity, void (*body)(Enumeration&));
    void BecomeIdle();
    bool IsFilling() const { return _activity == Activity::FullUpdate || _activity == Activity::CameraRollUpdate; }
    bool BeginFullUpdate();
    bool CommitFullUpdate();
    void RollBackFullUpdate();
    void EndStoppedRun();
    long GetDevicePhotoVideoCount();
    long GetDeviceAudioCount();
    void StoreDeviceCounts(long photoVideoCount, long audioCount);

    // AssetLibraryQueries.cpp
    std::optional<int> FindAssetID(const std::string& url);
    long CountAssets(AssetType type);
    std::shared_ptr<IAsset> ReadAsset(Statement query);
    std::shared_ptr<IAsset> ContinueWalk(Walk walk, bool noKeyValues);
    std::shared_ptr<IAsset> StartWalk(Walk walk, bool noKeyValues, std::string_view sql, const auto&... values)
    {
        _walks.erase(walk);
        _walks.emplace(walk, _db.Query(sql, values...));
        return ContinueWalk(walk, noKeyValues);
    }

    // AssetLibraryEdits.cpp
    bool Edit(const char* operation, const IAsset* removed, IAsset* added);
    bool DeleteRows(int id, GroupDeltas& deltas);
    std::optional<int> InsertRows(const IAsset& asset, GroupDeltas& deltas);
    bool InsertKeyValue(int id, const std::string& key, const std::string& value);

    // AssetLibraryLatePhotos.cpp
    bool IsJoining() const { return !_latePhotos.empty(); }
    void FinishJoining();
    void GiveUpLatePhotos();

    // AssetLibraryGroups.cpp
    bool InsertGroup(AssetType type, const std::string& category, const std::string& group,
                     const std::vector<uint8_t>& icon);
    bool UpdateGroupCount(const GroupKey& key, long delta);
    void ApplyGroupCountDeltas();
    void BuildCategoriesAndGroups();

    std::mutex _mutex; ///< Guards the connection and every member that is not atomic. Atomic ones are read without it.
    Base::Sqlite::Database _db;
    /// Cleared around a full update: SQLite will not drop a table or rebuild an index under a running query.
    std::map<Walk, Statement> _walks;
    PreviousCatalogue _previous{_db};

    std::map<AssetType, std::vector<std::string>> _categories;
    std::map<AssetType, std::map<std::string, std::vector<std::string>>> _groups;

    std::atomic<Activity> _activity = Activity::Idle;
    std::atomic<bool> _haveAssetsChanged = false;
    std::atomic<bool> _isUpdateNeeded = false;
    std::atomic<bool> _wasFullUpdateStopped = false;
    bool _isFreshFill = false;       ///< The update, or the check that ends it, began with an empty catalogue.
    long _devicePhotoVideoCount = 0; ///< As the last check found it, for the next update to store.
    long _deviceAudioCount = 0;
    std::unordered_map<std::string, int> _urlToAssetID; ///< Spares an update from looking up what it just added.
    GroupDeltas _groupCountDeltas;                      ///< Applied when the update ends.
    std::shared_ptr<Enumeration> _run;

    /// By stored URL, the photos still to join, and the run that reads each.
    std::map<std::string, std::shared_ptr<Enumeration>> _latePhotos;
    /// The device numbers to store once the late photos have joined.
    std::optional<std::pair<long, long>> _deviceCountsOnceJoined;
    bool _discardsPreviousOnceJoined = false;

    /// Reads and hands over the slow photos, one after another, and owns their readers.
    Base::SerialQueue _slowLane{"com.veskor.library.slow"};
    /// Last, so that its thread ends before anything it uses goes; it hands work to the slow lane.
    Base::SerialQueue _queue{"com.veskor.library"};
};

} // namespace LibraryModel
