#include "platform/media/pictures/FramePool.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <map>

namespace AV {
namespace {

using Pool = std::unique_ptr<AVBufferPool, ReleaseByAddress<av_buffer_pool_uninit>>;

constexpr int kAlignment = 64;
/// A stream of pictures needs two or three sizes; more are left over from earlier ones.
constexpr size_t kMostPools = 4;

AVBufferRef* TakeBuffer(size_t size)
{
    thread_local std::map<size_t, Pool> pools;
    if (!pools.contains(size)) {
        if (pools.size() == kMostPools)
            pools.clear();
        pools[size].reset(av_buffer_pool_init(size, nullptr));
    }
    return av_buffer_pool_get(pools[size].get());
}

} // namespace

FramePtr AllocateFrame(AVPixelFormat format, PixelSize size)
{
    const int paddedWidth = size.width + kAlignment / 4;
    const int bytes = av_image_get_buffer_size(format, paddedWidth, size.height, kAlignment);
    FramePtr frame(av_frame_alloc());
    frame->buf[0] = bytes > 0 ? TakeBuffer(size_t(bytes) + kAlignment) : nullptr;
    if (!frame->buf[0])
        throw std::bad_alloc();
    frame->format = format;
    frame->width = size.width;
    frame->height = size.height;
    av_image_fill_arrays(frame->data, frame->linesize, frame->buf[0]->data, format, paddedWidth, size.height,
                         kAlignment);
    return frame;
}

} // namespace AV
