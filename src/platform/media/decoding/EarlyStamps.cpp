#include "platform/media/decoding/EarlyStamps.h"

#include "platform/media/decoding/InputFile.h"

#include <algorithm>

namespace AV {
namespace {

/// A decoder of H.264 or HEVC holds at most 16 pictures back, so the earliest of the kept ones is among the first 16
/// that it is given.
constexpr int kReordered = 16;
/// Packets read at most, those that the edit hides among them; past that, the pictures kept so far decide.
constexpr int kMostRead = 4096;

} // namespace

// FFmpeg gives the stream its start from the edit list alone, before any sample is read: the time at which the edit
// begins. The pictures that the edit keeps are those whose composition times fall within it, and a file stamped right
// shows each at its composition time less the edit's start in the media, which lies within the edit: never before
// the stream's start. FFmpeg's newer handling of edit lists counts the times of the kept pictures on from the
// decoding time of the first, leaving out the decoding steps of the pictures that the edit hides. Where those steps
// are longer than the pictures' spacing, as in a phone's file that decodes its first pictures slowly, that counting
// puts every kept picture early by as much, and the first before the stream's start: that is the sign. Steps as long
// as the spacing, as in the files that FFmpeg writes or copies, cancel out and leave the times right.
bool IsStampedEarly(const std::string& path, int streamIndex)
{
    const InputFile file = OpenInputFile(path);
    if (!file || file->iformat != av_find_input_format("mov") || unsigned(streamIndex) >= file->nb_streams)
        return false;
    const AVStream& stream = *file->streams[streamIndex];
    if (stream.start_time == AV_NOPTS_VALUE)
        return false;
    for (AVStream* each : std::span(file->streams, file->nb_streams))
        each->discard = each == &stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    const PacketPtr packet(av_packet_alloc());
    int64_t earliest = INT64_MAX;
    int kept = 0;
    for (int read = 0; kept < kReordered && read < kMostRead; ++read) {
        av_packet_unref(packet.get());
        if (av_read_frame(file.get(), packet.get()) < 0)
            break;
        const bool isKept = packet->stream_index == streamIndex && !(packet->flags & AV_PKT_FLAG_DISCARD);
        if (isKept && packet->pts != AV_NOPTS_VALUE) {
            earliest = std::min(earliest, packet->pts);
            ++kept;
        }
    }
    return earliest < stream.start_time;
}

} // namespace AV
