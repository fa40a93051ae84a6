#include "platform/media/MediaTest.h"

#include "base/File.h"
#include "platform/media/FrameReader.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/SoundReader.h"
#include "platform/media/decoding/VideoSource.h"
#include "platform/media/rendering/ShotReader.h"

#include <csignal>
#include <filesystem>
#include <random>

#include <sys/resource.h>

namespace AV {
namespace {

using ReaderTest = MediaTest;

int NumberAt(FrameReader& reader, MediaTime time)
{
    return reader.MoveTo(time) ? FrameNumber(ToPicture(reader.Picture())) : -1;
}

std::vector<int16_t> ReadAll(SoundReader& reader)
{
    std::vector<int16_t> samples;
    for (auto block = reader.Next(); !block.empty(); block = reader.Next())
        samples.insert(samples.end(), block.begin(), block.end());
    return samples;
}

TEST_F(ReaderTest, StepsThroughARangeWithExactTimes)
{
    const auto reader = FrameReader::Open(MakeMovie(Path("a.mp4"), {.seconds = 2, .frameRate = "25"}),
                                          TimeRange{{610, 600}, {86, 600}});
    std::vector<std::pair<int64_t, int>> frames;
    while (const auto time = reader->Next())
        frames.emplace_back(time->Rescaled(600).value, FrameNumber(ToPicture(reader->Picture())));
    EXPECT_EQ(frames, (std::vector<std::pair<int64_t, int>>{{610, 25}, {624, 26}, {648, 27}, {672, 28}}));
}

TEST_F(ReaderTest, FindsTheFrameOnShowInAnyOrder)
{
    struct Case {
        const char* name;
        int rate;
        std::vector<std::string> options = {};
    };
    const Case cases[] = {
        {"plain.mp4", 30},
        {"fast.mov", 240},
        {"late-start.ts", 30},
        {"open-gop.mkv", 30, {"-x264-params", "open-gop=1"}},
        {"fragments.mp4", 30, {"-movflags", "frag_keyframe+delay_moov"}},
        {"hevc.mp4", 30, {"-c:v", "libx265", "-preset", "ultrafast", "-x265-params", "log-level=none:pools=none"}},
        {"vp9.webm", 30, {"-c:v", "libvpx-vp9", "-deadline", "realtime"}},
        {"old.avi", 30, {"-c:v", "mpeg4", "-q:v", "2"}},
        {"interlaced.mov", 30, {"-flags", "+ildct"}},
    };
    std::mt19937 random(1);
    for (const auto& [name, rate, options] : cases) {
        SCOPED_TRACE(name);
        const auto reader = FrameReader::Open(MakeMovie(Path(name), {.seconds = 150.0 / rate,
                                                                     .height = 96,
                                                                     .frameRate = std::to_string(rate),
                                                                     .sound = Sound::None,
                                                                     .options = options}));
        ASSERT_TRUE(reader);
        for (int round = 0; round < 40; ++round) {
            const int frame = int(random() % 150);
            ASSERT_EQ(NumberAt(*reader, {frame, rate}), frame);
        }
        EXPECT_EQ(NumberAt(*reader, {99, 1}), 149);
        EXPECT_EQ(NumberAt(*reader, {-1, 1}), 0);
    }
}

TEST_F(ReaderTest, HonoursEditListsAndAPictureThatStartsLate)
{
    MakeMovie(Path("a.mp4"), {.seconds = 3});
    RunFfmpeg({"-ss", "0.5", "-i", Path("a.mp4"), "-c", "copy", Path("trimmed.mp4")});
    RunFfmpeg({"-itsoffset", "1", "-i", Path("a.mp4"), "-i", Path("a.mp4"), "-map", "0:v", "-map", "1:a", "-c", "copy",
               Path("late.mp4")});

    const auto trimmed = FrameReader::Open(Path("trimmed.mp4")), late = FrameReader::Open(Path("late.mp4"));
    EXPECT_EQ(NumberAt(*trimmed, Frames(50)), 65);
    EXPECT_EQ(NumberAt(*trimmed, Frames(0)), 15);
    EXPECT_EQ(NumberAt(*late, Frames(100)), 70);
    EXPECT_EQ(NumberAt(*late, Frames(10)), 0);
    EXPECT_NEAR(Probe(Path("late.mp4"))->duration.Seconds(), 4, 0.01);

    // The same pictures shown at the same times, where those that the edit hides decode slowly, in any order.
    std::filesystem::copy_file(Path("trimmed.mp4"), Path("slow.mp4"));
    StretchFirstDecodingSteps(Path("slow.mp4"), 15, 3);
    const auto slow = FrameReader::Open(Path("slow.mp4"));
    std::mt19937 random(1);
    for (int round = 0; round < 40; ++round) {
        const MediaTime time = Frames(int(random() % 75));
        ASSERT_EQ(NumberAt(*slow, time), NumberAt(*trimmed, time)) << time.Seconds();
    }
}

TEST_F(ReaderTest, HonoursTheWholeDisplayMatrixAndThePixelAspect)
{
    MakeMovie(Path("a.mp4"), {.firstNumber = 0xFF, .sound = Sound::None});
    std::string bytes = *Base::ReadFile(Path("a.mp4"));
    const size_t matrix = bytes.find("tkhd") + 44;
    constexpr int kMatrices[][4] = {{1, 0, 0, 1},  {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0},
                                    {-1, 0, 0, 1}, {0, 1, 1, 0},  {1, 0, 0, -1},  {0, -1, -1, 0}};
    for (const auto& [a, b, c, d] : kMatrices) {
        for (const auto& [offset, value] : {std::pair{0, a}, {4, b}, {12, c}, {16, d}})
            bytes.replace(matrix + offset, 2, {char(value >> 8), char(value)});
        const Picture picture =
            ToPicture(ReadThumbnail(_folder.Write(std::to_string(27 * a + 9 * b + 3 * c + d), bytes), {}, {80, 80}));
        ASSERT_EQ(picture.width, a != 0 ? 80 : 45);
        // The white cells are at the top left as stored.
        const Base::Point white =
            AffineTransform{1.0 * a, 1.0 * b, 1.0 * c, 1.0 * d, 0.5, 0.5}.Apply(Base::Point{-0.4, -0.4});
        EXPECT_TRUE(IsNear(picture.At(int(white.x * picture.width), int(white.y * picture.height)), kWhite, 6))
            << a << b << c << d;
    }
    EXPECT_EQ(ReadThumbnail(MakeMovie(Path("wide.mp4"), {.filter = "setsar=2"}), {}, {64, 64}).GetSize(),
              (PixelSize{64, 18}));
}

TEST_F(ReaderTest, ToneMapsHighDynamicRange)
{
    // Diffuse white of 203 nits is bright without burning out; middle grey stays in the middle.
    const std::tuple<const char*, int, int> cases[] = {
        {"arib-std-b67", 191, 221}, {"arib-std-b67", 97, 109}, {"smpte2084", 148, 221}, {"smpte2084", 97, 109}};
    for (const auto& [transfer, signal, expected] : cases) {
        const std::string url = MakeMovie(Path(transfer + std::to_string(signal) + ".mp4"),
                                          {.seconds = 0.1,
                                           .colour = {uint8_t(signal), uint8_t(signal), uint8_t(signal)},
                                           .sound = Sound::None,
                                           .options = {"-pix_fmt", "yuv420p10le", "-color_trc", transfer,
                                                       "-color_primaries", "bt2020", "-colorspace", "bt2020nc"}});
        const auto grey = uint8_t(expected);
        EXPECT_TRUE(IsNear(ToPicture(ReadThumbnail(url, {}, {80, 80})).At(40, 30), {grey, grey, grey}, 6)) << transfer;
    }
}

TEST_F(ReaderTest, RemovesCombing)
{
    const std::string url = MakeMovie(Path("a.mov"), {.width = 160,
                                                      .height = 96,
                                                      .frameRate = "60",
                                                      .sound = Sound::None,
                                                      .filter = "trim=start_frame=1,interlace=lowpass=0",
                                                      .options = {"-flags", "+ildct"}});
    const auto reader = FrameReader::Open(url);
    reader->MoveTo(Frames(15)); // Its fields are numbered 31 and 32.
    const Picture picture = ToPicture(reader->Picture());
    EXPECT_TRUE(IsNear(picture.At(55, 10), picture.At(55, 11), 20));
}

TEST_F(ReaderTest, DamageHoldsTheLastPictureAndIsSilent)
{
    MakeMovie(Path("a.mp4"), {.seconds = 6});
    std::string bytes = *Base::ReadFile(Path("a.mp4"));
    const size_t length = bytes.find("moov");
    bytes.replace(length * 2 / 5, length / 5, length / 5, '\0');
    const std::string path = _folder.Write("damaged.mp4", bytes);

    const auto reader = FrameReader::Open(path);
    const int held = NumberAt(*reader, Frames(95));
    EXPECT_TRUE(held > 50 && held < 80) << held;
    EXPECT_EQ(NumberAt(*reader, Frames(160)), 160);

    const std::vector<int16_t> sound = ReadAll(*SoundReader::Open(path));
    ASSERT_EQ(sound.size(), 6u * 96000);
    EXPECT_EQ(std::ranges::max(std::span(sound).subspan(3 * 96000, 1000)), 0);
    EXPECT_GT(std::ranges::max(std::span(sound).subspan(5 * 96000, 1000)), 15000);
}

TEST_F(ReaderTest, SoundIsOnTimeInEveryFormat)
{
    const std::tuple<const char*, int, int> cases[] = {
        {"a.mp3", 44100, 2}, {"a.m4a", 44100, 1}, {"a.flac", 96000, 6}, {"a.opus", 48000, 2}, {"a.wav", 8000, 1}};
    for (const auto& [name, rate, channels] : cases) {
        const std::string url =
            MakeSong(Path(name), {.seconds = 5, .sound = Sound::Clicks, .sampleRate = rate, .channels = channels});
        for (const int start : {15, 105}) {
            const auto reader = SoundReader::Open(url, Frames(start, 30));
            ASSERT_EQ(reader->Format().channels, std::min(channels, 2));
            const std::vector<int16_t> sound = ReadAll(*reader);
            ASSERT_EQ(int(sound.size()), rate * reader->Format().channels);
            const auto click = std::ranges::find_if(sound, [](int16_t sample) { return sample > 10000; });
            EXPECT_NEAR(double(click - sound.begin()) / double(sound.size()), 0.5, 0.001) << name << start;
        }
    }
}

TEST_F(ReaderTest, SoundReadFromAnyPointContinuesTheSoundReadFromTheStart)
{
    // Frames of 1024 samples at 48 kHz last 21.333 ms, and Opus starts 6.5 ms early, both of which Matroska and WebM
    // round to whole milliseconds. A phone's MPEG-4 file has no edit list and gives its first packet of sound only
    // the 259 samples that follow the encoder's priming, so the sound is where its tables put it only with the first
    // 765 samples that a decoder gives left out; and it stamps its sound by its clock, here 34 samples late after 2.1 s
    // and 6 early after 3.2 s. A read seeks to where a cluster begins, at a key frame of the picture; the reads here
    // start far enough into the file to seek.
    struct Case {
        const char* name;
        const char* picture;
        const char* sound;
        std::map<size_t, int64_t> soundSteps = {};
        std::vector<std::string> options = {};
        size_t priming = 0; ///< Samples that a decoder gives ahead of the sound.
    };
    const Case cases[] = {
        {"a.mkv", "libx264", "aac"},
        {"a.mp4", "libx264", "aac"},
        {"phone.mp4", "libx264", "aac", {{0, 259}, {100, 1058}, {150, 1018}}, {"-use_editlist", "0"}, 765},
        {"b.webm", "libvpx", "libopus"},
        {"c.webm", "libvpx", "libvorbis"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<std::string> options = {"-c:v", each.picture, "-c:a", each.sound};
        options.insert(options.end(), each.options.begin(), each.options.end());
        const std::string url =
            MakeMovie(Path(each.name), {.seconds = 12, .toneHertz = 1000, .keyFrameDistance = 7, .options = options});
        if (!each.soundSteps.empty())
            SetSoundSteps(Path(each.name), each.soundSteps);
        const auto whole = SoundReader::Open(url);
        const std::vector<int16_t> heard = ReadAll(*whole);
        ASSERT_GT(heard.size(), 2 * (12 * 48000u - 2048));
        // From the start, it is the sound that a decoder gives which has read nothing else.
        const std::vector<float> decoded = DecodeSound(Path(each.name));
        int worstAtStart = 0;
        for (size_t index = 0; index < 4800; ++index)
            worstAtStart = std::max(
                worstAtStart, std::abs(heard[2 * index] - int(std::lround(decoded[index + each.priming] * 32767))));
        EXPECT_LE(worstAtStart, 2);
        for (const int start : {131, 176, 203, 250, 297}) {
            const std::vector<int16_t> read = ReadAll(*SoundReader::Open(url, Frames(start, 15)));
            ASSERT_EQ(read.size(), 48000u); // Half a second of two channels.
            // A sample off is a step of 2,100 in this tone; a decoder that starts afresh differs by a few.
            const int16_t* from = heard.data() + 2 * Frames(start).Rescaled(48000).value;
            int worst = 0;
            for (size_t index = 0; index < read.size(); ++index)
                worst = std::max(worst, std::abs(read[index] - from[index]));
            EXPECT_LE(worst, 64) << start;
        }
    }
}

/// A shot's reader of a movie of numbered frames, onto a small canvas.
struct NumberedShot {
    explicit NumberedShot(const std::string& url)
        : reader(url, CoreUse::Some)
    {
    }

    YuvPicture Read(double time) { return reader.Read(time, Accuracy::Exact, {}, canvas, {}).Alone(canvas); }
    void ReadAhead(double time) { reader.ReadAhead(time, Accuracy::Exact, {}, canvas, {}); }
    int NumberOf(const YuvPicture& picture) { return FrameNumber(ToPicture(converter.ToBitmap(picture, canvas))); }

    const PixelSize canvas{160, 90};
    ShotReader reader;
    PictureConverter converter;
};

TEST_F(ReaderTest, CountsThePicturesDecodedFromTheKeyFrameBeforeATime)
{
    const std::string movie =
        MakeMovie(Path("a.mp4"), {.seconds = 2, .keyFrameDistance = 10, .options = {"-sc_threshold", "0"}});
    const PictureIndex index = VideoSource::IndexOf(movie);
    const std::pair<int, int64_t> framesAndPictures[] = {{0, 0}, {3, 3}, {10, 0}, {14, 4}, {29, 9}, {59, 9}};
    for (const auto& [frame, pictures] : framesAndPictures)
        EXPECT_EQ(index.PicturesBefore((frame + 0.5) / 30), pictures) << "frame " << frame;

    // Copied from a time between key frames, the movie keeps the pictures before it to decode its first ones from.
    const std::string cut = Path("cut.mp4");
    Support::RunFfmpeg({"-ss", "0.2", "-i", "file:" + Path("a.mp4"), "-c", "copy", "file:" + cut});
    const PictureIndex cutIndex = VideoSource::IndexOf(cut);
    const std::pair<int, int64_t> cutFramesAndPictures[] = {{0, 6}, {3, 9}, {4, 0}, {8, 4}, {53, 9}};
    for (const auto& [frame, pictures] : cutFramesAndPictures)
        EXPECT_EQ(cutIndex.PicturesBefore((frame + 0.5) / 30), pictures) << "frame " << frame << " of the cut";
    EXPECT_EQ(VideoSource::IndexOf(MakeMovie(Path("b.ts"), {.seconds = 2})).PicturesBefore(1.5), 0)
        << "without an index";
    EXPECT_EQ(VideoSource::IndexOf(Path("missing.mp4")).PicturesBefore(1), 0);
}

// The picture made ahead is only given for the read it was made for, and a picture given out earlier stays as it was.
TEST_F(ReaderTest, AShotReadAheadAnswersOnlyItsOwnReadAndLeavesEarlierPicturesAlone)
{
    NumberedShot shot(MakeMovie(Path("a.mp4"), {.seconds = 2, .frameRate = "25"}));

    const YuvPicture held = shot.Read(0.4);
    shot.ReadAhead(0.44);
    EXPECT_EQ(shot.NumberOf(shot.reader.Latest().Alone(shot.canvas)), 10);
    EXPECT_EQ(shot.NumberOf(shot.Read(0.44)), 11);
    shot.ReadAhead(0.48);
    EXPECT_EQ(shot.NumberOf(shot.Read(1.0)), 25);
    shot.ReadAhead(1.01);
    EXPECT_EQ(shot.NumberOf(shot.Read(1.01)), 25);
    shot.ReadAhead(1.2);
    EXPECT_EQ(shot.NumberOf(shot.Read(0.2)), 5);
    shot.ReadAhead(0.24);
    EXPECT_EQ(shot.NumberOf(shot.Read(0.24)), 6);
    EXPECT_EQ(shot.NumberOf(held), 10);
}

TEST_F(ReaderTest, APreparedShotGivesTheFramesOfItsFirstPicturesAndOfAnyOtherRead)
{
    NumberedShot shot(MakeMovie(Path("a.mp4"), {.seconds = 2, .frameRate = "25"}));
    const auto numberAt = [&](double time) { return shot.NumberOf(shot.Read(time)); };
    const auto request = [](double time) { return ShotReader::Request{time, Accuracy::Exact, {}}; };

    // 0.42 shows the frame of 0.40 again; 0.44 is made but never asked for.
    shot.reader.Prepare(0.4, {request(0.4), request(0.42), request(0.44), request(0.48), request(0.52)}, shot.canvas);
    EXPECT_EQ(numberAt(0.4), 10);
    EXPECT_EQ(numberAt(0.42), 10);
    shot.ReadAhead(0.48);
    EXPECT_EQ(numberAt(0.48), 12);
    // The decoder is past this one, and past the picture made for 0.52, which is no longer kept.
    EXPECT_EQ(numberAt(0.3), 7);
    EXPECT_EQ(numberAt(0.52), 13);
    EXPECT_EQ(numberAt(0.56), 14);
}

TEST_F(ReaderTest, TheWriterKeepsEveryFrame)
{
    // More frames than the writer holds, so that their memory is used again.
    constexpr uint32_t kFrames = 8;
    const Pixel kColours[] = {{0x20, 0x20, 0xE0}, {0x20, 0xE0, 0x20}, {0xE0, 0x20, 0x20}};
    Bitmap frame({64, 36});
    auto writer = MovieWriter::Create(Path("a.mov"), frame.GetSize(), Frames(1));
    for (uint32_t index = 0; index < kFrames; ++index) {
        frame.Fill(0xFF202020 | 0xC0 << 8 * (index % 3));
        ASSERT_TRUE(writer->Append(frame, Frames(index)));
    }
    EXPECT_FALSE(std::filesystem::exists(Path("a.mov")));
    ASSERT_TRUE(writer->Finish());

    EXPECT_EQ(ProbeEntries(Path("a.mov"), "stream=codec_name,time_base,duration_ts"), "h264,1/600,160");
    const std::vector<Picture> frames = DecodeFrames(Path("a.mov"));
    ASSERT_EQ(frames.size(), kFrames);
    for (uint32_t index = 0; index < kFrames; ++index)
        EXPECT_TRUE(IsNear(frames[index].At(9, 9), kColours[index % 3])) << "frame " << index;

    writer = MovieWriter::Create(Path("b.mov"), frame.GetSize(), Frames(1));
    EXPECT_TRUE(writer->Append(frame, Frames(1)));
    EXPECT_FALSE(writer->Append(frame, Frames(1)) || writer->Finish());
    EXPECT_FALSE(MovieWriter::Create(Path("no folder/a.mov"), frame.GetSize(), Frames(1)));
}

TEST_F(ReaderTest, AWriterOnAFullDiskSaysSoAndLeavesNoFile)
{
    Bitmap frame({320, 180});
    std::mt19937 noise(7);
    auto writer = MovieWriter::Create(Path("a.mov"), frame.GetSize(), Frames(1));
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{20'000, before.rlim_max};
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    bool isAppended = true;
    for (int index = 0; index < 60 && isAppended; ++index) {
        std::generate_n(frame.Pixels(), frame.Stride() * frame.GetSize().height, std::ref(noise));
        isAppended = writer->Append(frame, Frames(index));
    }
    const bool isFinished = isAppended && writer->Finish();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(isFinished);
    EXPECT_THAT(writer->GetError().description, testing::HasSubstr("not enough space"));
    writer.reset();
    EXPECT_TRUE(std::filesystem::is_empty(Path("")));
}

} // namespace
} // namespace AV
