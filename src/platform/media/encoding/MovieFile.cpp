#include "platform/media/encoding/MovieFile.h"

#include "base/UnfinishedFiles.h"
#include "platform/media/Errors.h"
#include "platform/media/Resolver.h"

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace AV {
namespace {

const char* MuxerFor(FileType type)
{
    constexpr const char* kMuxers[] = {"mov", "mp4", "ipod", "ipod"};
    return kMuxers[int(type)];
}

int ErrorOf(int systemResult)
{
    return systemResult < 0 ? AVERROR(errno) : 0;
}

/// Some file systems only admit that they are full when asked to make sure of the data.
int FlushToDisk(const std::string& path)
{
    const int file = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return ErrorOf(file);
    const int result = ErrorOf(fsync(file));
    close(file);
    return result == AVERROR(EINVAL) ? 0 : result;
}

} // namespace

MovieFile::MovieFile(const std::string& url, FileType type)
    : _path(ResolvePath(url))
    , _temporaryPath(Base::UnfinishedPathFor(_path))
{
    SilenceFfmpeg();
    AVFormatContext* context = nullptr;
    Check(avformat_alloc_output_context2(&context, nullptr, MuxerFor(type), ("file:" + _temporaryPath).c_str()));
    _context.reset(context);
    if (_path.empty())
        _error = Errors::CannotWrite(url, AVERROR(ENOENT));
}

MovieFile::~MovieFile()
{
    if (_context)
        avio_closep(&_context->pb);
    unlink(_temporaryPath.c_str());
}

std::string MovieFile::Folder() const
{
    return std::filesystem::path(_path).parent_path();
}

bool MovieFile::Check(int result)
{
    const std::scoped_lock lock(_mutex);
    return CheckLocked(result);
}

bool MovieFile::CheckLocked(int result)
{
    if (result < 0 && _error.description.empty())
        _error = Errors::CannotWrite(_path, result);
    return _error.description.empty();
}

bool MovieFile::IsGood() const
{
    const std::scoped_lock lock(_mutex);
    return _error.description.empty();
}

Error MovieFile::GetError() const
{
    const std::scoped_lock lock(_mutex);
    return _error;
}

bool MovieFile::Open(AVCodecContext* encoder, Options& options)
{
    if (!Check(encoder->codec ? 0 : AVERROR_ENCODER_NOT_FOUND))
        return false;
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return Check(avcodec_open2(encoder, nullptr, options.Address()));
}

int MovieFile::AddStream(const AVCodecContext& encoder)
{
    AVStream* stream = IsGood() ? avformat_new_stream(_context.get(), nullptr) : nullptr;
    if (!Check(stream ? avcodec_parameters_from_context(stream->codecpar, &encoder) : AVERROR(ENOMEM)))
        return -1;
    stream->time_base = encoder.time_base;
    return stream->index;
}

int MovieFile::AddStream(AVCodecContext* encoder, Options& options)
{
    return Open(encoder, options) ? AddStream(*encoder) : -1;
}

bool MovieFile::Begin()
{
    const std::string timescale = std::to_string(kTimescale);
    Options options{{"movflags", "+faststart+write_colr"},
                    {"movie_timescale", timescale.c_str()},
                    {"video_track_timescale", timescale.c_str()}};
    return IsGood() && Check(avio_open(&_context->pb, _context->url, AVIO_FLAG_WRITE))
           && Check(avformat_write_header(_context.get(), options.Address()));
}

bool MovieFile::Encode(AVCodecContext& encoder, int stream, const AVFrame* frame, int64_t packetDuration)
{
    return Encode(encoder, frame, packetDuration,
                  [&](PacketPtr packet) { return Write(stream, *packet, encoder.time_base); });
}

bool MovieFile::Encode(AVCodecContext& encoder, const AVFrame* frame, int64_t packetDuration, const PacketSink& sink)
{
    if (!IsGood() || !Check(avcodec_send_frame(&encoder, frame)))
        return false;
    for (;;) {
        PacketPtr packet(av_packet_alloc());
        const int result = packet ? avcodec_receive_packet(&encoder, packet.get()) : AVERROR(ENOMEM);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (!Check(result))
            return false;
        if (packet->duration == 0)
            packet->duration = packetDuration;
        if (!sink(std::move(packet)))
            return false;
    }
}

bool MovieFile::Write(int stream, AVPacket& packet, AVRational timeBase)
{
    packet.stream_index = stream;
    av_packet_rescale_ts(&packet, timeBase, _context->streams[stream]->time_base);
    const std::scoped_lock lock(_mutex);
    return CheckLocked(0) && CheckLocked(av_interleaved_write_frame(_context.get(), &packet));
}

bool MovieFile::Finish()
{
    return IsGood() && Check(_context->pb ? av_write_trailer(_context.get()) : AVERROR(EINVAL))
           && Check(avio_closep(&_context->pb)) && Check(FlushToDisk(_temporaryPath))
           && Check(ErrorOf(std::rename(_temporaryPath.c_str(), _path.c_str())));
}

} // namespace AV
