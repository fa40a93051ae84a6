#include "platform/media/pictures/PictureConverter.h"

#include "platform/media/pictures/BgraConversion.h"
#include "platform/media/pictures/FramePool.h"
#include "platform/media/pictures/ToneMap.h"
#include "platform/media/pictures/TwoThirds.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <libyuv/scale.h>

namespace AV {
namespace {

bool IsRgb(const AVFrame& frame)
{
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(AVPixelFormat(frame.format));
    return format && (format->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL));
}

/// Scaling leaves the range alone, so the formats that only add "full range" are read as the plain ones.
AVPixelFormat LayoutOf(const AVFrame& frame)
{
    constexpr std::pair<AVPixelFormat, AVPixelFormat> kPlainFormats[] = {
        {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P}, {AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUV422P},
        {AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P}, {AV_PIX_FMT_YUVJ440P, AV_PIX_FMT_YUV440P},
        {AV_PIX_FMT_YUVJ411P, AV_PIX_FMT_YUV411P},
    };
    for (const auto& [fullRange, plain] : kPlainFormats) {
        if (frame.format == fullRange)
            return plain;
    }
    return AVPixelFormat(frame.format);
}

FramePtr PartOf(const AVFrame& frame, const PixelRect& part)
{
    FramePtr view(av_frame_clone(&frame));
    if (!view)
        return nullptr;
    view->crop_left = size_t(part.x);
    view->crop_top = size_t(part.y);
    view->crop_right = size_t(frame.width - part.x - part.size.width);
    view->crop_bottom = size_t(frame.height - part.y - part.size.height);
    return av_frame_apply_cropping(view.get(), AV_FRAME_CROP_UNALIGNED) < 0 ? nullptr : std::move(view);
}

template <typename Sample, typename Function>
bool ShrinkPlanes(Function shrink, const AVFrame& from, const AVFrame& to)
{
    const auto data = [](const AVFrame& frame, int plane) { return reinterpret_cast<Sample*>(frame.data[plane]); };
    const auto stride = [](const AVFrame& frame, int plane) { return frame.linesize[plane] / int(sizeof(Sample)); };
    return shrink(data(from, 0), stride(from, 0), data(from, 1), stride(from, 1), data(from, 2), stride(from, 2),
                  from.width, from.height, data(to, 0), stride(to, 0), data(to, 1), stride(to, 1), data(to, 2),
                  stride(to, 2), to.width, to.height, libyuv::kFilterBox)
           == 0;
}

/// libyuv's bilinear filter, for 1080p to 720p, in a fifth of the time that libyuv takes.
bool ShrinkFrameToTwoThirds(const AVFrame& from, const AVFrame& to)
{
    constexpr int kPlanes = 3;
    const auto size = [](const AVFrame& frame, int plane) {
        const int shift = plane == 0 ? 0 : 1;
        return std::pair{(frame.width + shift) >> shift, (frame.height + shift) >> shift};
    };
    for (int plane = 0; plane < kPlanes; ++plane) {
        const auto [fromWidth, fromHeight] = size(from, plane);
        const auto [toWidth, toHeight] = size(to, plane);
        if (!IsTwoThirds(fromWidth, fromHeight, toWidth, toHeight))
            return false;
    }
    for (int plane = 0; plane < kPlanes; ++plane) {
        const auto [toWidth, toHeight] = size(to, plane);
        ShrinkToTwoThirds(from.data[plane], from.linesize[plane], to.data[plane], to.linesize[plane], toWidth,
                          toHeight);
    }
    return true;
}

} // namespace

YuvPicture PictureConverter::FromFrame(const AVFrame& frame, const PixelRect& part, PixelSize size)
{
    const FramePtr source = PartOf(frame, part);
    const ColorMatrix matrix = IsRgb(frame) ? ColorMatrix{} : ColorMatrix::Of(frame);
    const YuvPicture picture(size);
    const FramePtr wide = ToneMap::IsNeeded(frame) ? AllocateFrame(AV_PIX_FMT_YUV420P10, size) : nullptr;
    if (!source || !Scale(*source, wide ? *wide : picture.Frame()))
        return YuvPicture::Black(size);

    if (!wide) {
        matrix.Normalize(picture);
        return picture;
    }
    if (!_toneMap || !_toneMap->IsFor(frame.color_trc, matrix))
        _toneMap = ToneMap::For(frame.color_trc, matrix);
    _toneMap->Apply(*wide, picture);
    return picture;
}

YuvPicture PictureConverter::FromBgra(const uint8_t* pixels, size_t stride, PixelSize size, PixelSize resultSize)
{
    if (size == resultSize) {
        const YuvPicture picture(size);
        YuvFromBgra(pixels, stride, picture);
        return picture;
    }
    const FramePtr source = AllocateFrame(AV_PIX_FMT_BGR0, size);
    av_image_copy_plane(source->data[0], source->linesize[0], pixels, int(stride), size.width * Bitmap::kBytesPerPixel,
                        size.height);
    const YuvPicture picture(resultSize);
    return ScaleAnyFormat(*source, picture.Frame()) ? picture : YuvPicture::Black(resultSize);
}

Bitmap PictureConverter::ToBitmap(const YuvPicture& picture, PixelSize size)
{
    Bitmap result(size);
    return DrawBgra(picture, size, result.Pixels(), size_t(result.Stride())) ? result : Bitmap();
}

bool PictureConverter::DrawBgra(const YuvPicture& picture, PixelSize size, uint8_t* pixels, size_t stride)
{
    if (picture.GetSize() == size) {
        BgraFromYuv(picture, pixels, stride);
        return true;
    }
    const FramePtr result = AllocateFrame(AV_PIX_FMT_BGRA, size);
    if (!ScaleAnyFormat(picture.Frame(), *result))
        return false;
    av_image_copy_plane(pixels, int(stride), result->data[0], result->linesize[0], size.width * Bitmap::kBytesPerPixel,
                        size.height);
    return true;
}

// What cameras record is shrunk by libyuv, several times faster than by the general scaler.
bool PictureConverter::Scale(const AVFrame& source, const AVFrame& result)
{
    if (LayoutOf(source) != result.format || result.width > source.width || result.height > source.height)
        return ScaleAnyFormat(source, result);
    if (result.format != AV_PIX_FMT_YUV420P)
        return ShrinkPlanes<uint16_t>(libyuv::I420Scale_12, source, result);
    return ShrinkFrameToTwoThirds(source, result) || ShrinkPlanes<uint8_t>(libyuv::I420Scale, source, result);
}

bool PictureConverter::ScaleAnyFormat(const AVFrame& source, const AVFrame& result)
{
    const std::array setUp{source.width, source.height, source.format, result.width, result.height, result.format};
    if (setUp != _scalerSetUp) {
        SilenceFfmpeg();
        // Without the exact paths, colours drift by a few levels with every trip through RGB.
        const int exact = IsRgb(source) || IsRgb(result) ? SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT : 0;
        _scaler.reset(sws_getContext(source.width, source.height, LayoutOf(source), result.width, result.height,
                                     LayoutOf(result), SWS_BICUBIC | exact, nullptr, nullptr, nullptr));
        constexpr int kUnchanged = 1 << 16;
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        if (_scaler)
            sws_setColorspaceDetails(_scaler.get(), bt709, false, bt709, false, 0, kUnchanged, kUnchanged);
        _scalerSetUp = setUp;
    }
    return _scaler
           && sws_scale(_scaler.get(), source.data, source.linesize, 0, source.height, result.data, result.linesize)
                  > 0;
}

} // namespace AV
