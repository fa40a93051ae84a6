#include "platform/media/rendering/ShotReader.h"

#include <algorithm>

namespace AV {

ShotReader::ShotReader(std::string url, CoreUse cores)
    : _url(std::move(url))
    , _cores(cores)
{
}

void ShotReader::Prepare(double sourceTime, std::vector<Request> first, PixelSize canvas)
{
    _preparing = std::jthread([this, sourceTime, first = std::move(first), canvas](std::stop_token stop) {
        if (MoveTo(sourceTime, Accuracy::Exact, stop))
            MakeReady(first, canvas, stop);
    });
}

void ShotReader::MakeReady(const std::vector<Request>& first, PixelSize canvas, const std::stop_token& stop)
{
    for (const Request& request : first) {
        if (!MoveTo(request.sourceTime, request.accuracy, stop))
            return;
        const PictureKey key = KeyOf(request.transform);
        const bool isSame = !_ready.empty() && _ready.back().key == key;
        _ready.push_back({request, key, isSame ? _ready.back().picture : Placed(request.transform, canvas)});
    }
}

std::optional<ShotReader::Ready> ShotReader::TakeReady(const Request& request)
{
    const auto found = std::ranges::find(_ready, request, &Ready::request);
    if (found == _ready.end()) {
        _ready.clear();
        return std::nullopt;
    }
    Ready ready = std::move(*found);
    _ready.erase(_ready.begin(), found + 1);
    return ready;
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
    WaitForAhead();
    FinishPreparing(stop);
    const Request request{sourceTime, accuracy, transform};
    if (std::exchange(_request, std::nullopt) == request) {
        if (_aheadKey) {
            std::swap(_picture, _ahead);
            _pictureKey = std::exchange(_aheadKey, std::nullopt);
        }
        return _picture;
    }
    std::optional<Ready> ready = TakeReady(request);
    if (ready) {
        _picture = std::move(ready->picture);
        _pictureKey = ready->key;
        return _picture;
    }
    if (!MoveTo(sourceTime, accuracy, stop))
        return _picture;
    if (const PictureKey key = KeyOf(transform); key != _pictureKey) {
        _picture = Placed(transform, canvas);
        _pictureKey = key;
    }
    return _picture;
}

void ShotReader::ReadAhead(double sourceTime, Accuracy accuracy, const AffineTransform& transform, PixelSize canvas,
                           std::stop_token stop)
{
    WaitForAhead();
    if (!_worker)
        _worker.emplace("media.shotReader");
    _request = Request{sourceTime, accuracy, transform};
    _aheadKey.reset();
    auto done = std::make_shared<std::promise<void>>();
    _aheadDone = done->get_future();
    _worker->Async([this, done, canvas, stop = std::move(stop)] {
        FinishPreparing(stop);
        std::optional<Ready> ready = TakeReady(*_request);
        if (ready) {
            _ahead = std::move(ready->picture);
            _aheadKey = ready->key;
        } else if (MoveTo(_request->sourceTime, _request->accuracy, stop)) {
            // The frame on show may last, as when a film of 24 frames a second is shown at 30.
            if (const PictureKey key = KeyOf(_request->transform); key != _pictureKey) {
                _ahead = Placed(_request->transform, canvas);
                _aheadKey = key;
            }
        }
        done->set_value();
    });
}

void ShotReader::WaitForAhead()
{
    if (_aheadDone.valid())
        _aheadDone.get();
}

void ShotReader::FinishPreparing(const std::stop_token& stop)
{
    if (!_preparing.joinable())
        return;
    const std::stop_callback passOn(stop, [source = _preparing.get_stop_source()]() mutable { source.request_stop(); });
    _preparing.join();
}

ShotReader::PictureKey ShotReader::KeyOf(const AffineTransform& transform) const
{
    return {_source->FrameTime(), transform};
}

PlacedPicture ShotReader::Placed(const AffineTransform& transform, PixelSize canvas)
{
    return {_source->Frame(), _source->FrameToNatural().Then(transform), canvas, _converter};
}

} // namespace AV
