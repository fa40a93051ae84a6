#include "platform/media/stills/Exif.h"
#include "platform/media/stills/PhotoDecoder.h"

#include <QColorSpace>

#include <webp/decode.h>
#include <webp/demux.h>

namespace AV {
namespace {

QColorSpace ColorSpaceOf(std::span<const uint8_t> bytes)
{
    const WebPData data{bytes.data(), bytes.size()};
    const std::unique_ptr<WebPDemuxer, decltype(&WebPDemuxDelete)> demuxer(WebPDemux(&data), WebPDemuxDelete);
    WebPChunkIterator chunk;
    if (!demuxer || !WebPDemuxGetChunk(demuxer.get(), "ICCP", 1, &chunk))
        return {};
    const QColorSpace colorSpace = QColorSpace::fromIccProfile(
        QByteArray(reinterpret_cast<const char*>(chunk.chunk.bytes), qsizetype(chunk.chunk.size)));
    WebPDemuxReleaseChunkIterator(&chunk);
    return colorSpace;
}

/// Still WebP, decoded by the format's own library, which scales while it decodes: the result is the only
/// picture held in memory. Animations are left to Qt's reader.
class WebpPhotoDecoder : public PhotoDecoder {
public:
    WebpPhotoDecoder(std::span<const uint8_t> bytes, const WebPBitstreamFeatures& features)
        : _bytes(bytes)
        , _isLossless(features.format == kLosslessFormat)
    {
        const Exif exif = Exif::OfFile(bytes);
        const PixelSize stored{features.width, features.height};
        _info = {IsSideways(exif.orientation) ? stored.Transposed() : stored, exif.orientation, exif.tags};
    }

    int64_t MemoryNeeded(PixelSize wanted) const override
    {
        // Lossless pictures refer back anywhere into what is decoded, so the library holds all of it; lossy ones it
        // decodes a few rows at a time. It reads the whole file from memory.
        constexpr int kLossyRows = 64;
        const PixelSize stored = StoredSize();
        const int64_t decoding = _isLossless ? BytesFor(stored, 4) : BytesFor({stored.width, kLossyRows}, 4);
        return int64_t(_bytes.size()) + decoding + UprightBytes(StoredSizeFor(wanted));
    }

    QImage Decode(PixelSize wanted) override
    {
        const PixelSize stored = StoredSize();
        const PixelSize reduced = StoredSizeFor(wanted);
        QImage image(reduced.width, reduced.height, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return {};

        WebPDecoderConfig config;
        WebPInitDecoderConfig(&config);
        config.options.use_threads = 1;
        if (reduced != stored) {
            config.options.use_scaling = 1;
            config.options.scaled_width = reduced.width;
            config.options.scaled_height = reduced.height;
        }
        // Premultiplied B, G, R, A bytes: the layout of the image on a little-endian machine.
        config.output.colorspace = MODE_bgrA;
        config.output.is_external_memory = 1;
        config.output.u.RGBA.rgba = image.bits();
        config.output.u.RGBA.stride = int(image.bytesPerLine());
        config.output.u.RGBA.size = size_t(image.sizeInBytes());
        const VP8StatusCode status = WebPDecode(_bytes.data(), _bytes.size(), &config);
        WebPFreeDecBuffer(&config.output);
        if (status != VP8_STATUS_OK)
            return {};
        image.setColorSpace(ColorSpaceOf(_bytes));
        return Upright(image, _info.orientation);
    }

private:
    static constexpr int kLosslessFormat = 2; ///< Of `WebPBitstreamFeatures::format`.

    const std::span<const uint8_t> _bytes;
    const bool _isLossless;
};

} // namespace

std::unique_ptr<PhotoDecoder> OpenWebpPhoto(std::span<const uint8_t> bytes)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK || features.has_animation)
        return nullptr;
    return std::make_unique<WebpPhotoDecoder>(bytes, features);
}

} // namespace AV
