#include "base/Assert.h"
#include "base/Cores.h"
#include "base/Text.h"
#include "benchmarks/support/Bench.h"
#include "benchmarks/support/media/ReferenceEdit.h"
#include "platform/media/ExportSession.h"
#include "platform/media/Player.h"
#include "platform/media/decoding/InputFile.h"
#include "support/TemporaryFolder.h"
#include "support/Waiting.h"

#include <chrono>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include <malloc.h>

namespace AV {
namespace {

using Bench::ReferenceEdit;

constexpr int kRate = 30;
constexpr int kClipFrames = ReferenceEdit::kClipSeconds * kRate;
constexpr AffineTransform kTo720p{2.0 / 3, 0, 0, 2.0 / 3};

TimeRange Frames(int64_t first, int64_t count)
{
    return {{first * 20, 600}, {count * 20, 600}};
}

/// Two picture tracks (ids 1 and 2), their two sound tracks and one for a song.
Composition EmptyEdit()
{
    return {.tracks = {{1, TrackKind::Video},
                       {2, TrackKind::Video},
                       {3, TrackKind::Audio},
                       {4, TrackKind::Audio},
                       {5, TrackKind::Audio}},
            .renderSize = {1280, 720}};
}

void Lay(Composition& edit, int side, const Segment& segment)
{
    edit.tracks[side].segments.push_back(segment);
    edit.tracks[side + 2].segments.push_back(segment);
}

Composition Dissolves()
{
    constexpr int kDissolve = ReferenceEdit::kDissolveSeconds * kRate;
    const ReferenceEdit& footage = ReferenceEdit::Get();
    const int count = int(footage.clips.size()), total = ReferenceEdit::kSeconds * kRate, step = total / count;
    Composition edit = EmptyEdit();
    for (int clip = 0; clip < count; ++clip) {
        const int side = clip % 2, start = clip * step, length = std::min(step + kDissolve, total - start);
        Lay(edit, side, {footage.clips[clip], 1, Frames(0, length), Frames(start, length)});
        Layer incoming{side + 1, kTo720p};
        if (clip > 0) {
            incoming.opacity.AddRamp(0, 1, Frames(start, kDissolve));
            edit.tracks[2 + side].volume.AddRamp(0, 1, Frames(start, kDissolve));
            edit.tracks[3 - side].volume.AddRamp(1, 0, Frames(start, kDissolve));
        }
        edit.instructions.push_back({Frames(start, step), {incoming, {2 - side, kTo720p}}});
    }
    edit.tracks[4].segments = {{footage.song, 1, Frames(0, total), Frames(0, total)}};
    return edit;
}

Composition ManyCuts()
{
    constexpr int kCuts = 300, kLength = 2 * kRate;
    const std::vector<std::string>& clips = ReferenceEdit::Get().clips;
    std::mt19937 random(1);
    Composition edit = EmptyEdit();
    for (int cut = 0; cut < kCuts; ++cut) {
        const TimeRange target = Frames(cut * kLength, kLength);
        Lay(edit, cut % 2, {clips[cut % clips.size()], 1, Frames(random() % (kClipFrames - kLength), kLength), target});
        edit.instructions.push_back({target, {{cut % 2 + 1, kTo720p}}});
    }
    return edit;
}

Bench::Cost Export(const Composition& edit, const std::string& path)
{
    malloc_trim(0);
    return Bench::Measure([&] {
        ExportSession session(std::make_shared<Composition>(edit), ExportPreset::Size1280x720);
        session.Start(path, FileType::QuickTime);
        session.Wait();
        KIV_ASSERT(session.Status() == ExportStatus::Completed);
    });
}

/// The options that x264 notes in the movie it encoded, but for how many threads it ran: the export's parts share the
/// threads that one encoder would take.
std::string EncoderSettingsOf(const std::string& path)
{
    std::string head(4 << 20, '\0');
    std::ifstream(path, std::ios::binary).read(head.data(), std::streamsize(head.size()));
    const size_t start = head.find("options: ");
    KIV_ASSERT(start != head.npos);
    const std::string settings = head.substr(start, head.find('\0', start) - start);
    return std::regex_replace(settings, std::regex(" (lookahead_)?threads=[0-9]+"), "");
}

/// Rounds of the export and the transcode in turns. A round's processor time moves with what else the machine runs
/// (single rounds of 0.92 to 1.10 of the transcode's under a heavy load), and with three rounds the median still
/// strayed from 0.85 to 1.02 from one run to the next on a quiet machine: seven narrow that by a third, for some 80
/// seconds more.
constexpr int kExportTurns = 7;
/// How much of the usable cores the export keeps busy at the least, from its start to its finished file, of the time
/// that other processes leave it there. The rest is the time in which its decoders seek and its encoders fill at the
/// start, and drain at the end. The median turn reads some 0.90 with the cores to itself, and 0.87 beside other work
/// that takes a quarter of them, whose threads still wait for the same caches and the host's scheduling.
constexpr double kLeastFill = 0.85;

/// How many cores the work kept busy on average.
double CoresBusy(const Bench::Cost& cost)
{
    return cost.processorMilliseconds / cost.milliseconds;
}

/// The export's time against the transcode's is what a user compares, but it moves with the cores that the machine's
/// other work leaves the transcode, whose encoder waits on its own threads: the transcode keeps from 4.8 to 6.4 of 8
/// cores busy as that work comes and goes. So that ratio is shown beside the transcode's cores, and the export is held
/// to what it decides: the processor time that its work takes, and how fully it keeps the cores busy.
void ReportAgainstTranscode(const Bench::InTurns& edit)
{
    using Bench::Cost;
    const int cores = Base::UsableCores();
    std::vector<double> transcodeBusy, fills, busy, left;
    for (const Cost& transcode : edit.reference)
        transcodeBusy.push_back(CoresBusy(transcode));
    // Other work on the cores takes processor time from the export, which then keeps fewer of them busy with nothing
    // changed in it: each turn is judged by what the others left it, as the kernel counts it for each core.
    for (const Cost& exported : edit.ours) {
        busy.push_back(CoresBusy(exported));
        left.push_back(cores - exported.othersProcessorMilliseconds / exported.milliseconds);
        fills.push_back(busy.back() / left.back());
    }
    for (std::vector<double>* figures : {&transcodeBusy, &fills, &busy, &left})
        std::ranges::sort(*figures);
    const auto median = [](const std::vector<double>& figures) { return figures[figures.size() / 2]; };

    Bench::Row headline = edit.RowOf("export of the reference edit / the transcode", &Cost::milliseconds, 0);
    headline.bound = Bench::Row::Bound::None;
    headline.note = Base::Format("the transcode kept %.1f of %d cores busy", median(transcodeBusy), cores);
    Bench::Report(headline);
    Bench::Report(edit.PairedRowOf("export of the reference edit: processor time / the transcode's",
                                   &Cost::processorMilliseconds, 1.0));
    Bench::Report({.name = "export of the reference edit: cores kept busy / cores left to it",
                   .ours = median(busy),
                   .reference = median(left),
                   .target = kLeastFill,
                   .unit = "cores",
                   .spread = {fills.front(), fills.back()},
                   .ratio = median(fills),
                   .bound = Bench::Row::Bound::AtLeast,
                   .note = Base::Format("of %d usable", cores)});
}

KIV_BENCHMARK(MediaExport)
{
    using Bench::Cost;
    const ReferenceEdit& footage = ReferenceEdit::Get();
    const Support::TemporaryFolder folder;
    const Composition dissolves = Dissolves();
    const Bench::InTurns edit = Bench::MeasureInTurns([&] { return Export(dissolves, folder.Path("edit.mov")); },
                                                      [&] { return footage.Transcode(); }, kExportTurns);
    KIV_ASSERT(EncoderSettingsOf(folder.Path("edit.mov")) == EncoderSettingsOf(footage.Transcoded()));
    ReportAgainstTranscode(edit);
    const double memory = Bench::Median(edit.ours, &Cost::peakMiB);
    Bench::Report({"export of the reference edit: peak memory / limit", memory, ReferenceEdit::kMemoryLimit, 1, "MiB"});

    const Composition manyCuts = ManyCuts();
    const Cost cuts = Export(manyCuts, folder.Path("cuts.mov"));
    const double editPerFrame = Bench::Median(edit.ours, &Cost::milliseconds) / double(dissolves.FrameCount());
    Bench::Report({"export of 300 cuts / reference edit: time per frame",
                   cuts.milliseconds / double(manyCuts.FrameCount()), editPerFrame, 1.3});
    Bench::Report({"export of 300 cuts / reference edit: memory", cuts.peakMiB, memory, 1.2, "MiB"});
}

/// Silence taken at the pace of the real clock, as a sound card takes it. The benchmarks run without a sound device,
/// and SDL's stand-in for one takes its buffers some 5% faster than real time.
class RealTimeSpeaker : public Speaker {
public:
    ~RealTimeSpeaker() override { RealTimeSpeaker::Stop(); }

