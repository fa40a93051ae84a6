#include "platform/media/decoding/Inspection.h"

#include "platform/media/Errors.h"
#include "platform/media/decoding/DisplayGeometry.h"
#include "platform/media/decoding/EarlyStamps.h"
#include "platform/media/decoding/Resampler.h"
#include "platform/media/decoding/StreamDecoder.h"
#include "platform/media/decoding/TagReading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace AV {
namespace {

/// In seconds. A header that claims more is not believed.
constexpr double kLongestDuration = 7 * 24 * 3600;

/// A header's length is believed while the last packets end this close to it, in seconds. Rounding and the length of
/// the last frame part them by far less; a recording cut short, by far more.
constexpr double kEndSlack = 0.5;

/// What an MPEG-4 header of 32 bits writes for a length that it does not know: all ones.
constexpr int64_t kUnknownLength = 0xFFFFFFFF;

/// A track and the file's own times, in seconds, between which it runs.
struct FoundTrack {
    TrackInfo info;
    double start = 0;
    std::optional<double> statedEnd; ///< What the header says, where it says anything believable.
    double end = 0;

    int StreamIndex() const { return info.id - 1; }
};

std::span<AVStream* const> StreamsOf(const AVFormatContext& file)
{
    return {file.streams, file.nb_streams};
}

/// How many frames a stream holds: what its header states or, where it states nothing, as many as its length and its
/// frame rate make, the two as FFmpeg's probe of the streams gives them. Matroska states only the length of the file,
/// which then serves. A stream of unknown rate or length counts as many.
int64_t FrameCount(const AVFormatContext& file, const AVStream& stream)
{
    if (stream.nb_frames > 0)
        return stream.nb_frames;
    const AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    const double length = stream.duration > 0               ? double(stream.duration) * av_q2d(stream.time_base)
                          : file.duration != AV_NOPTS_VALUE ? double(file.duration) / AV_TIME_BASE
                                                            : 0;
    if (rate.num <= 0 || rate.den <= 0 || length <= 0 || length > kLongestDuration)
        return std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(std::llround(length * av_q2d(rate)), 1);
}

/// The streams that could be the main one of their type, likeliest first, ranked as a player ranks them: by how they
/// are marked, then by whether they hold more than a few frames, then by bit rate and by frame count; the earlier in
/// the file wins a tie. So a track of a few large stills beside a movie, as a phone keeps the best moments of a motion
/// photo, loses to the movie, in a container that states no bit rate or frame count as well.
std::vector<const AVStream*> Candidates(const AVFormatContext& file, AVMediaType type)
{
    constexpr int kSideshows = AV_DISPOSITION_ATTACHED_PIC | AV_DISPOSITION_TIMED_THUMBNAILS;
    std::vector<const AVStream*> streams;
    for (const AVStream* stream : StreamsOf(file)) {
        if (stream->codecpar->codec_type == type && !(stream->disposition & kSideshows))
            streams.push_back(stream);
    }
    std::ranges::stable_sort(streams, std::greater{}, [&file](const AVStream* stream) {
        constexpr int kForTheImpaired = AV_DISPOSITION_HEARING_IMPAIRED | AV_DISPOSITION_VISUAL_IMPAIRED;
        constexpr int64_t kFewFrames = 5;
        const bool isForEveryone = !(stream->disposition & kForTheImpaired);
        const bool isDefault = stream->disposition & AV_DISPOSITION_DEFAULT;
        const int marks = int(isForEveryone) + int(isDefault);
        // A player counts the frames that its probe of the streams decoded, which QuickTime and MPEG-4 files are spared
        // (see `OpenInputFile`); their headers state the count instead.
        const int64_t frames = FrameCount(file, *stream);
        const int64_t fewFrames = std::min(frames, kFewFrames);
        return std::tuple(marks, fewFrames, stream->codecpar->bit_rate, frames);
    });
    constexpr size_t kMostTried = 4;
    streams.resize(std::min(streams.size(), kMostTried));
    return streams;
}

/// Where a packet of a stream ends, in the file's own seconds; nothing for one without a time, or with a time that
/// lies too far from `start` to be believed.
std::optional<double> EndOfPacket(const AVFormatContext& file, const AVPacket& packet, double start)
{
    const int64_t time = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (time == AV_NOPTS_VALUE)
        return std::nullopt;
    const double end = (double(time) + double(packet.duration)) * av_q2d(file.streams[packet.stream_index]->time_base);
    return end - start <= kLongestDuration ? std::optional(end) : std::nullopt;
}

/// How the packets of a track are timed: as the readers of its pictures time them.
EditTiming TimingOf(const FoundTrack& track)
{
    return track.info.isTimedByTables ? EditTiming::ByTables : EditTiming::Applied;
}

/// Reads through the whole file, for the recordings that do not say how long they are.
double MeasureEnd(const std::string& path, const FoundTrack& track)
{
    const InputFile file = OpenInputFile(path, TimingOf(track));
    const PacketPtr packet(av_packet_alloc());
    double end = track.start;
    for (; file && av_read_frame(file.get(), packet.get()) >= 0; av_packet_unref(packet.get())) {
        const std::optional<double> packetEnd =
            packet->stream_index == track.StreamIndex() ? EndOfPacket(*file, *packet, track.start) : std::nullopt;
        end = std::max(end, packetEnd.value_or(end));
    }
    return end;
}

std::optional<double> StatedEnd(const AVFormatContext& file, const AVStream& stream, double start)
{
    if (file.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE || stream.duration == kUnknownLength)
        return std::nullopt;
    // Matroska states only where the file ends; the others state each stream's length.
    const double end = stream.duration > 0 ? start + double(stream.duration) * av_q2d(stream.time_base)
                                           : double(file.duration) / AV_TIME_BASE;
    return end > start && end - start <= kLongestDuration ? std::optional(end) : std::nullopt;
}

/// Where the packets of the tracks end, by stream index, as far as those from about `time` to the end of the file
/// show. Nothing is decoded, so any packet will do to start from. A track whose packets end before that has no entry.
std::map<int, double> EndsOfPacketsAfter(AVFormatContext& file, const std::vector<FoundTrack>& tracks, double time)
{
    std::map<int, double> ends;
    if (av_seek_frame(&file, -1, int64_t(time * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
        return ends;
    const PacketPtr packet(av_packet_alloc());
    for (; av_read_frame(&file, packet.get()) >= 0; av_packet_unref(packet.get())) {
        const auto track = std::ranges::find(tracks, packet->stream_index, &FoundTrack::StreamIndex);
        if (track == tracks.end())
            continue;
        if (const std::optional<double> end = EndOfPacket(file, *packet, track->start))
            ends[packet->stream_index] = std::max(ends[packet->stream_index], *end);
    }
    return ends;
}

/// Believes a stated length unless the last packets contradict it, as in a recording whose header was written before
/// it was cut short. Only the end of the file is read for that; a file that states no length, or a wrong one, is read
/// whole, since the packets that end a stream need not be the last ones stored.
void SettleEnds(const std::string& path, AVFormatContext& file, std::vector<FoundTrack>& tracks)
{
    std::optional<double> earliestStatedEnd;
    for (const FoundTrack& track : tracks) {
        if (track.statedEnd)
            earliestStatedEnd = std::min(*track.statedEnd, earliestStatedEnd.value_or(*track.statedEnd));
    }
    std::map<int, double> ends =
        earliestStatedEnd ? EndsOfPacketsAfter(file, tracks, *earliestStatedEnd) : std::map<int, double>{};
    // FFmpeg's own times put the last packets of a track that they put early as early as its first ones: they would
    // contradict a length that is right, and cut the track short.
    for (const FoundTrack& track : tracks) {
        if (!earliestStatedEnd || TimingOf(track) != EditTiming::ByTables)
            continue;
        ends.erase(track.StreamIndex());
        if (const InputFile byTables = OpenInputFile(path, EditTiming::ByTables))
            ends.merge(EndsOfPacketsAfter(*byTables, {track}, *earliestStatedEnd));
    }
    for (FoundTrack& track : tracks) {
        const auto packetsEnd = ends.find(track.StreamIndex());
        const bool isBelieved =
            track.statedEnd
            && (packetsEnd == ends.end() || std::abs(packetsEnd->second - *track.statedEnd) <= kEndSlack);
        track.end = isBelieved ? *track.statedEnd : MeasureEnd(path, track);
    }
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
        // Its start stays where FFmpeg places it, the start of the edit, so that its length and the sound stand as
        // they are.
        track.info.isTimedByTables = IsStampedEarly(path, stream.index);
    } else if (Resampler::IsPlausible(*frame)) {
        track.info.kind = TrackKind::Audio;
        track.info.sound = {frame->sample_rate, std::min(frame->ch_layout.nb_channels, 2)};
    } else {
        return std::nullopt;
    }
    track.start = decoder->TimeOf(*frame);
    track.statedEnd = StatedEnd(file, stream, track.start);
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
    std::vector<FoundTrack> tracks = file ? FindMainTracks(path, *file) : std::vector<FoundTrack>{};
    if (tracks.empty()) {
        info.error = Errors::Unreadable(path);
        return info;
    }
    // Taken before the end of the file is read, where a stream chained on may bring tags of its own.
    Tags tags = ReadTags(*file, *file->streams[tracks.front().StreamIndex()]);
    const bool hasCoverArt = FindCoverArt(*file) != nullptr;

    SettleEnds(path, *file, tracks);
    const double start = std::ranges::min(tracks, {}, &FoundTrack::start).start;
    const double end = std::ranges::max(tracks, {}, &FoundTrack::end).end;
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
    info.tags = std::move(tags);
    info.hasCoverArt = hasCoverArt;
    return info;
}

} // namespace AV
