#include "app/globals/PrimaryTrack.h"

#include "app/globals/KivGlobals.h"
#include "model/timeline/ITimeline.h"

TrackHandle primaryTrack()
{
    return globals().getTimeline()->GetTrackForType(TimelineModel::ttPrimaryVideo, 0);
}
