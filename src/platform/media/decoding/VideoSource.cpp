#include "platform/media/decoding/VideoSource.h"

#include "base/Cores.h"
#include "platform/media/Errors.h"
#include "platform/media/Resolver.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace AV {
namespace {

int DecoderThreads(CoreUse cores, PixelSize size)
{
    // Small pictures decode faster than many threads start.
    if (int64_t(size.width) * size.height <= 640 * 480)
        return 2;
    // Each thread holds a context and a frame of its own, some 8 MiB for a decoder of 1080p. Beside an encoder that
    // takes most of the cores, three keep a reader that decodes ahead in step with it as well as four; beside one of
    // two, which go at half the pace each, two do. A rendering job's readers each decode one picture ahead of a frame
    // that takes longer to draw, and a montage holds four at once: two threads each keep them ahead.
    constexpr int kMostThreads[] = {2, 3, 2, 4, 8};
    return std::clamp(Base::UsableCores(), 1, kMostThreads[int(cores)]);
}

/// Where the picture's time 0 lies, in the file's own seconds: at the file's origin, as for its sound, so that what was
/// recorded at one moment is heard and seen at one moment however late the picture starts.
double StartOfPicture(const MediaInfo& info)
{
    return info.origin;
}

/// Where a picture that FFmpeg's own times put early is read by the file's tables, from the start of its edit in the
/// file's own seconds. That start is the track's, which the inspection leaves where FFmpeg gives it.
std::optional<double> TablesFrom(const MediaInfo& info, const TrackInfo& track)
{
    return track.isTimedByTables ? std::optional(info.origin + track.extent.start.Seconds()) : std::nullopt;
}

/// How far, in ticks, the times of decoding run behind those of presentation, as the stream's first picture shows. The
/// start of the stream does not: an edit list that starts between key frames keeps the pictures before it, with times
/// of their own, for decoding only.
int64_t Reordering(AVFormatContext& file, const AVStream& stream)
{
    for (AVStream* each : std::span(file.streams, file.nb_streams))
        each->discard = each == &stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    const PacketPtr packet(av_packet_alloc());
    const int result = av_read_frame(&file, packet.get());
    if (result < 0 || packet->pts == AV_NOPTS_VALUE || packet->dts == AV_NOPTS_VALUE)
        return 0;
    return std::max<int64_t>(packet->pts - packet->dts, 0);
}

double Midpoint(double earlier, double later)
{
    return earlier + (later - earlier) / 2;
}

} // namespace

std::unique_ptr<VideoSource> VideoSource::Open(const std::string& url, CoreUse cores, Error* error)
{
    const auto info = Probe(url);
    const std::string path = ResolvePath(url);
    const TrackInfo* track = info->Track(TrackKind::Video);
    auto decoder = track ? StreamDecoder::Open(path, track->id - 1, DecoderThreads(cores, track->naturalSize),
                                               TablesFrom(*info, *track))
                         : nullptr;
    if (decoder)
        return std::unique_ptr<VideoSource>(new VideoSource(info, std::move(decoder)));
    Errors::Report(error, !info->readable ? info->error : track ? Errors::Unreadable(path) : Errors::NoPicture(path));
    return nullptr;
}

PictureIndex VideoSource::IndexOf(const std::string& url)
{
    const auto info = Probe(url);
    const TrackInfo* track = info->Track(TrackKind::Video);
    const InputFile file =
        track ? OpenInputFile(ResolvePath(url), TablesFrom(*info, *track) ? EditTiming::ByTables : EditTiming::Applied)
              : nullptr;
    if (!file || unsigned(track->id - 1) >= file->nb_streams)
        return {};
    AVStream* stream = file->streams[track->id - 1];
    const int count = avformat_index_get_entries_count(stream);
    if (count == 0)
        return {};
    std::vector<PictureIndex::Entry> entries;
    entries.reserve(size_t(count));
    std::optional<int> key; // The latest key frame so far.
    for (int index = 0; index < count; ++index) {
        const AVIndexEntry& entry = *avformat_index_get_entry(stream, index);
        if (entry.flags & AVINDEX_KEYFRAME)
            key = index;
        entries.push_back({entry.timestamp, key ? index - *key : 0});
    }
    return {std::move(entries), av_q2d(stream->time_base), StartOfPicture(*info), Reordering(*file, *stream)};
}

