#pragma once

#include "base/TimeUtilities.h"

#include <memory>

namespace LibraryModel {
class IAsset;
}

namespace TimelineModel {
class IClip;
class IMedia;
class ITimeline;
class ITrack;
} // namespace TimelineModel

// How the interface holds the model's objects. Any handle may be empty.

using AssetHandle = std::shared_ptr<LibraryModel::IAsset>;
using ClipHandle = std::shared_ptr<TimelineModel::IClip>;
using MediaHandle = std::shared_ptr<TimelineModel::IMedia>;
using TimelineHandle = std::shared_ptr<TimelineModel::ITimeline>;
using TrackHandle = std::shared_ptr<TimelineModel::ITrack>;
