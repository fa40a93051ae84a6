#include "platform/media/decoding/Inspection.h"

#include "platform/media/Errors.h"
#include "platform/media/decoding/DisplayGeometry.h"
#include "platform/media/decoding/Resampler.h"
#include "platform/media/decoding/StreamDecoder.h"
#include "platform/media/decoding/TagReading.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace AV {
namespace {

/// In seconds. A header that claims more is not believed.
constexpr double kLongestDuration = 7 * 24 * 3600;

/// A track and the file's own times, in seconds, between which it runs.
struct FoundTrack {
    TrackInfo info;
    double start = 0;
    double end = 0;
};

std::span<AVStream* const> StreamsOf(const AVFormatContext& file)
{
    return {file.streams, file.nb_streams};
}

/// The streams that could be the main one of their type, likeliest first.
std::vector<const AVStream*> Candidates(const AVFormatContext& file, AVMediaType type)
{
    constexpr int kSideshows = AV_DISPOSITION_ATTACHED_PIC | AV_DISPOSITION_TIMED_THUMBNAILS;
    std::vector<const AVStream*> streams;
    for (const AVStream* stream : StreamsOf(file)) {
        if (stream->codecpar->codec_type == type && !(stream->disposition & kSideshows))
            streams.push_back(stream);
    }
    std::ranges::stable_sort(streams, std::greater{}, [](const AVStream* stream) {
        return std::tuple(stream->nb_frames != 1, bool(stream->disposition & AV_DISPOSITION_DEFAULT),
                          int64_t(stream->codecpar->width) * stream->codecpar->height);
    });
    constexpr size_t kMostTried = 4;
    streams.resize(std::min(streams.size(), kMostTried));
    return streams;
}

/// Reads through the whole file, for the recordings that do not say how long they are.
double MeasureEnd(const std::string& path, int streamIndex, double start)
{
    const InputFile file = OpenInputFile(path);
    const PacketPtr packet(av_packet_alloc());
    double end = start;
    for (; file && av_read_frame(file.get(), packet.get()) >= 0; av_packet_unref(packet.get())) {
        const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (packet->stream_index != streamIndex || time == AV_NOPTS_VALUE)
            continue;
        const double packetEnd =
            (double(time) + double(packet->duration)) * av_q2d(file->streams[streamIndex]->time_base);
        if (packetEnd - start <= kLongestDuration)
            end = std::max(end, packetEnd);
    }
    return end;
}

std::optional<double> StatedEnd(const AVFormatContext& file, const AVStream& stream, double start)
{
    if (file.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return std::nullopt;
    // Matroska states only where the file ends; the others state each stream's length.
    const double end = stream.duration > 0 ? start + double(stream.duration) * av_q2d(stream.time_base)
                                           : double(file.duration) / AV_TIME_BASE;
    return end > start && end - start <= kLongestDuration ? std::optional(end) : std::nullopt;
}

std::optional<FoundTrack> Examine(const std::string& path, const AVFormatContext& file, const AVStream& stream)
{
    const auto decoder = StreamDecoder::Open(path, stream.index, 1);
    const bool isVideo = stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    const FramePtr frame = !decoder ? nullptr : isVideo ? decoder->Glimpse() : decoder->Next();
    if (!frame)
        return std::nullopt;

    FoundTrack track;
    track.info.id = stream.index + 1;
    if (isVideo) {
        const DisplayGeometry geometry = DisplayGeometry::Of(stream, *frame);
        track.info.naturalSize = geometry.naturalSize;
        track.info.rotation = geometry.rotation;
    } else if (Resampler::IsPlausible(*frame)) {
        track.info.kind = TrackKind::Audio;
        track.info.sound = {frame->sample_rate, std::min(frame->ch_layout.nb_channels, 2)};
    } else {
        return std::nullopt;
    }
    track.start = decoder->TimeOf(*frame);
    const std::optional<double> end = StatedEnd(file, stream, track.start);
    track.end = end ? *end : MeasureEnd(path, stream.index, track.start);
    return track;
}

/// Empty when the file is unreadable. A movie is still of use without its sound, but not without its picture.
std::vector<FoundTrack> FindMainTracks(const std::string& path, const AVFormatContext& file)
{
    std::vector<FoundTrack> tracks;
    for (const AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
        const auto candidates = Candidates(file, type);
        for (const AVStream* stream : candidates) {
            if (const auto track = Examine(path, file, *stream)) {
                tracks.push_back(*track);
                break;
            }
        }
        if (tracks.empty() && !candidates.empty())
            return {};
    }
    std::ranges::sort(tracks, {}, [](const FoundTrack& track) { return track.info.id; });
    return tracks;
}

} // namespace

const AVPacket* FindCoverArt(const AVFormatContext& file)
{
    for (const AVStream* stream : StreamsOf(file)) {
        if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) && stream->attached_pic.size > 0)
            return &stream->attached_pic;
    }
    return nullptr;
}

MediaInfo InspectFile(const std::string& path)
{
    MediaInfo info;
    const InputFile file = OpenInputFile(path);
    const std::vector<FoundTrack> tracks = file ? FindMainTracks(path, *file) : std::vector<FoundTrack>{};
    const double start = tracks.empty() ? 0 : std::ranges::min(tracks, {}, &FoundTrack::start).start;
    const double end = tracks.empty() ? 0 : std::ranges::max(tracks, {}, &FoundTrack::end).end;
    if (end <= start || end - start > kLongestDuration) {
        info.error = Errors::Unreadable(path);
        return info;
    }

    info.readable = true;
    info.origin = start;
    info.duration = MediaTime::FromSeconds(end - start, kFineTimescale);
    for (FoundTrack track : tracks) {
        track.info.extent = TimeRange::Between(MediaTime::FromSeconds(track.start - start, kFineTimescale),
                                               MediaTime::FromSeconds(track.end - start, kFineTimescale));
        info.tracks.push_back(track.info);
    }
    info.tags = ReadTags(*file, *file->streams[info.tracks.front().id - 1]);
    info.hasCoverArt = FindCoverArt(*file) != nullptr;
    return info;
}

} // namespace AV
