#pragma once

#include "base/Queue.h"
#include "platform/media/decoding/VideoSource.h"
#include "platform/media/pictures/PlacedPicture.h"

#include <deque>
#include <future>
#include <thread>

namespace AV {

enum class Accuracy {
    Exact,
    KeyFrame, ///< An earlier picture will do if it saves decoding.
};

/// The decoder of one shot and its latest picture, which is used again while the frame stays the same.
/// It can make the next picture on a thread of its own while the last one is drawn. One thread at a time.
class ShotReader {
public:
    /// A picture to make.
    struct Request {
        double sourceTime = 0;
        Accuracy accuracy = Accuracy::Exact;
        AffineTransform transform;
        bool operator==(const Request&) const = default;
    };

    ShotReader(std::string url, CoreUse cores);

    const std::string& Url() const { return _url; }

    /// Opens the file and decodes up to `sourceTime` on a thread of its own, then makes the pictures that `first` asks
    /// for, in turn, for the `Read`s and `ReadAhead`s to come. Only before the first `Read`.
    void Prepare(double sourceTime, std::vector<Request> first = {}, PixelSize canvas = {});
    /// `transform` maps the natural size onto the canvas. There is nothing to draw after a failure.
    const PlacedPicture& Read(double sourceTime, Accuracy accuracy, const AffineTransform& transform, PixelSize canvas,
                              const std::stop_token& stop);
    /// Starts making the picture of a `Read` that is to come with the same arguments, which then only waits for it.
    void ReadAhead(double sourceTime, Accuracy accuracy, const AffineTransform& transform, PixelSize canvas,
                   std::stop_token stop);
    /// The picture of the last `Read`.
    const PlacedPicture& Latest() const { return _picture; }
    /// Why the file could not be opened, as of the last `Read`.
    const std::optional<Error>& GetError() const { return _error; }

private:
    /// What a picture was made from: the frame's time and its place.
    using PictureKey = std::pair<double, AffineTransform>;
    /// A picture that `Prepare` made.
    struct Ready {
        Request request;
        PictureKey key;
        PlacedPicture picture;
    };

    bool MoveTo(double sourceTime, Accuracy accuracy, const std::stop_token& stop);
    void MakeReady(const std::vector<Request>& first, PixelSize canvas, const std::stop_token& stop);
    /// Gives what `Prepare` made for `request`, if anything, and forgets what came before it. The decoder has gone
    /// past all of it, so the rest is forgotten too when there is nothing.
    std::optional<Ready> TakeReady(const Request& request);
    void FinishPreparing(const std::stop_token& stop);
    void WaitForAhead();
    PictureKey KeyOf(const AffineTransform& transform) const;
    /// The current frame, placed.
    PlacedPicture Placed(const AffineTransform& transform, PixelSize canvas);

    const std::string _url;
    const CoreUse _cores;
    std::unique_ptr<VideoSource> _source;
    bool _hasTriedToOpen = false;
    std::optional<Error> _error;

    PictureConverter _converter;
    PlacedPicture _picture;
    std::optional<PictureKey> _pictureKey;
    PlacedPicture _ahead; ///< The next picture, made by `ReadAhead`.
    std::optional<PictureKey> _aheadKey;
    std::optional<Request> _request; ///< The `ReadAhead` that `_ahead` answers, once `_aheadDone` is ready.
    std::deque<Ready> _ready;        ///< Soonest first.
    std::future<void> _aheadDone;
    std::jthread _preparing; ///< Owns all of the above while it runs.
    /// Runs `ReadAhead`'s work, which owns all of the above but `_picture` until `_aheadDone` is ready. Made on the
    /// first call, and gone before the rest.
    std::optional<Base::SerialQueue> _worker;
};

} // namespace AV
