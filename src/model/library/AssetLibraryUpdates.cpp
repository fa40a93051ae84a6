#include "base/Log.h"
#include "model/library/AssetLibrary.h"
#include "model/library/AssetRows.h"
#include "model/library/Enumeration.h"
#include "model/library/Enumerators.h"
#include "model/library/LibraryProgress.h"

#include <algorithm>

namespace LibraryModel {

namespace {

constexpr double kStopWaitSeconds = 2;

/// Stored as the music count after a camera-roll update is stopped, and while photos are still to join. No device has
/// that many songs, so every check asks for an update.
constexpr long kIncompleteCatalogue = -1;

constexpr const char* kDeletes[] = {
    "DELETE FROM Assets;",     "DELETE FROM AssetInputs;", "DELETE FROM AssetKeyValues;",
    "DELETE FROM Categories;", "DELETE FROM Groups;",
};

void PI_Library_StopEnumeration(Enumeration& run)
{
    PI_LOG(AREA_PI, LOG_INFO, "PI_Library_StopEnumeration started");
    run.Stop();
    const bool hasEnded = run.WaitForStop(kStopWaitSeconds);
    PI_LOG(AREA_PI, LOG_INFO, "PI_Library_Stop_Enumeration, result=%d", hasEnded);
}

} // namespace

bool AssetLibrary::StartDeviceCheck()
{
    const Lock lock(_mutex);
    if (IsUpdating())
        return false;

    _isUpdateNeeded = false;
    Start(Activity::Checking, PI_Library_CountDeviceAssets);
    return true;
}

void AssetLibrary::FinishDeviceCheck(long photoVideoCount, long audioCount)
{
    const Lock lock(_mutex);
    if (IsFilling())
        return;

    _devicePhotoVideoCount = photoVideoCount;
    _deviceAudioCount = audioCount;
    if (_isFreshFill) {
        StoreDeviceCounts(photoVideoCount, audioCount);
        _haveAssetsChanged = true;
    } else if (photoVideoCount != GetDevicePhotoVideoCount() || audioCount != GetDeviceAudioCount()) {
        _isUpdateNeeded = true;
    }
    BecomeIdle();
}

bool AssetLibrary::StartUpdateFromDevice()
{
    const Lock lock(_mutex);
    if (IsUpdating())
        return false;

    _isUpdateNeeded = false;
    _wasFullUpdateStopped = false;
    _isFreshFill = CountAssets(atAll) == 0;
    // The update reads the photos that are still to join again.
    GiveUpLatePhotos();
    if (!BeginFullUpdate()) {
        LogError("StartUpdateFromDevice");
        _db.Execute("ROLLBACK");
        // The progress page stays up until an update has started and is over.
        g_Library_HasStarted = true;
        g_Library_HadFailures = true;
        BecomeIdle();
        return false;
    }
    StartUpdate(Activity::FullUpdate);
    return true;
}

bool AssetLibrary::StartUpdateCameraRollOnly(bool bumpCount)
{
    const Lock lock(_mutex);
    if (IsUpdating())
        return false;

    if (bumpCount)
        StoreDeviceCounts(static_cast<int32_t>(GetDevicePhotoVideoCount() + 1), GetDeviceAudioCount());
    StartUpdate(Activity::CameraRollUpdate);
    return true;
}

void AssetLibrary::FinishUpdateFromDevice()
{
    const Lock lock(_mutex);
    if (!IsFilling())
        return;

    if (_activity == Activity::CameraRollUpdate)
        ApplyGroupCountDeltas();
    else if (!CommitFullUpdate())
        _isFreshFill = false;
    BuildCategoriesAndGroups();

    // No check came before a fresh fill, so one follows to measure the numbers to store.
    if (_isFreshFill)
        return Start(Activity::Checking, PI_Library_CountDeviceAssets);
    _haveAssetsChanged = true;
    BecomeIdle();
}

void AssetLibrary::StopUpdateFromDevice()
{
    // While the lock is let go the run may finish by itself, and a fresh fill then starts its check.
    std::unique_lock lock(_mutex);
    while (const std::shared_ptr<Enumeration> run = _run) {
        lock.unlock();
        PI_Library_StopEnumeration(*run);
        lock.lock();
        if (run == _run)
            EndStoppedRun();
    }
}

void AssetLibrary::StartUpdate(Activity activity)
{
    _urlToAssetID.clear();
    g_Library_HadFailures = !g_Library_HasLocationServices;
    Start(activity, PI_Library_EnumerateAssets);
    g_Library_HasStarted = true;
}

void AssetLibrary::Start(Activity activity, void (*body)(Enumeration&))
{
    _activity = activity;
    _run = std::make_shared<Enumeration>(*this, activity == Activity::CameraRollUpdate, _slowLane);
    _queue.Async([run = _run, body] {
        body(*run);
        run->MarkEnded();
    });
}

void AssetLibrary::BecomeIdle()
{
    _run.reset();
    _isFreshFill = false;
    _activity = Activity::Idle;
}

/// The deletes are part of the update's one transaction, so that a crash leaves the old catalogue.
bool AssetLibrary::BeginFullUpdate()
{
    _walks.clear();
    return _db.Execute("BEGIN") && (_isFreshFill || _previous.KeepCurrentAssets())
           && std::ranges::all_of(kDeletes, [&](const char* sql) { return _db.Execute(sql); });
}

bool AssetLibrary::CommitFullUpdate()
{
    _walks.clear();

    // On a full disk SQLite may have rolled the transaction back by itself; the old catalogue is back then.
    if (_db.InTransaction()) {
        ApplyGroupCountDeltas();
        if (!_isFreshFill)
            StoreDeviceCounts(_devicePhotoVideoCount, _deviceAudioCount);

        // What the update cleared away stays findable until its slow photos have joined: a project that is read
        // meanwhile keeps its clips of them.
        _discardsPreviousOnceJoined = IsJoining();
        if ((IsJoining() || _previous.Discard()) && _db.Execute("COMMIT")) {
            if (!_isFreshFill && !g_Library_HadFailures)
                _db.Execute("REINDEX;");
            return true;
        }
    }
    LogError("FinishUpdateFromDevice");
    RollBackFullUpdate();
    return false;
}

/// Puts back what the update cleared away, device numbers included, and forgets what it added.
void AssetLibrary::RollBackFullUpdate()
{
    _walks.clear();
    _db.Execute("ROLLBACK");
    GiveUpLatePhotos();
    _groupCountDeltas.clear();
    _urlToAssetID.clear();
    g_Library_HadFailures = true;
}

void AssetLibrary::EndStoppedRun()
{
    if (IsFilling()) {
        g_Library_HadFailures = true;
        // A full update began by emptying the catalogue, so what it has added by now is only a part of what was
        // there: it leaves the catalogue as it was before it began, and the shell starts it again. A first filling
        // left that way is empty, and the next start fills it, as after a crash.
        if (_activity == Activity::FullUpdate) {
            RollBackFullUpdate();
            _wasFullUpdateStopped = true;
        } else {
            ApplyGroupCountDeltas();
            StoreDeviceCounts(GetDevicePhotoVideoCount(), kIncompleteCatalogue);
        }
        BuildCategoriesAndGroups();
    }
    if (IsFilling() || _isFreshFill)
        _haveAssetsChanged = true;
    BecomeIdle();
}

long AssetLibrary::GetDevicePhotoVideoCount()
{
    if (_deviceCountsOnceJoined)
        return _deviceCountsOnceJoined->first;
    return ReadNumber(_db.Query("SELECT pvcount FROM DeviceCount;"));
}

long AssetLibrary::GetDeviceAudioCount()
{
    if (_deviceCountsOnceJoined)
        return _deviceCountsOnceJoined->second;
    return ReadNumber(_db.Query("SELECT acount FROM DeviceCount;"));
}

/// While photos are still to join, the numbers wait for them, and the stored ones ask for an update.
void AssetLibrary::StoreDeviceCounts(long photoVideoCount, long audioCount)
{
    if (IsJoining()) {
        _deviceCountsOnceJoined.emplace(photoVideoCount, audioCount);
        audioCount = kIncompleteCatalogue;
    }
    _db.Execute("UPDATE DeviceCount SET pvcount = ?, acount = ?;", photoVideoCount, audioCount);
}

} // namespace LibraryModel
