// Encodes through FFmpeg alone, with the settings of the program's encoders, to show whether x264 loses pictures by
// itself, with no code of ours around it. Built with the sanitizers, its leak check at the end names each picture that
// was lost and where it was allocated; the tests' leak check holds no rule for x264, as no run of this has lost one.
//
// usage: encoder_race [ROUNDS]
// Each round runs three encoders at once, as an export's two parts and a rendering do, with the export's, the
// renderings' and the editing settings. Every other round closes them with pictures still inside, as a stopped export
// leaves its encoders; the others drain them first.

#include "platform/media/encoding/PictureEncoder.h"
#include "platform/media/ffmpeg/Ffmpeg.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <thread>

namespace {

constexpr int kWidth = 320, kHeight = 180;

/// Fills the picture with a gradient that moves and some noise, so that the encoder's frame types vary.
void Paint(AVFrame& frame, int index)
{
    av_frame_make_writable(&frame);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            frame.data[0][y * frame.linesize[0] + x] = uint8_t(x + y + 3 * index + std::rand() % 8);
    }
    for (int plane = 1; plane < 3; ++plane) {
        for (int y = 0; y < kHeight / 2; ++y) {
            for (int x = 0; x < kWidth / 2; ++x)
                frame.data[plane][y * frame.linesize[plane] + x] = uint8_t(128 + plane * index + x);
        }
    }
}

/// Hands the encoder `frames` pictures and takes its packets; with `drain`, also the pictures that it still holds.
void Encode(std::span<const AV::Options::Entry> settings, int threads, int frames, bool drain)
{
    const AVCodec* x264 = avcodec_find_encoder_by_name("libx264");
    const AV::CodecPtr codec(avcodec_alloc_context3(x264));
    codec->width = kWidth;
    codec->height = kHeight;
    codec->time_base = {1, 600};
    codec->framerate = {30, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->thread_count = threads;
    AV::Options options(settings);
    if (avcodec_open2(codec.get(), x264, options.Address()) < 0) {
        std::fprintf(stderr, "x264 cannot be opened\n");
        std::exit(EXIT_FAILURE);
    }

    const AV::FramePtr frame(av_frame_alloc());
    frame->format = codec->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    av_frame_get_buffer(frame.get(), 0);
    const AV::PacketPtr packet(av_packet_alloc());
    const auto takePackets = [&] {
        while (avcodec_receive_packet(codec.get(), packet.get()) == 0)
            av_packet_unref(packet.get());
    };
    for (int index = 0; index < frames; ++index) {
        Paint(*frame, index);
        frame->pts = 20 * index;
        avcodec_send_frame(codec.get(), frame.get());
        takePackets();
    }
    if (drain) {
        avcodec_send_frame(codec.get(), nullptr);
        takePackets();
    }
}

} // namespace

int main(int argc, char** argv)
{
    using AV::PictureEncoder;
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 1000;
    AV::SilenceFfmpeg();
    for (int round = 0; round < rounds; ++round) {
        const bool drain = round % 2 == 0;
        const int frames = 5 + round % 40;
        std::jthread part([&] { Encode(PictureEncoder::kDeliverySettings, 6, frames, drain); });
        std::jthread rendering([&] { Encode(PictureEncoder::kRenderingSettings, 0, frames, drain); });
        Encode(PictureEncoder::kEditingSettings, 0, frames, drain);
    }
    std::printf("%d rounds of three encoders\n", rounds);
    return EXIT_SUCCESS;
}
