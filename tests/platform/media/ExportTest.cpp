#include "platform/media/MediaTest.h"

#include "base/File.h"
#include "platform/media/FrameReader.h"
#include "platform/media/encoding/PartPlan.h"
#include "platform/media/rendering/SoundMixer.h"
#include "support/Waiting.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <numbers>
#include <random>
#include <tuple>

#include <sys/resource.h>

namespace AV {
namespace {

using ExportTest = MediaTest;
using testing::HasSubstr;

constexpr int kSamplesPerFrame = 1600;

float Peak(const std::vector<float>& sound, double seconds)
{
    return std::ranges::max(std::span(sound).subspan(size_t(seconds * 48000) - 120, 240));
}

/// The number of the frame nearest to `time` in a movie of `framesPerSecond` that keeps the first `keptOfTen` of
/// every ten frames.
int NearestKept(double time, double framesPerSecond, int keptOfTen)
{
    int nearest = 0;
    for (int frame = std::max(int(time * framesPerSecond) - 10, 0); frame <= int(time * framesPerSecond) + 10;
         ++frame) {
        const auto distance = [&](int each) { return std::abs(each / framesPerSecond - time); };
        if (frame % 10 < keptOfTen && distance(frame) < distance(nearest))
            nearest = frame;
    }
    return nearest;
}

TEST_F(ExportTest, AHundredCutsOverTenMinutesKeepEveryFrameAndTheSoundInStep)
{
    struct Source {
        std::string rate;
        double framesPerSecond;
        int keptOfTen = 10; ///< Fewer make the rate variable.
        std::string url = {};
    };
    Source sources[] = {{"24000/1001", 24000 / 1001.0}, {"30000/1001", 30000 / 1001.0}, {"60", 60}, {"50", 50, 4}};
    for (Source& source : sources) {
        source.url = MakeMovie(Path(source.rate + ".mp4"),
                               {.seconds = 12,
                                .width = 64,
                                .height = 36,
                                .frameRate = source.rate,
                                .sound = Sound::Clicks,
                                .filter = "select='lt(mod(n,10)," + std::to_string(source.keptOfTen) + ")'",
                                .options = {"-fps_mode", "vfr"}});
    }

    constexpr int kClipFrames = 180;
    std::mt19937 random(1);
    std::vector<Segment> segments;
    for (int clip = 0; clip < 100; ++clip)
        segments.push_back(
            {sources[clip % 4].url, 1, Frames(random() % 170, kClipFrames), Frames(clip * kClipFrames, kClipFrames)});
    Composition composition = Sequence(segments);
    composition.renderSize = {64, 36};
    const std::string path = Export(composition);

    const std::vector<Picture> frames = DecodeFrames(path, 32, 8);
    const std::vector<float> sound = DecodeSound(path);
    ASSERT_EQ(frames.size(), 100u * kClipFrames);
    for (size_t index = 0; index < frames.size(); ++index) {
        const Source& source = sources[index / kClipFrames % 4];
        const int64_t sourceFrame =
            segments[index / kClipFrames].source.start.value / 20 + int64_t(index % kClipFrames);
        ASSERT_EQ(FrameNumber(frames[index]),
                  NearestKept(double(sourceFrame) / 30, source.framesPerSecond, source.keptOfTen))
            << index;
        const float peak = std::ranges::max(std::span(sound).subspan(index * kSamplesPerFrame, 240));
        ASSERT_EQ(peak > 0.4, sourceFrame % 30 == 0) << index;
    }
}

/// Each line of what `ffprobe` says about the movie's pictures, in their order.
std::vector<std::string> PictureEntries(const std::string& path, const std::string& entries)
{
    std::vector<std::string> lines;
    std::istringstream text(ProbeEntries(path, "frame=media_type," + entries));
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with("video,"))
            lines.push_back(line.substr(6));
    }
    return lines;
}

/// How far, in seconds, the sound strays at worst from the picture laid before it in the file, reading the file from
/// its start: positive where the sound runs ahead.
std::pair<double, double> SoundStraysFromPictures(const std::string& path)
{
    std::vector<std::tuple<int64_t, bool, double>> packets; // Where each lies, whether sound, and when it plays.
    std::istringstream text(ProbeEntries(path, "packet=codec_type,dts_time,pos"));
    for (std::string type, time, position;
         std::getline(text, type, ',') && std::getline(text, time, ',') && std::getline(text, position);) {
        packets.emplace_back(std::stoll(position), type == "audio", std::stod(time));
    }
    std::ranges::sort(packets);
    double picture = 0, ahead = 0, behind = 0;
    for (const auto& [position, isSound, time] : packets) {
        if (!isSound)
            picture = time;
        ahead = std::max(ahead, isSound ? time - picture : 0);
        behind = std::max(behind, isSound ? picture - time : 0);
    }
    return {ahead, behind};
}

