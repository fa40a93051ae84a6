#pragma once

namespace TimelineModel {

/// Places a source's stored picture in the 1280 x 720 frame: x' = a x + c y + tx, y' = b x + d y + ty.
struct VideoTransform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    bool operator==(const VideoTransform&) const = default;
};

} // namespace TimelineModel
