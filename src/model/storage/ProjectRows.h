#pragma once

#include "model/timeline/ITrack.h"
#include "model/timeline/ProjectLink.h"
#include "model/timeline/VideoTransform.h"

#include <map>

// The rows of a project file as plain values, which also serve as the snapshots of the undo journal.
// Times are ticks of 1/600 s. URLs are in full form; only the file holds tokens.

namespace TimelineModel {

struct HeaderRow {
    std::string projectDate;
    std::vector<uint8_t> icon;
    Time duration;
    Timecode timecode = tc30;
    long renderID = 1; ///< The next one to hand out.
};

struct TrackRow {
    int trackID = kNotStored;
    TrackType trackType = ttPrimaryVideo;
    int trackIndex = 0;
};

struct ClipRow {
    int clipID = kNotStored;
    int trackID = kNotStored;
    std::string assetUrl;
    int64_t startTime = 0;
    int64_t duration = 0;
    std::string imgxml;

    bool operator==(const ClipRow&) const = default;
};

/// What an edit can change in a clip's row.
struct ClipUpdate {
    int clipID = kNotStored;
    int64_t startTime = 0;
    int64_t duration = 0;
    std::string imgxml;

    bool operator==(const ClipUpdate&) const = default;
};

struct MediaRow {
    int mediaID = kNotStored;
    int clipID = kNotStored;
    long mediaIndex = 0;
    std::string assetUrl;
    std::string renderedUrl;
    int32_t streamBits = 0;
    int64_t videoTrackID = 0;
    int64_t audioTrackID = 0;
    int64_t startTime = 0;
    int64_t duration = 0;
    FitMode fitMode = fmAspectFit;
    double volume = 1;
    bool placeholder = false;
    VideoTransform transform;
    int64_t maxDuration = 0;
    std::string sourceRefID;
    int64_t fadeInDuration = 0;
    int64_t fadeOutDuration = 0;

    bool operator==(const MediaRow&) const = default;
};

/// By track id, the ids of a packed track's clips in their order, those that are hidden among them.
using ClipOrders = std::map<int, std::vector<int>>;

/// All that a project holds but its header: tracks in their order, clips by start, media by clip and index.
struct ProjectContents {
    std::vector<TrackRow> tracks;
    std::vector<ClipRow> clips;
    std::vector<MediaRow> media;
};

} // namespace TimelineModel
