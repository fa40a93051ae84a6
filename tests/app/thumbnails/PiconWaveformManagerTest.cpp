#include "app/thumbnails/PiconWaveformManager.h"

#include "base/File.h"
#include "base/Queue.h"
#include "platform/library/MediaFolders.h"
#include "platform/media/StillImage.h"
#include "platform/media/stills/DecodingBudget.h"
#include "render/MediaQueue.h"
#include "support/OpenFiles.h"
#include "support/TemporaryContainer.h"
#include "support/Waiting.h"
#include "support/media/TestMedia.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

class Thumbnails : public testing::Test {
protected:
    Thumbnails() { Platform::InstallMediaFolders(Platform::MediaFolders({_media.Path()})); }
    ~Thumbnails() override { Platform::InstallMediaFolders({}); }

    std::string url(const std::string& name) const { return Platform::LibraryURLForPath(_media.Path(name)); }

    PiconWaveformResult rendered(const PiconWaveformRenderKey& key)
    {
        bool completed = false;
        _manager.RequestPiconWaveform(key, [&] { completed = true; });
        EXPECT_TRUE(Support::WaitUntil([&] { return completed; }));
        const auto result = _manager.GetPiconWaveform(key);
        return result ? *result : PiconWaveformResult();
    }

    Support::TemporaryContainer _container;
    Support::TemporaryFolder _media;
    PiconWaveformManager _manager;
};

TEST_F(Thumbnails, ShowTheAskedFrameOrThePhoto)
{
    Support::MakeMovie(_media.Path("clip.mp4"), {.width = 1280, .height = 720});
    Support::MakePhoto(_media.Path("photo.jpg"), {.width = 200, .height = 100});

    const auto startsWith = [](const std::vector<uint8_t>& data, std::string_view signature) {
        return std::string_view(reinterpret_cast<const char*>(data.data()), data.size()).starts_with(signature);
    };
    const std::vector<uint8_t> png = rendered({url("clip.mp4"), {300, 600}}).data;
    EXPECT_TRUE(startsWith(png, "\x89PNG"));
    const AV::Bitmap frame = AV::DecodeImage(png);
    ASSERT_EQ(frame.GetSize(), (AV::PixelSize{64, 36}));
    EXPECT_EQ(Support::FrameNumber(Support::ToPicture(frame)), 15);
    const std::vector<uint8_t> jpeg = rendered({url("photo.jpg")}).data;
    EXPECT_TRUE(startsWith(jpeg, "\xFF\xD8\xFF"));
    EXPECT_EQ(AV::DecodeImage(jpeg).GetSize(), (AV::PixelSize{64, 32}));

    _manager.purge();
    EXPECT_FALSE(_manager.GetPiconWaveform({url("photo.jpg")}));
}

// The main thread waits for the media queue at times, and a large photo's thumbnail takes many seconds.
TEST_F(Thumbnails, APhotoThatIsStillReadHoldsUpNeitherTheMediaQueueNorTheEnd)
{
    Support::MakePhoto(_media.Path("photo.jpg"));
    // The memory that photos may take is held, so that the reader waits for its share with the file open.
    std::optional held = AV::DecodingBudget::ForPhotos().Reserve(AV::DecodingBudget::ForPhotos().Total());
    bool completed = false;
    _manager.RequestPiconWaveform(PiconWaveformRenderKey{url("photo.jpg")}, [&] { completed = true; });
    ASSERT_TRUE(Support::WaitUntil([&] { return Support::IsOpenHere(_media.Path("photo.jpg")); }));

    PI_GetMediaQueue().Sync([] {});
    _manager.stopRendering();
    EXPECT_TRUE(Support::WaitUntil([&] { return !Support::IsOpenHere(_media.Path("photo.jpg")); }));
    Support::RunMainQueue();
    EXPECT_FALSE(completed);
}

