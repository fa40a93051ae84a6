#pragma once

#include "base/TimeUtilities.h"

#include <functional>
#include <memory>
#include <string>

// Things to play and to export. Each is built on the media queue and handed over on the main queue: exactly once,
// and never from inside the call. A build reads the project as it is then. Call these on the main thread.

namespace AV {
class ExportSession;
class PlayerItem;
} // namespace AV
namespace TimelineModel {
class IMedia;
class ITimeline;
} // namespace TimelineModel

using PlayerItemCompletion = std::function<void(std::shared_ptr<AV::PlayerItem>)>;
using ExportSessionCompletion = std::function<void(std::shared_ptr<AV::ExportSession>)>;

inline constexpr const char* kExportPreset640x480 = "AVAssetExportPreset640x480";
inline constexpr const char* kExportPreset960x540 = "AVAssetExportPreset960x540";
inline constexpr const char* kExportPreset1280x720 = "AVAssetExportPreset1280x720";

/// The whole project, whatever `start` and `end` say, once its photos have been made into movies.
void PI_CreateIOSCompositionForPlayback(std::shared_ptr<TimelineModel::ITimeline> timeline, TimelineModel::Time start,
                                        TimelineModel::Time end, PlayerItemCompletion completion);

/// The whole source of one media, without sound.
void PI_CreateIOSSingleMediaCompositionForPlayback(std::shared_ptr<TimelineModel::IMedia> media,
                                                   PlayerItemCompletion completion);

/// Black silence, which gives a live template preview its clock.
void PI_CreateIOSBlankMediaCompositionForPlayback(TimelineModel::Time duration, PlayerItemCompletion completion);

/// Drops the reference on the media queue, after the builds that wait there. A null item is ignored.
void PI_ReleaseIOSCompositionForPlayback(std::shared_ptr<AV::PlayerItem> item);

/// A session, not yet started, for the whole project once its photos have been made into movies. The main thread waits
/// for the build itself, so no edit slips in. `completion` gets null when there is no such preset or no timeline.
void PI_CreateIOSCompositionForExport(std::shared_ptr<TimelineModel::ITimeline> timeline, TimelineModel::Time start,
                                      TimelineModel::Time end, std::string presetName,
                                      ExportSessionCompletion completion);

/// Drops the reference on the media queue, where a session that still runs can be waited for.
void PI_ReleaseIOSCompositionForExport(std::shared_ptr<AV::ExportSession> session);