    void Start(Pull pull) override
    {
        _thread = std::jthread([pull = std::move(pull)](const std::stop_token& stop) {
            constexpr int kFrames = 512, kSampleRate = 48000;
            constexpr std::chrono::nanoseconds kPeriod(1'000'000'000LL * kFrames / kSampleRate);
            std::vector<float> unheard(2 * kFrames);
            for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested(); due += kPeriod) {
                std::this_thread::sleep_until(due);
                pull(unheard);
            }
        });
    }

    void Stop() override { _thread = {}; }

private:
    std::jthread _thread;
};

KIV_BENCHMARK(MediaPlayback)
{
    Composition edit = Dissolves();
    edit.renderScale = 0.5;
    Player player(std::make_unique<RealTimeSpeaker>());
    int64_t dropped = 0, droppedAtCuts = 0;
    player.SetPictureHandler([&](const auto&, Base::MediaTime) {
        const int64_t lost = player.Statistics().picturesDropped - dropped;
        dropped += lost;
        for (const Instruction& clip : edit.instructions) {
            if (std::abs((player.CurrentTime() - clip.range.start).Seconds()) <= ReferenceEdit::kDissolveSeconds + 0.5)
                droppedAtCuts += lost;
        }
    });
    player.ReplaceItem(std::make_shared<PlayerItem>(edit));
    player.Play();
    KIV_ASSERT(Support::WaitUntil([&] { return !player.IsPlaying(); }));

    const auto frames = double(edit.FrameCount());
    Bench::Report({"playing the reference edit: dropped / all pictures", double(dropped), frames, 0.01, ""});
    Bench::Report({"playing the reference edit: dropped at cuts / all pictures", double(droppedAtCuts), frames, 0, ""});
    Bench::Report({"playing the reference edit: sound underruns / all pictures",
                   double(player.Statistics().soundUnderruns), frames, 0, ""});
}

/// The least that showing a frame takes: decoding up to it from its key frame, on all cores.
class BareDecoder {
public:
    explicit BareDecoder(const std::string& path)
        : _file(OpenInputFile(path))
        , _codec(avcodec_alloc_context3(avcodec_find_decoder(AV_CODEC_ID_H264)))
    {
        avcodec_parameters_to_context(_codec.get(), _file->streams[0]->codecpar);
        _codec->thread_count = 0;
        avcodec_open2(_codec.get(), nullptr, nullptr);
    }