size_t EncodersOf(const std::string& path)
{
    const std::string bytes = *Base::ReadFile(path);
    size_t count = 0;
    for (size_t at = bytes.find("x264 - core"); at != bytes.npos; at = bytes.find("x264 - core", at + 1))
        ++count;
    return count;
}

TEST_F(ExportTest, APictureEncodedInPartsPlaysAsIfEncodedWhole)
{
    constexpr int kFrames = 360;
    const Composition composition = Sequence({{MakeMovie(Path("a.mp4"), {.seconds = 12, .keyFrameDistance = 250}), 1,
                                               Frames(0, kFrames), Frames(0, kFrames)}});
    const std::vector<FrameRun> parts = PlanParts(composition, composition.renderSize, 2);
    ASSERT_EQ(parts.size(), 2u);
    const int cut = int(parts[1].first);
    const std::string inParts = ExportInParts(composition, 2, "parts.mov");
    const std::string whole = ExportInParts(composition, 1, "whole.mov");
    EXPECT_EQ(EncodersOf(inParts), 2u);
    EXPECT_EQ(EncodersOf(whole), 1u);

    RunFfmpeg({"-xerror", "-i", inParts, "-f", "null", "-"});
    const std::string length = "h264,12.000000,360\naac,12.000000,564";
    EXPECT_EQ(ProbeEntries(inParts, "stream=codec_name,nb_frames,duration"), length);
    EXPECT_EQ(ProbeEntries(whole, "stream=codec_name,nb_frames,duration"), length);
    const std::vector<std::string> times = PictureEntries(inParts, "key_frame,pts");
    ASSERT_EQ(times.size(), size_t(kFrames));
    for (int frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(times[size_t(frame)].substr(2, times[size_t(frame)].find_first_of(',', 2) - 2),
                  std::to_string(frame * 20))
            << frame;
    EXPECT_EQ(times[size_t(cut)][0], '1') << "a key frame at the join";

    const std::vector<Picture> ours = DecodeFrames(inParts, 160, 90), theirs = DecodeFrames(whole, 160, 90);
    ASSERT_EQ(ours.size(), size_t(kFrames));
    for (int frame = 0; frame < kFrames; ++frame)
        ASSERT_EQ(FrameNumber(ours[size_t(frame)]), frame);
    for (const int frame : {cut - 2, cut - 1, cut, cut + 1})
        EXPECT_TRUE(PicturesMatch(ours[size_t(frame)], theirs[size_t(frame)], 12, 0.01)) << frame;

    // The sound is made ahead of the pictures, and yet lies beside them in the file, so that it plays as it loads.
    const auto [ahead, behind] = SoundStraysFromPictures(inParts);
    EXPECT_LT(ahead, 0.5);
    EXPECT_LT(behind, 0.5);
}

TEST_F(ExportTest, ProgressRisesSteadilyWhileThePartsAreEncoded)
{
    // Pictures alone, which set the pace.
    const std::string url = MakeMovie(Path("a.mp4"), {.seconds = 2, .width = 640, .height = 360});
    const Composition composition{.tracks = {{1, TrackKind::Video, {{url, 1, Frames(0, 60), Frames(0, 900)}}}},
                                  .instructions = {{kForever, {{1}}}},
                                  .renderSize = {640, 360}};
    ExportSession session(std::make_shared<Composition>(composition), ExportPreset::Size1280x720, 2);
    const auto start = std::chrono::steady_clock::now();
    session.Start(Path("a.mov"), FileType::QuickTime);
    std::vector<float> readings{0};
    std::optional<std::chrono::steady_clock::time_point> halfway;
    while (session.Status() == ExportStatus::Waiting || session.Status() == ExportStatus::Exporting) {
        if (const float progress = session.Progress(); progress != readings.back())
            readings.push_back(progress);
        if (!halfway && readings.back() >= 0.5f)
            halfway = std::chrono::steady_clock::now();
        std::this_thread::yield();
    }
    const auto end = std::chrono::steady_clock::now();
    readings.push_back(session.Progress());

    ASSERT_EQ(session.Status(), ExportStatus::Completed);
    EXPECT_EQ(readings.back(), 1);
    EXPECT_TRUE(std::ranges::is_sorted(readings));
    EXPECT_GT(readings.size(), 20u);
    for (size_t index = 1; index < readings.size(); ++index)
        EXPECT_LT(readings[index] - readings[index - 1], 0.25) << readings[index - 1];
    // Both parts are encoded at once, so the second half of the progress is not just the later part being written.
    ASSERT_TRUE(halfway);
    EXPECT_GT(std::chrono::duration<double>(end - *halfway) / (end - start), 0.25);
}

TEST_F(ExportTest, ColourBarsSurviveTwoGenerations)
{
    const std::vector<Pixel> bars = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                                     {191, 0, 191},   {191, 0, 0},   {0, 0, 191},   kBlack};
    const Picture strip{8, 1, bars};
    strip.SavePNG(Path("bars.png"));

    for (const auto& [matrix, range] :
         {std::pair{"smpte170m", "tv"}, {"smpte170m", "pc"}, {"bt709", "tv"}, {"bt709", "pc"}}) {
        std::string path = Path(std::string(matrix) + range + ".mp4");
        RunFfmpeg({"-i", Path("bars.png"), "-vf",
                   std::string("scale=256:144:flags=neighbor,scale=flags=accurate_rnd:out_color_matrix=") + matrix
                       + ":out_range=" + range,
                   "-pix_fmt", "yuv420p", "-colorspace", matrix, "-color_range", range, "-qp", "1", path});
        for (const char* generation : {"first.mov", "second.mov"}) {
            path = Export(Composition::OfFile(path), generation);
            const Picture theirs = DecodeFrames(path).front(), ours = ToPicture(ReadThumbnail(path, {}, {64, 36}));
            for (int bar = 0; bar < 8; ++bar) {
                EXPECT_TRUE(IsNear(theirs.At(bar * 8 + 4, 18), bars[bar], 3)) << matrix << range << generation;
                EXPECT_TRUE(IsNear(ours.At(bar * 8 + 4, 18), bars[bar], 3)) << matrix << range << generation;
            }
        }
    }
}