TEST_F(Thumbnails, AWaveformFollowsTheSound)
{
    Support::RunFfmpeg({"-f", "lavfi", "-i", "aevalsrc='gte(t,5)*(0.5-gte(mod(t*440,1),0.5))':c=stereo:d=10",
                        _media.Path("song.wav")});
    PiconWaveformRenderKey key{.assetURL = url("song.wav"), .type = PiconWaveformRenderKey::Waveform};
    EXPECT_TRUE(rendered(key).data.empty()) << "no points were asked for";

    key.sampleRate = 60;
    const PiconWaveformResult waveform = rendered(key);
    ASSERT_EQ(waveform.sampleCount, 600u);
    ASSERT_EQ(waveform.data.size(), 1200u);
    EXPECT_THAT(std::vector(&waveform.data[0], &waveform.data[2 * 298]), testing::Each(0));
    EXPECT_THAT(std::vector(&waveform.data[2 * 302], &waveform.data[2 * 598]), testing::Each(0x80));
}

TEST_F(Thumbnails, OnlyAWholeWaveformIsKept)
{
    const auto points = [&](const std::string& name) {
        return rendered({.assetURL = url(name), .type = PiconWaveformRenderKey::Waveform, .sampleRate = 60})
            .sampleCount;
    };
    Support::MakeSong(_media.Path("song.m4a"), {.seconds = 10, .options = {"-movflags", "+faststart"}});
    Support::MakeSong(_media.Path("song.mp3"), {.seconds = 10});
    // An MP4 whose index goes on past its bytes stops before its end, and keeps no waveform. An MP3 has no index: what
    // is left of it is measured, and its waveform is whole for that length.
    const struct {
        std::string name;
        size_t pointsWhenCut;
    } songs[] = {{"song.m4a", 0}, {"song.mp3", 300}};
    for (const auto& [name, pointsWhenCut] : songs) {
        const std::string whole = Base::ReadFile(_media.Path(name)).value();
        Base::WriteFileAtomically(_media.Path("cut " + name), whole.substr(0, whole.size() / 2));
        EXPECT_NEAR(double(points("cut " + name)), double(pointsWhenCut), 3) << name;
        EXPECT_GE(points(name), 600u) << name;
    }

    // A movie whose sound ends before its picture is whole.
    Support::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=d=4:s=64x36", "-f", "lavfi", "-i", "sine=d=2", "-c:v", "libx264",
                        "-c:a", "aac", _media.Path("movie.mp4")});
    EXPECT_EQ(points("movie.mp4"), 240u);
}

TEST_F(Thumbnails, OnlyACancelledJobThatWaitsNeverCompletes)
{
    Support::MakePhoto(_media.Path("photo.jpg"));
    std::vector<std::string> completed;
    const auto request = [&](const std::string& name) {
        return _manager.RequestPiconWaveform(PiconWaveformRenderKey{url(name)}, [&, name] {
            EXPECT_TRUE(Base::IsMainThread());
            completed.push_back(name);
        });
    };
    _manager.CancelRenderRequest(request("running and gone.jpg"));
    _manager.CancelRenderRequest(request("waiting.jpg"));
    request("photo.jpg");

    ASSERT_TRUE(Support::WaitUntil([&] { return completed.size() == 2; }));
    EXPECT_THAT(completed, testing::ElementsAre("running and gone.jpg", "photo.jpg"));
    EXPECT_FALSE(_manager.GetPiconWaveform({url("running and gone.jpg")}));
    EXPECT_TRUE(_manager.GetPiconWaveform({url("photo.jpg")}));
}

TEST_F(Thumbnails, AFileThatIsGoneIsReportedOnceUntilItIsBack)
{
    const auto reports = [&](const std::vector<std::string>& names) {
        testing::internal::CaptureStderr();
        for (const std::string& name : names)
            rendered({url(name)});
        const std::string log = testing::internal::GetCapturedStderr();
        long count = 0;
        for (size_t at = log.find("can't get image"); at != std::string::npos; at = log.find("can't get image", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(reports({"gone.jpg", "gone.jpg", "gone.jpg", "other.jpg", "gone.jpg"}), 2);

    Support::MakePhoto(_media.Path("gone.jpg"));
    EXPECT_EQ(reports({"gone.jpg"}), 0);
    std::filesystem::remove(_media.Path("gone.jpg"));
    _manager.purge();
    EXPECT_EQ(reports({"gone.jpg", "gone.jpg"}), 1);
}

} // namespace