    void DecodeUpTo(int frameNumber)
    {
        const int64_t target = av_rescale_q(frameNumber, {1, kRate}, _file->streams[0]->time_base);
        av_seek_frame(_file.get(), 0, target, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(_codec.get());
        const FramePtr frame(av_frame_alloc());
        const PacketPtr packet(av_packet_alloc());
        while (avcodec_receive_frame(_codec.get(), frame.get()) < 0 || frame->pts < target) {
            KIV_ASSERT(av_read_frame(_file.get(), packet.get()) >= 0);
            if (packet->stream_index == 0)
                avcodec_send_packet(_codec.get(), packet.get());
            av_packet_unref(packet.get());
        }
    }

private:
    const InputFile _file;
    const CodecPtr _codec;
};

void SeekAndWait(Player& player, int frame)
{
    bool isDone = false;
    player.Seek({frame, kRate}, SeekTolerance::Exact, [&](bool) { isDone = true; });
    while (!isDone) {
        Base::MainQueue().WaitForTask(1);
        Base::MainQueue().RunDue();
    }
}

KIV_BENCHMARK(MediaSeek)
{
    constexpr int kSeeks = 100, kLastFrame = 8 * kRate;
    Composition edit = Dissolves();
    edit.renderScale = 0.5;
    Player player;
    player.ReplaceItem(std::make_shared<PlayerItem>(edit));
    SeekAndWait(player, 0);
    BareDecoder bare(ReferenceEdit::Get().clips.front());

    const auto timeOf = [](const std::function<void(int)>& seek, int stride) {
        return Bench::Milliseconds(
                   [&] {
                       for (int count = 1; count <= kSeeks; ++count)
                           seek(count * stride % kLastFrame);
                   },
                   3)
               / kSeeks;
    };
    constexpr int kFarJump = 97;
    const auto seek = [&](int frame) { SeekAndWait(player, frame); };
    const double bareTime = timeOf([&](int frame) { bare.DecodeUpTo(frame); }, kFarJump);
    Bench::Report({"exact seek / bare decode from the key frame", timeOf(seek, kFarJump), bareTime, 1.3});
    Bench::Report({"step forward / bare decode from the key frame", timeOf(seek, 1), bareTime, 0.1});

    const auto jumpAbout = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            if (round % 10 == 0)
                player.ReplaceItem(std::make_shared<PlayerItem>(edit));
            SeekAndWait(player, round * 577 % int(edit.FrameCount()));
        }
        return Bench::PeakMemory();
    };
    Bench::ResetPeakMemory();
    const double early = jumpAbout(200);
    Bench::Report({"memory after 1,000 / 200 seeks and item replacements", jumpAbout(800), early, 1.2, "MiB"});
}

} // namespace
} // namespace AV
