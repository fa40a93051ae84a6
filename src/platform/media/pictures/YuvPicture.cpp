#include "platform/media/pictures/YuvPicture.h"

#include "base/Assert.h"
#include "platform/media/pictures/FramePool.h"

#include <libyuv/planar_functions.h>

#include <algorithm>
#include <cmath>

namespace AV {

PixelSize YuvPicture::EvenSize(double width, double height)
{
    const auto even = [](double length) { return std::max(2, 2 * int(std::lround(length / 2))); };
    return {even(width), even(height)};
}

YuvPicture YuvPicture::Black(PixelSize size)
{
    constexpr uint32_t kBlack[kPlaneCount] = {16, 128, 128};
    const YuvPicture picture(size);
    for (int index = 0; index < kPlaneCount; ++index) {
        const Plane plane = picture.GetPlane(index);
        libyuv::SetPlane(plane.data, plane.stride, plane.width, plane.height, kBlack[index]);
    }
    return picture;
}

YuvPicture::YuvPicture(PixelSize size)
    : _frame(AllocateFrame(AV_PIX_FMT_YUV420P, size))
{
    KIV_ASSERT(size.width % 2 == 0 && size.height % 2 == 0);
    _frame->colorspace = AVCOL_SPC_BT709;
    _frame->color_range = AVCOL_RANGE_MPEG;
}

Plane YuvPicture::GetPlane(int index) const
{
    return {_frame->data[index], _frame->linesize[index], _frame->width / Subsampling(index),
            _frame->height / Subsampling(index)};
}

} // namespace AV