TEST_F(ExportTest, HoldsStretchesAndLeavesGaps)
{
    const std::string url = MakeMovie(Path("a.mp4"), {.frameRate = "60", .firstNumber = 100});
    std::vector<int> numbers;
    const Composition composition = Sequence({{url, 1, Frames(5, 1), Frames(0, 3)},
                                              Segment::Empty(Frames(3, 1)),
                                              {url, 1, Frames(0, 2), Frames(4, 4)},
                                              {url, 1, Frames(29, 3), Frames(8, 3)}});
    for (const Picture& frame : DecodeFrames(Export(composition)))
        numbers.push_back(FrameNumber(frame));
    EXPECT_EQ(numbers, (std::vector{110, 110, 110, 0, 100, 101, 102, 103, 158, 159, 159}));
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// How a movie is made, as options of `ffmpeg`.
struct Muxing {
    std::vector<std::string> picture = {"-c:v", "libx264", "-g", "30"};
    std::vector<std::string> sound = {"-c:a", "aac"};
    std::vector<std::string> container = {};
    std::string rate = "30";
    /// Seconds from the file's time 0 to the start of the picture and of the sound. Where either is not 0, each stream
    /// is encoded alone and the two are copied into the movie, so that their places are kept as they are given.
    double pictureStart = 0;
    double soundStart = 0;
    std::string pictureFile = "picture.mp4"; ///< Where each stream is encoded alone.
    std::string soundFile = "sound.m4a";
    /// Seconds cut from the start of the finished movie by copying it from there, which lies between key frames: the
    /// copy keeps the pictures that its first ones are decoded from, marked to be discarded, behind an edit list.
    double cut = 0;
    /// Pictures whose decoding steps are made three times as long in the finished MPEG-4 movie, each still shown when
    /// it was. The movie as it was is kept beside it, as "unstretched-" and its name.
    int stretchedSteps = 0;
};

/// The movie that shows the same pictures at the same moments as `name`.
std::string SameShowingAs(const std::string& name, const Muxing& muxing)
{
    return muxing.stretchedSteps > 0 ? "unstretched-" + name : name;
}

/// The first of a movie's numbered frames whose bottom half flashes white, 1.5 s into the picture.
constexpr double kFlash = 1.5;

/// A movie of numbered frames whose bottom half flashes white at one moment while its sound beeps, 3 s long.
void MakeFlashAndBeep(const std::string& folder, const std::string& name, const Muxing& muxing)
{
    const auto file = [&](const std::string& each) { return "file:" + folder + "/" + each; };
    const std::string flash = std::to_string(int(kFlash * std::stod(muxing.rate)));
    MakeMovie(folder + "/flash.mkv", {.seconds = 3,
                                      .frameRate = muxing.rate,
                                      .sound = Sound::None,
                                      .filter = "drawbox=y=ih/2:h=ih/2:c=white:t=fill:enable=between(n\\," + flash
                                                + "\\," + flash + "+" + muxing.rate + "/30-1)"});
    const std::string beep = std::to_string(kFlash + muxing.pictureStart - muxing.soundStart);
    RunFfmpeg({"-f", "lavfi", "-i",
               "aevalsrc=if(between(t\\," + beep + "\\," + beep + "+0.1)\\,0.8*sin(2*PI*1000*t)\\,0):s=48000:d=3.2",
               file("beep.wav")});

    const std::string movie = file(muxing.cut > 0 ? "whole." + name.substr(name.rfind('.') + 1) : name);
    if (muxing.pictureStart == 0 && muxing.soundStart == 0) {
        RunFfmpeg(Joined(Joined({"-i", file("flash.mkv"), "-i", file("beep.wav"), "-map", "0:v", "-map", "1:a"},
                                Joined(muxing.picture, muxing.sound)),
                         Joined(muxing.container, {movie})));
    } else {
        RunFfmpeg(Joined(Joined({"-i", file("flash.mkv")}, muxing.picture), {file(muxing.pictureFile)}));
        RunFfmpeg(Joined(Joined({"-i", file("beep.wav")}, muxing.sound), {file(muxing.soundFile)}));
        RunFfmpeg(Joined({"-itsoffset", std::to_string(muxing.pictureStart), "-i", file(muxing.pictureFile),
                          "-itsoffset", std::to_string(muxing.soundStart), "-i", file(muxing.soundFile), "-map", "0:v",
                          "-map", "1:a", "-c", "copy"},
                         Joined(muxing.container, {movie})));
    }
    if (muxing.cut > 0)
        RunFfmpeg({"-ss", std::to_string(muxing.cut), "-i", movie, "-c", "copy", file(name)});
    if (muxing.stretchedSteps > 0) {
        std::filesystem::copy_file(folder + "/" + name, folder + "/" + SameShowingAs(name, muxing));
        StretchFirstDecodingSteps(folder + "/" + name, muxing.stretchedSteps, 3);
    }
}

/// Seconds from the start of the movie to its first picture that flashes, and to the first loud sample of its left
/// channel.
std::pair<double, double> FlashAndBeep(const std::vector<Picture>& frames, const std::vector<float>& sound)
{
    const auto flash = std::ranges::find_if(frames, [](const Picture& frame) { return frame.At(32, 27).red > 200; });
    const auto beep = std::ranges::find_if(sound, [](float sample) { return std::abs(sample) > 0.3f; });
    return {double(flash - frames.begin()) / 30, double(beep - sound.begin()) / 48000};
}

/// When `ffmpeg` shows each picture of a movie, and where the movie starts: at the first picture or sound that it
/// decodes. In the file's own seconds.
struct Showing {
    std::vector<double> pictures;
    double start = std::numeric_limits<double>::max();
};

Showing ShowingOf(const std::string& movie)
{
    Showing showing;
    std::istringstream text(ProbeEntries(movie, "frame=media_type,best_effort_timestamp_time"));
    for (std::string line; std::getline(text, line);) {
        const bool isPicture = line.starts_with("video,");
        if (isPicture || line.starts_with("audio,")) {
            const double time = std::stod(line.substr(6));
            showing.start = std::min(showing.start, time);
            if (isPicture)
                showing.pictures.push_back(time);
        }
    }
    return showing;
}

/// The numbers of the frames of a movie that `ffmpeg` shows nearest to each moment of an export of `count` frames.
std::vector<int> NumbersShown(const std::string& movie, size_t count)
{
    const Showing showing = ShowingOf(movie);
    const std::vector<Picture> frames = DecodeFrames(movie);
    EXPECT_EQ(frames.size(), showing.pictures.size());
    std::vector<int> numbers;
    for (size_t frame = 0; frame < count; ++frame) {
        const auto distance = [&](double time) { return std::abs(time - showing.start - double(frame) / 30); };
        const auto nearest =
            size_t(std::ranges::min_element(showing.pictures, {}, distance) - showing.pictures.begin());
        numbers.push_back(FrameNumber(frames[std::min(nearest, frames.size() - 1)]));
    }
    return numbers;
}

/// The numbers that an export of `count` frames shows of a movie of `rate` numbered frames a second whose first
/// picture comes `lead` seconds after its sound: the first until it is due, then each one once, the last held.
std::vector<int> EachFrameOnceAfter(double lead, int rate, size_t count, int last)
{
    std::vector<int> numbers;
    for (size_t frame = 0; frame < count; ++frame)
        numbers.push_back(std::clamp(int(std::lround((double(frame) / 30 - lead) * rate)), 0, last));
    return numbers;
}

TEST_F(ExportTest, PictureAndSoundAreWhereTheFilesTimestampsPlaceThem)
{
    struct Case {
        const char* name;
        Muxing muxing = {};
    };
    const std::vector<std::string> noReordering = {"-c:v", "libx264", "-g", "30", "-bf", "0"};
    const std::vector<std::string> fragments = {"-movflags", "frag_keyframe+empty_moov"};
    const std::vector<std::string> noEditList = {"-use_editlist", "0"};
    const Muxing recorded{.picture = {"-c:v", "libvpx", "-deadline", "realtime"},
                          .sound = {"-c:a", "libopus"},
                          .container = {"-live", "1"},
                          .pictureStart = 0.08,
                          .pictureFile = "picture.webm",
                          .soundFile = "sound.webm"};
    const Case cases[] = {
        {"edited.mp4"},
        {"edited-in-order.mp4", {.picture = noReordering}},
        // Without an edit list, the file stamps its first picture with the 67 ms by which it is shown after it is
        // decoded, and its sound with its priming: a player shows them so.
        {"unedited.mp4", {.container = noEditList}},
        {"unedited-in-order.mp4", {.picture = noReordering, .container = noEditList}},
        {"fragments.mp4", {.container = fragments}},
        {"fragments-in-order.mp4", {.picture = noReordering, .container = fragments}},
        {"trimmed.mp4", {.cut = 0.5}},
        // FFmpeg stamps the pictures that the edit keeps early by 2/3 s where the 15 that it hides decode slowly, and
        // right where the slow ones are shown.
        {"trimmed-slow.mp4", {.cut = 0.5, .stretchedSteps = 15}},
        {"slow.mp4", {.stretchedSteps = 15}},
        {"trimmed-hevc.mp4",
         {.picture = {"-c:v", "libx265", "-pix_fmt", "yuv420p10le", "-x265-params", "log-level=error:keyint=30"},
          .cut = 0.5}},
        // Its sound brings the 21 ms of its priming along, and so starts 39 ms before the picture.
        {"primed.ts", {.pictureStart = 0.018}},
        {"primed60.ts", {.rate = "60", .pictureStart = 0.018}},
        {"late.mp4", {.pictureStart = 0.08}},
        {"later.mov", {.pictureStart = 0.12}},
        {"late-sound.mp4", {.soundStart = 0.08}},
        {"pre-skip.webm", {.picture = {"-c:v", "libvpx-vp9", "-deadline", "realtime"}, .sound = {"-c:a", "libopus"}}},
        {"recorded.webm", recorded},
        {"negative.mkv", {.container = {"-avoid_negative_ts", "disabled"}, .soundStart = -0.3}},
    };
    for (const auto& [name, muxing] : cases) {
        SCOPED_TRACE(name);
        MakeFlashAndBeep(Path(""), name, muxing);
        const std::string movie = Export(Composition::OfFile(Path(name)));
        const std::vector<Picture> frames = DecodeFrames(movie);
        const auto [flash, beep] = FlashAndBeep(frames, DecodeSound(movie));
        EXPECT_NEAR(flash, beep, 0.5 / 30);

        std::vector<int> numbers;
        for (const Picture& frame : frames)
            numbers.push_back(FrameNumber(frame));
        EXPECT_EQ(numbers, NumbersShown(Path(SameShowingAs(name, muxing)), frames.size()));
        EXPECT_EQ(Probe(Path(name))->duration, Probe(Path(SameShowingAs(name, muxing)))->duration);
        if (muxing.pictureStart > 0) {
            const Showing showing = ShowingOf(Path(name));
            EXPECT_EQ(numbers, EachFrameOnceAfter(showing.pictures.front() - showing.start, std::stoi(muxing.rate),
                                                  numbers.size(), int(showing.pictures.size()) - 1));
        }

        // The frame reader shows the flash at the same time.
        const auto reader = FrameReader::Open(Path(name));
        ASSERT_TRUE(reader);
        const std::optional<MediaTime> shown = reader->MoveTo(MediaTime::FromSeconds(beep, kFineTimescale));
        ASSERT_TRUE(shown);
        EXPECT_NEAR(shown->Seconds(), beep, 0.5 / 30);
        const Picture picture = ToPicture(reader->Picture());
        EXPECT_GT(picture.At(picture.width / 2, picture.height * 3 / 4).red, 200);
    }
}

TEST_F(ExportTest, LayersArePlacedAndBlended)
{
    const auto track = [&](int id, Pixel colour) {
        const std::string url =
            MakeMovie(Path(std::to_string(id) + ".mp4"), {.colour = colour, .numbered = false, .sound = Sound::None});
        return CompositionTrack{id, TrackKind::Video, {{url, 1, Frames(0, 30), Frames(0, 30)}}};
    };
    Layer fadingIn{1};
    fadingIn.opacity.AddRamp(0, 1, Frames(0, 10));
    const Layer inset{1, {0.5, 0, 0, 0.5, 120, -10}};
    const Layer slanted{1, AffineTransform::Rotation(std::numbers::pi / 4)};
    const std::vector<Picture> frames = DecodeFrames(Export({.tracks = {track(1, kRed), track(2, kBlue)},
                                                             .instructions = {{Frames(0, 10), {fadingIn, {2}}},
                                                                              {Frames(10, 5), {inset, {2}}},
                                                                              {Frames(15, 5), {slanted}}},
                                                             .renderSize = {160, 90}}),
                                                     160, 90);

    const std::tuple<int, int, int, Pixel> cases[] = {
        {0, 80, 45, kBlue},   {5, 80, 45, {120, 40, 120}}, {12, 140, 20, kRed},   {12, 100, 20, kBlue},
        {12, 140, 50, kBlue}, {17, 20, 60, kRed},          {17, 100, 20, kBlack}, {25, 80, 45, kBlack}};
    for (const auto& [frame, x, y, colour] : cases)
        EXPECT_TRUE(IsNear(frames.at(frame).At(x, y), colour, 6)) << frame << " at " << x;
}

TEST_F(ExportTest, SoundIsSeamlessRampedAndLimited)
{
    const std::string url = MakeSong(Path("a.flac"), {.seconds = 4, .channels = 1});
    Composition composition;
    composition.tracks = {
        {1, TrackKind::Audio, {{url, 1, Frames(0, 17), Frames(0, 17)}}},
        {2, TrackKind::Audio, {{url, 1, Frames(17, 73), Frames(17, 73)}, {url, 1, Frames(0, 30), Frames(90, 15)}}}};
    composition.tracks[1].volume.AddRamp(1, 0, Frames(30, 30));
    composition.tracks[1].volume.Set(6, Frames(60));
    composition.tracks[1].volume.Set(1, Frames(75));
    const std::string path = Export(composition, "b.m4a", ExportPreset::SoundOnly, FileType::M4A);
    EXPECT_EQ(ProbeEntries(path, "stream=codec_name,sample_rate,channels,duration"), "aac,48000,2,3.500000");

    const std::vector<float> sound = DecodeSound(path);
    EXPECT_NEAR(Peak(sound, 1.5), 0.25, 0.02);

    // The encoder's noise would hide a slip of one sample, so the mix itself is looked at too.
    std::vector<float> mix(2 * 3 * 48000);
    SoundMixer(composition).Mix(0, mix);
    for (int index = 100; index < 48000; ++index)
        ASSERT_NEAR(mix[2 * index], 0.5 * std::sin(2 * std::numbers::pi * 440 * index / 48000), 0.002) << index;
    EXPECT_FLOAT_EQ(std::ranges::max(mix), 1);
}

TEST_F(ExportTest, ASteadyToneKeepsItsLevel)
{
    constexpr float kLevel = 0.85f;
    const std::string url = MakeSong(Path("a.wav"), {.seconds = 4, .toneHertz = 420, .toneLevel = kLevel});
    Composition composition;
    composition.tracks = {{1, TrackKind::Audio, {{url, 1, Frames(0, 90), Frames(0, 90)}}}};
    const std::vector<float> sound = DecodeSound(Export(composition, "a.m4a", ExportPreset::SoundOnly, FileType::M4A));

    // Each window of 10 ms holds four crests; the first and last tenth of a second are the coder's run-up and end.
    constexpr size_t kWindow = 480;
    ASSERT_GT(sound.size(), 3 * 48000u);
    std::vector<double> decibels;
    for (size_t start = 4800; start + kWindow < 3 * 48000 - 4800; start += kWindow) {
        const auto window = std::span(sound).subspan(start, kWindow);
        const float peak = std::ranges::max(window, {}, [](float sample) { return std::abs(sample); });
        decibels.push_back(20 * std::log10(std::abs(peak) / kLevel));
    }
    const auto [lowest, highest] = std::ranges::minmax(decibels);
    EXPECT_NEAR(lowest, 0, 0.3);
    EXPECT_NEAR(highest, 0, 0.3);
}

TEST_F(ExportTest, PresetsAreBoundingBoxes)
{
    Composition composition = Sequence({{MakeMovie(Path("a.mp4")), 1, Frames(0, 3), Frames(0, 3)}});
    composition.renderSize = {1280, 720};
    const std::tuple<ExportPreset, FileType, std::string> cases[] = {
        {ExportPreset::Size640x480, FileType::M4V, "640,360"},
        {ExportPreset::Size960x540, FileType::Mpeg4, "960,540"},
        {ExportPreset::Size1280x720, FileType::QuickTime, "1280,720"}};
    for (const auto& [preset, type, size] : cases) {
        const std::string path = Export(composition, "out", preset, type);
        EXPECT_EQ(ProbeEntries(path, "stream=codec_name,width,height,pix_fmt,color_space,duration"),
                  "h264," + size + ",yuv420p,bt709,0.100000\naac,0.100000");
        const std::string bytes = *Base::ReadFile(path);
        EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));
    }
}

