// Encodes through x264 alone, with no code of ours or FFmpeg's around it, to show that x264 loses pictures by itself.
// Built with the sanitizers, its leak check at the end counts each picture that was lost, as the tests' leak check
// would if its rule for `x264_malloc` were gone.
//
// usage: encoder_race [ROUNDS]
// Each round is one encoder with the export's preset, two frame threads and so x264's frame-type thread, fed a tiny
// picture up to two hundred times, so that the two threads meet often. Every other round closes the encoder with
// pictures still inside, as a stopped export leaves its encoders; the others drain it first. A lost picture is rare:
// some one in ten thousand rounds, more often with two of this running at once on three cores.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// After <cstdint>, which it needs and does not include.
#include <x264.h>

namespace {

constexpr int kSize = 64;

/// Fills the picture with a gradient that moves and some noise, so that the encoder's frame types vary.
void Paint(x264_picture_t& picture, int index)
{
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            picture.img.plane[0][y * picture.img.i_stride[0] + x] = uint8_t(x + y + 3 * index + std::rand() % 8);
    }
    for (int plane = 1; plane < 3; ++plane)
        std::memset(picture.img.plane[plane], 128 + plane * index, size_t(picture.img.i_stride[plane]) * kSize / 2);
}

/// Hands the encoder `frames` pictures; with `drain`, also takes those that it still holds before it is closed.
void Encode(int frames, bool drain)
{
    x264_param_t settings;
    x264_param_default_preset(&settings, "veryfast", nullptr);
    settings.i_width = kSize;
    settings.i_height = kSize;
    settings.i_csp = X264_CSP_I420;
    settings.i_fps_num = 30;
    settings.i_fps_den = 1;
    settings.i_threads = 2;
    settings.i_bframe = 2;
    settings.rc.i_rc_method = X264_RC_CRF;
    settings.rc.f_rf_constant = 20;
    settings.i_log_level = X264_LOG_NONE;
    x264_t* const encoder = x264_encoder_open(&settings);
    if (encoder == nullptr) {
        std::fprintf(stderr, "x264 cannot be opened\n");
        std::exit(EXIT_FAILURE);
    }

    x264_picture_t picture, encoded;
    x264_picture_alloc(&picture, X264_CSP_I420, kSize, kSize);
    x264_nal_t* units = nullptr;
    int unitCount = 0;
    for (int index = 0; index < frames; ++index) {
        Paint(picture, index);
        picture.i_pts = index;
        x264_encoder_encode(encoder, &units, &unitCount, &picture, &encoded);
    }
    while (drain && x264_encoder_delayed_frames(encoder) > 0)
        x264_encoder_encode(encoder, &units, &unitCount, nullptr, &encoded);
    x264_picture_clean(&picture);
    x264_encoder_close(encoder);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 1000;
    for (int round = 0; round < rounds; ++round)
        Encode(3 + round % 200, round % 2 == 0);
    // Said before the leak check, which ends the process at once when it finds a picture lost.
    std::printf("%d encodes\n", rounds);
    std::fflush(stdout);
    return EXIT_SUCCESS;
}
