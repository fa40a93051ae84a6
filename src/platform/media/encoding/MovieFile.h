#pragma once

#include "platform/media/Error.h"
#include "platform/media/FileType.h"
#include "platform/media/ffmpeg/Ffmpeg.h"

#include <functional>
#include <mutex>
#include <string>

namespace AV {

/// A movie being written under a hidden name, which takes its real name in `Finish` and is otherwise
/// removed. After the first failure every call fails. Each stream may be encoded on a thread of its own once the file
/// has begun; the other calls come from one thread.
class MovieFile {
public:
    static constexpr int kTimescale = 600;

    MovieFile(const std::string& url, FileType type);
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;
    ~MovieFile();

    /// Takes a packet that an encoder gave, in the encoder's time base.
    using PacketSink = std::function<bool(PacketPtr packet)>;

    /// Opens an encoder whose packets are to be written into this file, with its headers kept apart from them.
    bool Open(AVCodecContext* encoder, Options& options);
    /// A stream for the packets of an opened encoder, whose index it answers. All streams come before `Begin`.
    int AddStream(const AVCodecContext& encoder);
    /// Both of the above.
    int AddStream(AVCodecContext* encoder, Options& options);
    bool Begin();
    /// Encodes a frame, or with null what the encoder still holds, and writes the packets that result.
    /// `packetDuration` is for the packets that have none.
    bool Encode(AVCodecContext& encoder, int stream, const AVFrame* frame, int64_t packetDuration);
    /// The same, but hands the packets to `sink` rather than writing them.
    bool Encode(AVCodecContext& encoder, const AVFrame* frame, int64_t packetDuration, const PacketSink& sink);
    /// Writes a packet of `stream` that is in `timeBase`, as `Encode` hands them on.
    bool Write(int stream, AVPacket& packet, AVRational timeBase);
    bool Finish();

    /// Where the movie is to be.
    const std::string& Path() const { return _path; }
    /// Where it is to be, and packets that wait for their turn are kept.
    std::string Folder() const;

    /// Notes the first negative FFmpeg result, and answers whether all has gone well so far.
    bool Check(int result);
    bool IsGood() const;
    Error GetError() const;

private:
    bool CheckLocked(int result);

    const std::string _path;
    const std::string _temporaryPath;
    std::unique_ptr<AVFormatContext, ReleaseByValue<avformat_free_context>> _context;
    mutable std::mutex _mutex; ///< Guards the writing of packets and `_error`.
    Error _error;
};

} // namespace AV
