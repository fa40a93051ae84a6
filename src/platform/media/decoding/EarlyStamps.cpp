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
// the stream's start. So a kept picture before that start is stamped wrong, and that is the sign. FFmpeg's newer
// handling of edit lists times the kept pictures by counting on from the decoding times of the samples, which meets
// the tables where the decoding steps are as even as the pictures' spacing, as in the files that FFmpeg writes or
// copies. Where the first steps are longer than the spacing, with composition offsets below zero, as in a phone's file
// whose first pictures decode slowly, and the edit hides those first samples, the counting puts every kept picture
// early by one amount, the first ones before the stream's start.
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
