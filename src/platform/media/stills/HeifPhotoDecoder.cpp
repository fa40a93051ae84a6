#include "base/Log.h"
#include "platform/media/stills/Exif.h"
#include "platform/media/stills/HeifItems.h"
#include "platform/media/stills/PhotoDecoder.h"

#include <QColorSpace>

#include <libheif/heif.h>

#include <limits>
#include <variant>

namespace AV {
namespace {

using Context = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using Handle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using Image = std::unique_ptr<heif_image, decltype(&heif_image_release)>;

/// No limit of the library's own, which would refuse a long picture as damaged: a photo is judged by the memory that
/// it takes and by the sides that every reader allows, and so refused as too large, or read where it fits.
constexpr int kLongestSide = std::numeric_limits<int>::max();

PixelSize SizeOf(const heif_image_handle* handle)
{
    return {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
}

Exif ExifOf(const Handle& handle)
{
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), "Exif", &id, 1) < 1)
        return {};
    std::vector<uint8_t> block(heif_image_handle_get_metadata_size(handle.get(), id));
    constexpr size_t kOffsetField = 4;
    if (block.size() <= kOffsetField || heif_image_handle_get_metadata(handle.get(), id, block.data()).code)
        return {};
    return Exif::Parse(std::span(block).subspan(kOffsetField));
}

QColorSpace ColorSpaceOf(const Handle& handle)
{
    QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(handle.get())), 0);
    if (profile.isEmpty() || heif_image_handle_get_raw_color_profile(handle.get(), profile.data()).code)
        return {};
    return QColorSpace::fromIccProfile(profile);
}

/// HEIC and its relatives. The library itself turns the picture upright.
class HeifPhotoDecoder : public PhotoDecoder {
public:
    HeifPhotoDecoder(std::span<const uint8_t> bytes, Context context, Handle photo, const HeifItems& items)
        : _bytes(bytes)
        , _context(std::move(context))
        , _photo(std::move(photo))
        , _thumbnail(nullptr, heif_image_handle_release)
    {
        const Exif exif = ExifOf(_photo);
        _info = {SizeOf(_photo.get()), exif.orientation, exif.tags};

        heif_item_id id = 0;
        heif_context_get_primary_image_ID(_context.get(), &id);
        _photoDecoding = items.DecodingOf(id);
        heif_image_handle* thumbnail = nullptr;
        if (heif_image_handle_get_list_of_thumbnail_IDs(_photo.get(), &id, 1) == 1
            && !heif_image_handle_get_thumbnail(_photo.get(), id, &thumbnail).code) {
            _thumbnail.reset(thumbnail);
            _thumbnailDecoding = items.DecodingOf(id);
        }
    }

    int64_t MemoryNeeded(PixelSize wanted) const override
    {
        // The library reads the whole file from memory. A grid or an overlay is laid on a canvas of planes of the
        // full size, each coded picture decoded apart (the decoder's own picture and its copy, up to three full
        // planes), and the whole turned into RGBA, through RGBA of 16 bits for deeper samples; it is shrunk from
        // there.
        const auto* decoding = std::get_if<HeifItems::Decoding>(&DecodingFor(wanted));
        if (!decoding)
            return int64_t(_bytes.size());
        const int sampleBytes = decoding->bitsPerSample > 8 ? 2 : 1;
        const PixelSize canvas = decoding->canvas;
        const int64_t canvasBytes = decoding->isComposed ? BytesFor(canvas, 4 * sampleBytes) : 0;
        const int64_t partBytes = BytesFor({1, 1}, double(decoding->partPixels) * 2 * 3 * sampleBytes);
        const int64_t rgbaBytes = BytesFor(canvas, sampleBytes > 1 ? 4 + 8 : 4);
        return int64_t(_bytes.size()) + canvasBytes + partBytes + rgbaBytes
               + BytesFor(wanted.IsEmpty() ? canvas : wanted, 4);
    }

