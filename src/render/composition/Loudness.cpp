#include "render/composition/Loudness.h"

#include "model/timeline/IMedia.h"
#include "render/Frame.h"

#include <algorithm>

namespace RenderModel {

using Base::MediaTime;
using Base::TimeRange;

Loudness::Loudness(const TimelineModel::IMedia& media, TimeRange span)
    : _volume(float(media.GetVolume()))
    , _heard(span)
    , _rise(std::max(ToMediaTime(media.GetFadeInDuration()), MediaTime()))
    , _fall(std::max(ToMediaTime(media.GetFadeOutDuration()), MediaTime()))
{
}

void Loudness::Enter(TimeRange ramp, MediaTime materialStart)
{
    _heard = TimeRange::Between(std::max(ramp.start, materialStart), _heard.End());
    _rise = std::max(_rise, ramp.duration);
}

void Loudness::Leave(TimeRange ramp, MediaTime materialEnd)
{
    _heard = TimeRange::Between(_heard.start, std::min(ramp.End(), materialEnd));
    _fall = std::max(_fall, ramp.duration);
}

std::pair<MediaTime, MediaTime> Loudness::Fades() const
{
    if (_heard.IsEmpty())
        return {};
    if (_rise + _fall <= _heard.duration)
        return {_rise, _fall};
    const MediaTime rise =
        MediaTime::FromSeconds(_heard.duration.Seconds() * _rise.Seconds() / (_rise + _fall).Seconds());
    return {rise, _heard.duration - rise};
}

MediaTime Loudness::RiseEnd() const
{
    return _heard.start + Fades().first;
}

MediaTime Loudness::FallStart() const
{
    return _heard.End() - Fades().second;
}

float Loudness::At(MediaTime time) const
{
    if (_heard.IsEmpty() || time < _heard.start || time > _heard.End())
        return 0;

    const auto [rise, fall] = Fades();
    double share = 1;
    if (rise > MediaTime())
        share = std::min(share, (time - _heard.start).Seconds() / rise.Seconds());
    if (fall > MediaTime())
        share = std::min(share, (_heard.End() - time).Seconds() / fall.Seconds());
    return _volume * float(share);
}

} // namespace RenderModel
