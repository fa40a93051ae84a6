#pragma once

#include "platform/media/decoding/InputFile.h"

#include <limits>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace AV {

/// Turns one stream of a file into frames, skipping what is damaged. Times are the file's own, in
/// seconds. One thread at a time.
class StreamDecoder {
public:
    /// Null when the file or the stream's codec cannot be opened. With `tablesFrom`, the stream is read at the times
    /// that the file's tables give it (see `EditTiming::ByTables`), and its pictures before that time, in the file's
    /// seconds, are decoded for the others only, as those that an edit list hides.
    static std::unique_ptr<StreamDecoder> Open(const std::string& path, int streamIndex, int threads,
                                               std::optional<double> tablesFrom = std::nullopt);

    const AVStream& Stream() const { return *_file->streams[_streamIndex]; }
    /// The time of a frame that `Next` gave.
    double TimeOf(const AVFrame& frame) const { return Seconds(frame.pts); }
    /// Seconds of sound that lead a frame of sound and that the file's table leaves out of the stream, as the
    /// encoder's priming; nought for most frames. The frame's sound from there on begins at its time.
    double PrimingOf(const AVFrame& frame) const;

    /// The timestamps of the stream's packets in the order of the file, where its tables list every one of them, as
    /// MPEG-4's do, without those that an edit list hides. None for other containers.
    std::vector<int64_t> ListedTimestamps() const;

    /// The next frame in order of presentation, always with a `pts`. Null at the end, or once stopped.
    FramePtr Next(const std::stop_token& stop = {});
    /// The first picture of a stream that nothing has been read from, at the cost of one packet instead of a
    /// filled pipeline. It is timed as the stream's start even when an edit list hides it. Ends the decoding.
    FramePtr Glimpse();
    /// Whether data was lost since the last call.
    bool TakeDamage() { return std::exchange(_sawDamage, false); }

    /// Goes back or ahead to a frame at or before `time` from which decoding can start, or else to the
    /// start of the stream, and answers that frame.
    FramePtr Seek(double time, const std::stop_token& stop = {});
    /// Whether decoding last began at the very start of the stream.
    bool BeganAtStart() const { return _beganAtStart; }
    /// Whether a seek would reach `time` sooner than decoding on.
    bool IsWorthSeekingTo(double time) const;
    /// Allows leaving out frames that are no longer on show at `time` and that no other frame needs.
    void HurryTo(double time) { _hurryTo = time; }

private:
    StreamDecoder(std::string path, InputFile file, int streamIndex, CodecPtr codec, std::optional<double> tablesFrom);

    double Seconds(int64_t timestamp) const { return double(timestamp) * av_q2d(Stream().time_base); }
    int64_t Timestamp(double seconds) const;

    void Reset();
    void Rewind();
    bool JumpToKeyFrame(double from, double latest);
    bool ReadPacket();
    void SendPacket();
    bool IsDispensable(const AVPacket& packet);
    void Stamp(AVFrame& frame);

    const std::string _path;
    const EditTiming _timing;
    InputFile _file;
    const int _streamIndex;
    CodecPtr _codec; ///< Opened anew at a rewind.
    const PacketPtr _packet{av_packet_alloc()};
    const int64_t _hiddenBefore; ///< Packets shown before this `pts` are decoded for the others only.

    bool _hasPacket = false; ///< `_packet` was read and not yet sent.
    bool _isDraining = false;
    bool _sawDamage = false;
    bool _beganAtStart = true;
    std::optional<int64_t> _lastRead; ///< The decoding time of the last packet.
    int64_t _nextPts = 0;             ///< For a frame that has no time of its own.
    double _hurryTo = std::numeric_limits<double>::lowest();
    int64_t _latestDuePts = AV_NOPTS_VALUE; ///< Among the packets sent that were due by `_hurryTo`.
};

} // namespace AV
