#include "platform/media/decoding/StreamDecoder.h"

#include <algorithm>
#include <cmath>

namespace AV {
namespace {

constexpr int64_t kMaxPixels = 8192 * 8192;
constexpr int kMaxFailuresInARow = 1000;
/// Without an index, decoding across more seconds than this is taken to be slower than seeking.
constexpr double kLongestBlindDecode = 3;
/// A seek empties the decoder's pipeline, so it does not pay for a key frame this near.
constexpr double kShortestSeek = 0.2;

void KeepOnlyStream(AVFormatContext& file, int streamIndex)
{
    for (unsigned index = 0; index < file.nb_streams; ++index)
        file.streams[index]->discard = int(index) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

CodecPtr OpenCodec(const AVStream& stream, int threads)
{
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    CodecPtr codec(decoder ? avcodec_alloc_context3(decoder) : nullptr);
    if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0)
        return nullptr;
    codec->pkt_timebase = stream.time_base;
    codec->thread_count = threads;
    codec->max_pixels = kMaxPixels;
    return avcodec_open2(codec.get(), decoder, nullptr) < 0 ? nullptr : std::move(codec);
}

} // namespace

std::unique_ptr<StreamDecoder> StreamDecoder::Open(const std::string& path, int streamIndex, int threads,
                                                   std::optional<double> tablesFrom)
{
    InputFile file = OpenInputFile(path, tablesFrom ? EditTiming::ByTables : EditTiming::Applied);
    if (!file || unsigned(streamIndex) >= file->nb_streams)
        return nullptr;
    const AVStream& stream = *file->streams[streamIndex];
    CodecPtr codec = OpenCodec(stream, threads);
    if (!codec || stream.time_base.num <= 0 || stream.time_base.den <= 0)
        return nullptr;
    KeepOnlyStream(*file, streamIndex);
    return std::unique_ptr<StreamDecoder>(
        new StreamDecoder(path, std::move(file), streamIndex, std::move(codec), tablesFrom));
}

StreamDecoder::StreamDecoder(std::string path, InputFile file, int streamIndex, CodecPtr codec,
                             std::optional<double> tablesFrom)
    : _path(std::move(path))
    , _timing(tablesFrom ? EditTiming::ByTables : EditTiming::Applied)
    , _file(std::move(file))
    , _streamIndex(streamIndex)
    , _codec(std::move(codec))
    , _hiddenBefore(tablesFrom ? std::llround(*tablesFrom / av_q2d(Stream().time_base)) : INT64_MIN)
{
}

int64_t StreamDecoder::Timestamp(double seconds) const
{
    constexpr double kLimit = 1e18;
    return int64_t(std::clamp(std::floor(seconds / av_q2d(Stream().time_base)), -kLimit, kLimit));
}

FramePtr StreamDecoder::Next(const std::stop_token& stop)
{
    FramePtr frame(av_frame_alloc());
    for (int failures = 0; failures < kMaxFailuresInARow && !stop.stop_requested();) {
        const int result = avcodec_receive_frame(_codec.get(), frame.get());
        if (result >= 0) {
            Stamp(*frame);
            return frame;
        }
        if (result == AVERROR_EOF || (result == AVERROR(EAGAIN) && _isDraining))
            break;
        if (result == AVERROR(EAGAIN)) {
            SendPacket();
        } else {
            _sawDamage = true;
            ++failures;
        }
    }
    return nullptr;
}

// An encoder's first frame of sound holds its priming ahead of the sound. A file that states where the sound begins,
// by an edit list or by samples to skip, has FFmpeg drop the priming; a phone instead shortens the first packet's
// duration in the file's table to the length of the sound in it, and begins the second packet where that ends. The
// decoder still gives the whole frame, so the samples that the table has no room for are those that lead it. Only
// the stream's first frame, and only by more than a tick of the timestamps, which may round the duration of any frame.
double StreamDecoder::PrimingOf(const AVFrame& frame) const
{
    const AVStream& stream = Stream();
    if (frame.sample_rate <= 0 || frame.pkt_duration <= 0 || stream.start_time == AV_NOPTS_VALUE
        || frame.pts != stream.start_time)
        return 0;
    const double excess = double(frame.nb_samples) / frame.sample_rate - Seconds(frame.pkt_duration);
    return excess > av_q2d(stream.time_base) ? excess : 0;
}

std::vector<int64_t> StreamDecoder::ListedTimestamps() const
{
    std::vector<int64_t> timestamps;
    if (_file->iformat != av_find_input_format("mov"))
        return timestamps;
    AVStream* stream = _file->streams[_streamIndex];
    const int count = avformat_index_get_entries_count(stream);
    timestamps.reserve(size_t(std::max(count, 0)));
    for (int index = 0; index < count; ++index) {
        const AVIndexEntry* entry = avformat_index_get_entry(stream, index);
        if (!(entry->flags & AVINDEX_DISCARD_FRAME))
            timestamps.push_back(entry->timestamp);
    }
    return timestamps;
}

FramePtr StreamDecoder::Glimpse()
{
    _hasPacket = ReadPacket();
    if (!_hasPacket || !(_packet->flags & AV_PKT_FLAG_KEY) || Stream().start_time == AV_NOPTS_VALUE)
        return Next();

    _packet->flags &= ~AV_PKT_FLAG_DISCARD;
    SendPacket();
    avcodec_send_packet(_codec.get(), nullptr);
    _isDraining = true;
    if (FramePtr frame = Next()) {
        frame->pts = Stream().start_time;
        return frame;
    }
    Rewind();
    return Next();
}

void StreamDecoder::Stamp(AVFrame& frame)
{
    frame.pts = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : _nextPts;
    _nextPts = av_sat_add64(frame.pts, std::max<int64_t>(frame.pkt_duration, 1));
}

bool StreamDecoder::ReadPacket()
{
    for (int failures = 0; failures < kMaxFailuresInARow;) {
        av_packet_unref(_packet.get());
        const int result = av_read_frame(_file.get(), _packet.get());
        if (result == AVERROR_EOF)
            break;
        if (result < 0) {
            _sawDamage = true;
            ++failures;
        } else if (_packet->stream_index == _streamIndex && _packet->size > 0) {
            if (const int64_t time = _packet->dts != AV_NOPTS_VALUE ? _packet->dts : _packet->pts;
                time != AV_NOPTS_VALUE)
                _lastRead = time;
            if (_packet->pts != AV_NOPTS_VALUE && _packet->pts < _hiddenBefore)
                _packet->flags |= AV_PKT_FLAG_DISCARD;
            return true;
        }
    }
    return false;
}

void StreamDecoder::SendPacket()
{
    _isDraining = !std::exchange(_hasPacket, false) && !ReadPacket();
    _codec->skip_frame = !_isDraining && IsDispensable(*_packet) ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    if (avcodec_send_packet(_codec.get(), _isDraining ? nullptr : _packet.get()) < 0)
        _sawDamage = true;
}

// A frame is dispensable when a later one that is due as well has already been sent, as is the case for
// most B-frames on the way to a seek's target. Only H.264 marks its unreferenced frames dependably.
bool StreamDecoder::IsDispensable(const AVPacket& packet)
{
    if (_codec->codec_id != AV_CODEC_ID_H264 || packet.pts == AV_NOPTS_VALUE || Seconds(packet.pts) > _hurryTo
        || (packet.flags & AV_PKT_FLAG_DISCARD))
        return false;
    _latestDuePts = std::max(_latestDuePts, packet.pts);
    return packet.pts < _latestDuePts;
}

FramePtr StreamDecoder::Seek(double time, const std::stop_token& stop)
{
    // Containers seek by decoding time, by an index with holes or by guessing, and so may land too late.
    constexpr double kLeads[] = {0, 0.5, 2, 8, 32};
    const double start = Stream().start_time == AV_NOPTS_VALUE ? 0 : Seconds(Stream().start_time);
    for (const double lead : kLeads) {
        const bool isFreshAndNear = !_lastRead && !IsWorthSeekingTo(time - lead);
        if (time - lead <= start || isFreshAndNear)
            break;
        if (!JumpToKeyFrame(time - lead, time))
            continue;
        if (FramePtr frame = Next(stop); frame && TimeOf(*frame) <= time)
            return frame;
    }
    Rewind();
    return Next(stop);
}

bool StreamDecoder::JumpToKeyFrame(double from, double latest)
{
    Reset();
    _beganAtStart = false;
    _lastRead = _nextPts = Timestamp(from);
    if (av_seek_frame(_file.get(), _streamIndex, Timestamp(from), AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    while (!_hasPacket && ReadPacket() && Seconds(*_lastRead) <= latest)
        _hasPacket = _packet->flags & AV_PKT_FLAG_KEY;
    return _hasPacket && (_packet->pts == AV_NOPTS_VALUE || Seconds(_packet->pts) <= latest);
}

// Opening the file anew is the one way back to the start that works in every container, and it restores
// the skipping of encoder priming. The decoder is opened anew as well: a flush keeps some of what it decoded, as AAC
// keeps the shape of its last window, which shapes the first samples where no earlier ones come to settle it.
void StreamDecoder::Rewind()
{
    if (!_lastRead)
        return;
    Reset();
    InputFile file = OpenInputFile(_path, _timing);
    if (file && unsigned(_streamIndex) < file->nb_streams) {
        _file = std::move(file);
        KeepOnlyStream(*_file, _streamIndex);
        if (CodecPtr codec = OpenCodec(Stream(), _codec->thread_count))
            _codec = std::move(codec);
    } else {
        av_seek_frame(_file.get(), _streamIndex, 0, AVSEEK_FLAG_BACKWARD);
    }
    _beganAtStart = true;
    _lastRead.reset();
    _nextPts = 0;
}

void StreamDecoder::Reset()
{
    avcodec_flush_buffers(_codec.get());
    _hasPacket = _isDraining = _sawDamage = false;
    _latestDuePts = AV_NOPTS_VALUE;
}

bool StreamDecoder::IsWorthSeekingTo(double time) const
{
    AVStream* stream = _file->streams[_streamIndex];
    const double position = Seconds(_lastRead.value_or(stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time));
    if (_isDraining || time - position < kShortestSeek)
        return false;

    const int entries = avformat_index_get_entries_count(stream);
    const bool isIndexed = entries > 0 && avformat_index_get_entry(stream, entries - 1)->timestamp >= Timestamp(time);
    const AVIndexEntry* key = avformat_index_get_entry_from_timestamp(stream, Timestamp(time), AVSEEK_FLAG_BACKWARD);
    if (key && Seconds(key->timestamp) - position >= kShortestSeek)
        return true;
    return !isIndexed && time - position > kLongestBlindDecode;
}

} // namespace AV
