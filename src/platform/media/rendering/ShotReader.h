#pragma once

#include "platform/media/decoding/VideoSource.h"
#include "platform/media/pictures/PlacedPicture.h"

#include <thread>

namespace AV {

enum class Accuracy {
    Exact,
    KeyFrame, ///< An earlier picture will do if it saves decoding.
};

/// The decoder of one shot and its latest picture, which is used again while the frame stays the same.
/// One thread at a time.
class ShotReader {
public:
    ShotReader(std::string url, CoreUse cores);

    const std::string& Url() const { return _url; }

    /// Opens the file and decodes up to `sourceTime` on a thread of its own. Only before the first `Read`.
    void Prepare(double sourceTime);
    /// `transform` maps the natural size onto the canvas. There is nothing to draw after a failure.
    const PlacedPicture& Read(double sourceTime, Accuracy accuracy, const AffineTransform& transform, PixelSize canvas,
                              const std::stop_token& stop);
    /// Why the file could not be opened, as of the last `Read`.
    const std::optional<Error>& GetError() const { return _error; }

private:
    bool MoveTo(double sourceTime, Accuracy accuracy, const std::stop_token& stop);

    const std::string _url;
    const CoreUse _cores;
    std::unique_ptr<VideoSource> _source;
    bool _hasTriedToOpen = false;
    std::optional<Error> _error;

    PictureConverter _converter;
    PlacedPicture _picture;
    std::optional<std::pair<double, AffineTransform>> _pictureKey; ///< The frame's time and place.
    std::jthread _preparing;                                       ///< Owns all of the above while it runs.
};

} // namespace AV
