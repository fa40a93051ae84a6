#include "platform/media/rendering/ShotReader.h"

namespace AV {

ShotReader::ShotReader(std::string url, CoreUse cores)
    : _url(std::move(url))
    , _cores(cores)
{
}

void ShotReader::Prepare(double sourceTime)
{
    _preparing = std::jthread([this, sourceTime](std::stop_token stop) { MoveTo(sourceTime, Accuracy::Exact, stop); });
}

bool ShotReader::MoveTo(double sourceTime, Accuracy accuracy, const std::stop_token& stop)
{
    if (!std::exchange(_hasTriedToOpen, true)) {
        Error error;
        _source = VideoSource::Open(_url, _cores, &error);
        if (const auto info = Probe(_url); !_source && (!info->readable || info->Track(TrackKind::Video)))
            _error = error;
    }
    return _source
           && (accuracy == Accuracy::Exact ? _source->MoveTo(sourceTime, stop) : _source->MoveNear(sourceTime, stop));
}

const PlacedPicture& ShotReader::Read(double sourceTime, Accuracy accuracy, const AffineTransform& transform,
                                      PixelSize canvas, const std::stop_token& stop)
{
    if (_preparing.joinable()) {
        const std::stop_callback passOn(stop,
                                        [source = _preparing.get_stop_source()]() mutable { source.request_stop(); });
        _preparing.join();
    }
    if (!MoveTo(sourceTime, accuracy, stop))
        return _picture;

    if (const std::pair key(_source->FrameTime(), transform); key != _pictureKey) {
        _picture = PlacedPicture(_source->Frame(), _source->FrameToNatural().Then(transform), canvas, _converter);
        _pictureKey = key;
    }
    return _picture;
}

} // namespace AV
