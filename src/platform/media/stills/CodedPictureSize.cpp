#include "platform/media/stills/CodedPictureSize.h"

#include "platform/media/ffmpeg/Ffmpeg.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace AV {
namespace {

using ParserPtr = std::unique_ptr<AVCodecParserContext, ReleaseByValue<av_parser_close>>;

/// The size at which a picture of `codec` is decoded, as FFmpeg's parser finds it in its first frame, with
/// `configuration` as the codec's extra data and `data` as one whole packet. Nothing where it finds none.
std::optional<PixelSize> ParsedSize(AVCodecID codec, std::span<const uint8_t> configuration,
                                    std::span<const uint8_t> data)
{
    if (configuration.size() > INT_MAX || data.size() > INT_MAX)
        return std::nullopt;
    SilenceFfmpeg();
    const ParserPtr parser(av_parser_init(codec));
    const CodecPtr context(avcodec_alloc_context3(nullptr));
    if (!parser || !context)
        return std::nullopt;
    // FFmpeg reads its buffers a little past their ends. The context frees its extra data.
    context->extradata = static_cast<uint8_t*>(av_mallocz(configuration.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!context->extradata)
        return std::nullopt;
    std::ranges::copy(configuration, context->extradata);
    context->extradata_size = int(configuration.size());
    std::vector<uint8_t> packet(data.size() + AV_INPUT_BUFFER_PADDING_SIZE);
    std::ranges::copy(data, packet.begin());

    parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
    uint8_t* parsed = nullptr;
    int parsedSize = 0;
    av_parser_parse2(parser.get(), context.get(), &parsed, &parsedSize, packet.data(), int(data.size()), AV_NOPTS_VALUE,
                     AV_NOPTS_VALUE, 0);
    // The parser for HEVC gives the size that the sequence parameter set codes, before it is cropped; the one for
    // AV1 gives only the size of the frame.
    const PixelSize size = codec == AV_CODEC_ID_AV1 ? PixelSize{parser->width, parser->height}
                                                    : PixelSize{parser->coded_width, parser->coded_height};
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;
    return size;
}

} // namespace

std::optional<PixelSize> HevcPictureSize(std::span<const uint8_t> configuration, std::span<const uint8_t> data)
{
    // The decoding library reads four bytes of length before each unit of the data, whatever length the record
    // states, and so does the parser here.
    constexpr size_t kLengthSizeAt = 21;
    if (configuration.size() <= kLengthSizeAt)
        return std::nullopt;
    std::vector<uint8_t> record(configuration.begin(), configuration.end());
    record[kLengthSizeAt] |= 3;
    return ParsedSize(AV_CODEC_ID_HEVC, record, data);
}

std::optional<PixelSize> Av1PictureSize(std::span<const uint8_t> configuration, std::span<const uint8_t> data)
{
    return ParsedSize(AV_CODEC_ID_AV1, configuration, data);
}

} // namespace AV