VideoSource::VideoSource(std::shared_ptr<const MediaInfo> info, std::unique_ptr<StreamDecoder> decoder)
    : _info(std::move(info))
    , _decoder(std::move(decoder))
    , _start(StartOfPicture(*_info))
{
}

double VideoSource::DueBy(double time) const
{
    return std::min(time, _info->duration.Seconds());
}

bool VideoSource::MoveTo(double time, const std::stop_token& stop)
{
    const double due = DueBy(time);
    _hurriedTo = due;
    _decoder->HurryTo(due + _start);
    if (NeedsSeek(due))
        Seek(due, stop);
    while (HasFrame() && Following(stop) && Midpoint(FrameTime(), TimeOf(*_following)) <= due)
        Step();
    return HasFrame() && !stop.stop_requested();
}

bool VideoSource::MoveNear(double time, const std::stop_token& stop)
{
    if (!NeedsSeek(DueBy(time)))
        return MoveTo(time, stop);
    // Any frame after the key frame may be asked for next.
    _hurriedTo = std::numeric_limits<double>::lowest();
    _decoder->HurryTo(_hurriedTo);
    Seek(DueBy(time), stop);
    return HasFrame();
}

bool VideoSource::StepBefore(double end)
{
    if (!Following({}) || TimeOf(*_following) >= end - 0.5 / kFineTimescale)
        return false;
    Step();
    return true;
}

void VideoSource::Step()
{
    // The decoder may have left out frames between the two that were due by the hurried time.
    const double following = TimeOf(*_following);
    _shownFrom = following <= _hurriedTo ? following : Midpoint(FrameTime(), following);
    _current = std::move(_following);
}

bool VideoSource::NeedsSeek(double due) const
{
    if (!_current)
        return true;
    if (due < _shownFrom)
        return true;
    if (_following && due < Midpoint(FrameTime(), TimeOf(*_following)))
        return false;
    return _decoder->IsWorthSeekingTo(due + _start);
}

void VideoSource::Seek(double due, const std::stop_token& stop)
{
    _following.reset();
    _deinterlacer.reset();
    _awaitsKeyFrame = false;
    _current = _decoder->Seek(due + _start, stop);
    // Frames that lean on the time before a key frame fail after a seek, which is no damage.
    _decoder->TakeDamage();
    if (_current && !_geometry)
        _geometry = DisplayGeometry::Of(_decoder->Stream(), *_current);
    _current = Deinterlaced(std::move(_current), stop);
    // Nothing is known of the picture before the one that a seek lands on, except at the start.
    const bool isFirst = _decoder->BeganAtStart() || !_current;
    _shownFrom = isFirst ? std::numeric_limits<double>::lowest() : FrameTime();
}

const AVFrame* VideoSource::Following(const std::stop_token& stop)
{
    if (!_following)
        _following = Deinterlaced(NextIntact(stop), stop);
    return _following.get();
}

// What follows a damaged frame is smeared until the next key frame.
FramePtr VideoSource::NextIntact(const std::stop_token& stop)
{
    while (FramePtr frame = _decoder->Next(stop)) {
        const bool isDamaged = frame->decode_error_flags != 0 || (frame->flags & AV_FRAME_FLAG_CORRUPT);
        _awaitsKeyFrame |= _decoder->TakeDamage();
        _awaitsKeyFrame = isDamaged || (_awaitsKeyFrame && !frame->key_frame);
        if (!_awaitsKeyFrame)
            return frame;
    }
    return nullptr;
}

FramePtr VideoSource::Deinterlaced(FramePtr frame, const std::stop_token& stop)
{
    if (!_deinterlacer && frame && frame->interlaced_frame)
        _deinterlacer = Deinterlacer::Create(*frame);
    if (!_deinterlacer)
        return frame;
    while (!stop.stop_requested()) {
        const bool isEnd = !frame;
        if (FramePtr picture = _deinterlacer->Filter(std::move(frame)); picture || isEnd)
            return picture;
        frame = NextIntact(stop);
    }
    return nullptr;
}

} // namespace AV
