#include "platform/media/MediaTest.h"

#include "base/File.h"
#include "platform/media/FrameReader.h"
#include "platform/media/Resolver.h"
#include "platform/media/SoundReader.h"
#include "platform/media/StillImage.h"

#include <random>
#include <sstream>

#include <sys/stat.h>

namespace AV {
namespace {

using ProbeTest = MediaTest;
using testing::HasSubstr;

TEST_F(ProbeTest, ReportsTheMainTracksAndTags)
{
    const auto info = Probe(MakeMovie(
        Path("100%d: a.mov"), {.seconds = 2, .rotation = 90, .options = {"-metadata", "location=-33.8600+151.2100/"}}));
    ASSERT_TRUE(info->readable);
    EXPECT_EQ(info->duration.Rescaled(600).value, 1200);
    ASSERT_EQ(info->tracks.size(), 2u);
    EXPECT_EQ(info->tracks[0].id, 1);
    EXPECT_EQ(info->tracks[0].naturalSize, (PixelSize{160, 90}));
    EXPECT_EQ(info->tracks[0].PreferredTransform(), (AffineTransform{0, 1, -1, 0, 90, 0}));
    EXPECT_EQ(info->Track(TrackKind::Audio)->id, 2);
    ASSERT_TRUE(info->tags.location);
    EXPECT_NEAR(info->tags.location->latitude, -33.86, 0.001);
}

TEST_F(ProbeTest, AMotionPhotoIsItsMovieNotItsStills)
{
    // As a phone keeps one: a movie and, beside it, a track of two large stills over a longer time, both marked to be
    // played and the stills at the higher bit rate.
    const std::string movie = "file:" + Path("movie.mp4"), motion = "file:" + Path("motion.mp4");
    MakeMovie(Path("movie.mp4"));
    const std::string stills = "testsrc=size=640x480:rate=1:duration=2,noise=alls=60:allf=t";
    RunFfmpeg({"-i", movie, "-f", "lavfi", "-i", stills, "-map", "0", "-map", "1", "-c", "copy", "-c:v:1", "libx264",
               "-disposition:v", "default", motion});
    std::istringstream streams(ProbeEntries(Path("motion.mp4"), "stream=bit_rate,nb_frames"));
    int64_t movieRate = 0, movieFrames = 0, soundRate = 0, soundFrames = 0, stillsRate = 0, stillsFrames = 0;
    char comma = 0;
    streams >> movieRate >> comma >> movieFrames >> soundRate >> comma >> soundFrames >> stillsRate >> comma
        >> stillsFrames;
    ASSERT_EQ(movieFrames, 30);
    ASSERT_EQ(stillsFrames, 2);
    ASSERT_GT(stillsRate, movieRate);

    const std::string url = Base::PathToFileURL(Path("motion.mp4"));
    const auto info = Probe(url);
    EXPECT_NEAR(info->duration.Seconds(), 1, 0.03);
    ASSERT_TRUE(info->Track(TrackKind::Video));
    EXPECT_EQ(info->Track(TrackKind::Video)->id, 1);
    EXPECT_EQ(info->Track(TrackKind::Video)->naturalSize, (PixelSize{160, 90}));

    ExportSession session(url, ExportPreset::Size1280x720);
    const std::vector<Picture> frames = DecodeFrames(Export(session, "export.mov", FileType::QuickTime));
    ASSERT_EQ(frames.size(), 30u);
    for (int number = 0; number < 30; ++number)
        EXPECT_EQ(FrameNumber(frames[size_t(number)]), number);
}

TEST_F(ProbeTest, AStillsTrackBeforeTheMovieLosesInEveryContainer)
{
    // Matroska and MPEG-TS state no bit rate or frame count of a picture track, so only the frames that its length and
    // rate make tell three large stills from a movie of 2 s.
    const std::string movie = "file:" + Path("movie.mp4");
    MakeMovie(Path("movie.mp4"), {.seconds = 2});
    const std::string stills = "testsrc=size=640x480:rate=2:duration=1.5,noise=alls=60:allf=t";
    for (const char* name : {"motion.mkv", "motion.ts", "motion.mp4"}) {
        SCOPED_TRACE(name);
        RunFfmpeg({"-f", "lavfi", "-i", stills, "-i", movie, "-map", "0:v", "-map", "1", "-c", "copy", "-c:v:0",
                   "libx264", "-disposition:v", "default", "file:" + Path(name)});
        const auto info = Probe(Base::PathToFileURL(Path(name)));
        ASSERT_TRUE(info->Track(TrackKind::Video));
        EXPECT_EQ(info->Track(TrackKind::Video)->id, 2);
        EXPECT_EQ(info->Track(TrackKind::Video)->naturalSize, (PixelSize{160, 90}));
        EXPECT_NEAR(info->duration.Seconds(), 2, 0.05);
    }
}

TEST_F(ProbeTest, ASilentMovieThatFfmpegStampsEarlyLastsAsItsTablesSay)
{
    // Cut by copying from between key frames, where the 15 pictures that its edit hides decode slowly: FFmpeg puts its
    // last pictures 2/3 s early as well, and there is no sound to give the length instead.
    MakeMovie(Path("whole.mp4"), {.seconds = 4, .sound = Sound::None});
    for (const int stretch : {1, 3}) {
        SCOPED_TRACE(stretch);
        const std::string path = Path("cut" + std::to_string(stretch) + ".mp4");
        RunFfmpeg({"-ss", "0.5", "-i", "file:" + Path("whole.mp4"), "-c", "copy", "file:" + path});
        if (stretch > 1)
            StretchFirstDecodingSteps(path, 15, stretch);
        const std::string url = Base::PathToFileURL(path);
        EXPECT_EQ(Probe(url)->duration.Rescaled(600).value, 2100);
        const auto reader = FrameReader::Open(url);
        ASSERT_TRUE(reader->MoveTo({2090, 600}));
        EXPECT_EQ(FrameNumber(ToPicture(reader->Picture())), 119);
    }
}

TEST_F(ProbeTest, CoverArtIsNoPictureTrack)
{
    for (const char* name : {"song.mp3", "song.m4a", "song.flac"}) {
        SCOPED_TRACE(name);
        const std::string url = MakeSong(Path(name), {.title = "Größe", .artist = "Us", .cover = kRed});
        const auto info = Probe(url);
        EXPECT_EQ(info->tracks.size(), 1u);
        EXPECT_TRUE(info->Track(TrackKind::Audio) && info->hasCoverArt);
        EXPECT_NEAR(info->duration.Seconds(), 1, 0.06);
        EXPECT_EQ(info->tags.title + info->tags.artist, "GrößeUs");
        EXPECT_TRUE(IsNear(ToPicture(DecodeImage(ReadCoverArt(url))).At(9, 9), kRed, 6));
    }
}

TEST_F(ProbeTest, MeasuresARecordingThatStatesNoLength)
{
    EXPECT_NEAR(Probe(MakeMovie(Path("live.mkv"), {.seconds = 2, .options = {"-live", "1"}}))->duration.Seconds(), 2,
                0.06);
}

TEST_F(ProbeTest, ALengthThatThePacketsContradictIsMeasured)
{
    // In ticks of each box: the video counts 30,000 a second, the sound 48,000 and the movie 1,000.
    for (const uint32_t stated : {0xFFFFFFFFu, 0x7FFFFFF0u, 3000u}) {
        SCOPED_TRACE(stated);
        const std::string path = Path(std::to_string(stated) + ".mp4");
        MakeMovie(path, {.seconds = 1.03,
                         .options = {"-movflags", "frag_keyframe+empty_moov", "-video_track_timescale", "30000"}});
        const double length = std::stod(ProbeEntries(path, "format=duration"));
        RewriteStatedLengths(path, stated);
        const auto info = Probe(path);
        EXPECT_NEAR(info->duration.Seconds(), length, 0.001);
        EXPECT_NEAR(info->Track(TrackKind::Video)->extent.End().Seconds(), length, 0.001);
    }
}

TEST_F(ProbeTest, RemembersAFileUntilItChanges)
{
    const std::string url = MakeSong(Path("a.wav"));
    EXPECT_EQ(Probe(url), Probe(url));
    MakeSong(Path("a.wav"), {.seconds = 2});
    EXPECT_EQ(Probe(url)->duration, Frames(60));
}

TEST_F(ProbeTest, LibraryUrlsGoThroughTheResolver)
{
    MakeSong(Path("a.wav"));
    SetLibraryResolver([&](const std::string& url) { return url == "library:a" ? Path("a.wav") : ""; });
    EXPECT_TRUE(Probe("library:a")->readable);
    EXPECT_FALSE(Probe("library:b")->readable);
    SetLibraryResolver({});
}

TEST_F(ProbeTest, RefusesWhatIsNoMovieAndWhatLeadsElsewhere)
{
    MakeMovie(Path("secret.ts"));
    MakePhoto(Path("photo.jpg"));
    MakeSong(Path("header.wav"));
    _folder.Write("header.wav", Base::ReadFile(Path("header.wav"))->substr(0, 44));
    _folder.Write("empty.mov", "");
    _folder.Write("list.mov", "ffconcat version 1.0\nfile secret.ts\n");
    _folder.Write("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nsecret.ts\n#EXT-X-ENDLIST\n");
    mkfifo(Path("pipe.mov").c_str(), 0600);

    for (const char* name : {"photo.jpg", "header.wav", "empty.mov", "list.mov", "list.m3u8", "pipe.mov", "gone.mov"}) {
        const auto info = Probe(Path(name));
        EXPECT_TRUE(!info->readable && info->tracks.empty()) << name;
        EXPECT_THAT(info->error.description, HasSubstr(name));
    }
    EXPECT_FALSE(Probe("http://localhost/a.mov")->readable);
}

TEST_F(ProbeTest, SurvivesDamageAnywhere)
{
    MakeMovie(Path("a.mp4"));
    MakeMovie(Path("a.mkv"));
    MakePhoto(Path("a.jpg"), {.orientation = 6, .date = "2020:05:17 10:30:00", .location = Location{1, 2}});
    std::mt19937 random(1);
    for (int round = 0; round < 90; ++round) {
        std::string bytes = *Base::ReadFile(Path(std::array{"a.mp4", "a.mkv", "a.jpg"}[round % 3]));
        for (int hit = 0; hit < 4; ++hit) {
            const size_t depth = random() % std::min<size_t>(bytes.size(), 2000);
            bytes[random() % 2 ? depth : bytes.size() - 1 - depth] = char(random());
        }
        const std::string path = _folder.Write(std::to_string(round), bytes);
        EXPECT_EQ(ReadThumbnail(path, Frames(20), {64, 64}).IsEmpty(), !Probe(path)->Track(TrackKind::Video)) << round;
        if (const auto sound = SoundReader::Open(path, Frames(15, 15)))
            sound->Next();
        ReadImage(path, {64, 64});
    }
}

} // namespace
} // namespace AV