class FailingExportTest : public MediaTest {
protected:
    std::shared_ptr<ExportSession> Session(const std::string& url, int frames)
    {
        std::filesystem::create_directory(Path("out"));
        return std::make_shared<ExportSession>(
            std::make_shared<Composition>(Sequence({{url, 1, Frames(0, 30), Frames(0, frames)}})),
            ExportPreset::Size640x480);
    }

    void TearDown() override { EXPECT_TRUE(std::filesystem::is_empty(Path("out"))); }
};

TEST_F(FailingExportTest, CancellingLeavesNoFile)
{
    auto session = Session(MakeMovie(Path("a.mp4")), 1'000'000);
    auto status = std::make_shared<std::atomic<ExportStatus>>();
    session->Start(Path("out/a.mov"), FileType::QuickTime, [session, status] { *status = session->Status(); });
    ASSERT_TRUE(WaitUntil([&] { return session->Progress() > 0; }));
    std::exchange(session, nullptr)->Cancel();
    EXPECT_TRUE(WaitUntil([&] { return *status == ExportStatus::Cancelled; }));
}

TEST_F(FailingExportTest, AFullDiskIsExplained)
{
    const auto session = Session(MakeMovie(Path("a.mp4")), 300);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{10'000, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    session->Start(Path("out/a.mov"), FileType::QuickTime);
    session->Wait();
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(session->Status(), ExportStatus::Failed);
    EXPECT_THAT(session->GetError().description, HasSubstr("not enough space"));
    EXPECT_THAT(session->GetError().suggestion, HasSubstr("Free some space"));
}

TEST_F(FailingExportTest, AMissingSourceIsNamed)
{
    const auto session = Session(Base::PathToFileURL(Path("my holiday.mp4")), 30);
    session->Start(Path("out/a.mov"), FileType::QuickTime);
    session->Wait();
    EXPECT_THAT(session->GetError().description, HasSubstr("my holiday.mp4"));
}

} // namespace
} // namespace AV