    QImage Decode(PixelSize wanted) override
    {
        // Nothing is decoded where the file contradicts itself, before the library allocates what it claims.
        if (const auto* failure = std::get_if<PhotoFailure>(&DecodingFor(wanted))) {
            _failure = *failure;
            return {};
        }
        const heif_image_handle* picture = IsThumbnailFor(wanted) ? _thumbnail.get() : _photo.get();
        heif_image* decoded = nullptr;
        const heif_error error =
            heif_decode_image(picture, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr);
        const Image image(decoded, heif_image_release);
        if (error.code == heif_error_Unsupported_feature) {
            PI_LOG(AREA_PI, LOG_WARN, "HEIF: %s", error.message);
            _failure = PhotoFailure::NotSupported;
            return {};
        }
        if (error.code || !image)
            return {};

        QImage result = Reduced(decoded, heif_image_handle_has_alpha_channel(picture), wanted);
        result.setColorSpace(ColorSpaceOf(_photo));
        return result;
    }

private:
    /// What decoding a picture takes, or why it cannot be decoded.
    using Judged = std::variant<HeifItems::Decoding, PhotoFailure>;

    /// The library decodes the whole picture, and only at its own size: it is shrunk while the library still holds
    /// it, so that it is never held twice.
    static QImage Reduced(const heif_image* decoded, bool hasAlpha, PixelSize wanted)
    {
        int stride = 0;
        const uint8_t* pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
        const PixelSize size{heif_image_get_width(decoded, heif_channel_interleaved),
                             heif_image_get_height(decoded, heif_channel_interleaved)};
        // Opaque pixels are scaled as they are; others are first premultiplied.
        const QImage view(pixels, size.width, size.height, stride,
                          hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
        const PixelSize reduced =
            wanted.IsEmpty() ? size
                             : PixelSize{std::min(wanted.width, size.width), std::min(wanted.height, size.height)};
        if (reduced == size)
            return view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return view.scaled(reduced.width, reduced.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    /// Whether the thumbnail is decoded in place of the photo: where it is at least as large as `wanted`, and can be.
    bool IsThumbnailFor(PixelSize wanted) const
    {
        return _thumbnail && SizeOf(_thumbnail.get()).width >= wanted.width
               && SizeOf(_thumbnail.get()).height >= wanted.height
               && std::holds_alternative<HeifItems::Decoding>(_thumbnailDecoding);
    }

    const Judged& DecodingFor(PixelSize wanted) const
    {
        return IsThumbnailFor(wanted) ? _thumbnailDecoding : _photoDecoding;
    }

    const std::span<const uint8_t> _bytes;
    const Context _context;
    const Handle _photo;
    Handle _thumbnail;
    Judged _photoDecoding = PhotoFailure::Damaged;
    Judged _thumbnailDecoding = PhotoFailure::Damaged;
};

/// Whether the photo that the file names is a picture of a codec that the library was built without, which it takes
/// for no picture at all.
bool IsOfUnknownCodec(const std::optional<HeifItems>& items)
{
    if (!items || !items->Primary() || !items->DeclaredSizeOf(*items->Primary()))
        return false;
    const auto decoding = items->DecodingOf(*items->Primary());
    const auto* failure = std::get_if<PhotoFailure>(&decoding);
    return failure && *failure == PhotoFailure::NotSupported;
}

} // namespace

std::unique_ptr<PhotoDecoder> OpenHeifPhoto(std::span<const uint8_t> bytes)
{
    constexpr size_t kSignatureLength = 12;
    if (bytes.size() < kSignatureLength || heif_check_filetype(bytes.data(), kSignatureLength) == heif_filetype_no)
        return nullptr;

    [[maybe_unused]] static const heif_error once = heif_init(nullptr);
    Context context(heif_context_alloc(), heif_context_free);
    heif_context_set_maximum_image_size_limit(context.get(), kLongestSide);
    heif_context_set_max_decoding_threads(context.get(), HeifItems::kDecodingThreads);
    heif_image_handle* photo = nullptr;
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr);
    if (!error.code)
        error = heif_context_get_primary_image_handle(context.get(), &photo);
    Handle handle(photo, heif_image_handle_release);
    const std::optional<HeifItems> items = HeifItems::Read(bytes);
    if (error.code) {
        PI_LOG(AREA_PI, LOG_WARN, "HEIF: %s", error.message);
        return IsOfUnknownCodec(items) ? UnsupportedPhoto(*items->DeclaredSizeOf(*items->Primary())) : nullptr;
    }
    if (!items)
        return nullptr;
    return std::make_unique<HeifPhotoDecoder>(bytes, std::move(context), std::move(handle), *items);
}

} // namespace AV
