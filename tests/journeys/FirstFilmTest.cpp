#include "Journey.h"

#include "app/globals/Texts.h"
#include "support/media/TestMedia.h"

#include <gmock/gmock.h>

#include <complex>
#include <numbers>

using namespace LibraryModel;
using Support::Describe;
using Support::IsNear;
using Support::Pixel;
using TimelineModel::kTicksPerSecond;
using Spot = Support::Driver::Spot;

namespace {

constexpr int kFrameRate = 30;
constexpr int kSampleRate = 48000;

double middleOf(const ClipHandle& clip)
{
    return (clip->GetStartTime().value + clip->GetDuration().value / 2.0) / kTicksPerSecond;
}

/// The amplitude of one tone in the tenth of a second from `start`.
double toneIn(const std::vector<float>& sound, double start, double hertz)
{
    constexpr int kCount = kSampleRate / 10;
    std::complex<double> sum;
    for (int index = 0; index < kCount; ++index)
        sum += double(sound.at(size_t(start * kSampleRate) + index))
               * std::polar(1.0, 2 * std::numbers::pi * hertz * index / kSampleRate);
    return 2 * std::abs(sum) / kCount;
}

class FirstFilm : public Journey {
protected:
    /// On the primary track of the finished film.
    enum Place { Red, Dissolve, Green, Photo, SecondHalfOfPhoto, Title };

    void assemble()
    {
        append("VIDEO_ALBUM", "red.mp4");
        append("VIDEO_ALBUM", "green.mp4");
        const UI::View& dissolve = browseTo("TRANSITION_ALBUM", "Cross Dissolve");
        carry(dissolve, (Spot(tile(0)).position + Spot(tile(1)).position) / 2);
        driver().tap(tile(Green));
        driver().settle();
        append("PHOTO_ALBUM", "blue.jpg");
        append("TITLE_ALBUM", "01M - Opening");
        choose("backtobeginning");
        const UI::View& song = browseTo("AUDIO_ALBUM", "Song");
        carry(song, tile(Red));

        std::vector<AssetType> types;
        for (long index = 0; index < project()->GetTrack(0)->GetClipCount(); ++index)
            types.push_back(clip(index)->GetAssetType());
        ASSERT_THAT(types, testing::ElementsAre(atVideo, atVTransition, atVideo, atPhoto, atTitle));
    }

    void splitThePhotoUndoAndRedo()
    {
        const auto clipCount = [] { return project()->GetTrack(0)->GetClipCount(); };
        driver().tap(tile(Photo));
        driver().settle();
        const QPointF ruler(Spot(driver().view("storyboard")).position.x() + 100,
                            Spot(driver().view("ruler")).position.y());
        driver().drag(ruler, ruler - QPointF(150, 0));
        driver().settle();
        choose("splitclipbutton");
        choose(localized("Video"));
        ASSERT_EQ(clipCount(), 6);
        choose("undoButton");
        ASSERT_EQ(clipCount(), 5);
        choose("redoButton");
        ASSERT_EQ(clipCount(), 6);
    }

    static void expectPictures(const std::string& movie)
    {
        const auto frames = Support::DecodeFrames(movie, 320, 180);
        ASSERT_NEAR(frames.size(), project()->GetTimelineDuration().value * kFrameRate / kTicksPerSecond, 1);
        const auto frameOf = [&](long index) { return frames.at(size_t(middleOf(clip(index)) * kFrameRate)); };

        constexpr Pixel kHalfAndHalf{120, 110, 50};
        for (const auto& [index, colour] : {std::pair<long, Pixel>{Red, kRed},
                                            {Dissolve, kHalfAndHalf},
                                            {Green, kGreen},
                                            {Photo, kBlue},
                                            {SecondHalfOfPhoto, kBlue}})
            EXPECT_TRUE(IsNear(frameOf(index).At(160, 90), colour, kColourTolerance)) << "clip " << index;

        const auto isLettering = [](Pixel pixel) { return std::min({pixel.red, pixel.green, pixel.blue}) > 200; };
        const Support::Picture title = frameOf(Title);
        EXPECT_GT(std::ranges::count_if(title.pixels, isLettering), 50);
        EXPECT_LT(std::ranges::count_if(title.pixels, isLettering), std::ssize(title.pixels) / 10);
    }

    static void expectSound(const std::string& movie)
    {
        const std::vector<float> sound = Support::DecodeSound(movie);
        const std::pair<long, std::vector<double>> heard[] = {
            {Red, {kRedHertz, kSongHertz}}, {Green, {kGreenHertz, kSongHertz}}, {Photo, {kSongHertz}}, {Title, {}}};
        for (const auto& [index, tones] : heard) {
            std::vector<double> found;
            for (const double hertz : {kRedHertz, kGreenHertz, kSongHertz}) {
                if (toneIn(sound, middleOf(clip(index)), hertz) > 0.05)
                    found.push_back(hertz);
            }
            EXPECT_EQ(found, tones) << "clip " << index;
        }
    }
};

TEST_F(FirstFilm, IsAssembledExportedAndStillWholeAfterARestart)
{
    createProject("First film");
    ASSERT_NO_FATAL_FAILURE(assemble());
    ASSERT_NO_FATAL_FAILURE(splitThePhotoUndoAndRedo());

    const std::string movie = saveToCameraRoll("HIGH");
    EXPECT_THAT(Support::ProbeEntries(movie, "stream=codec_name,width,height"), testing::HasSubstr("h264,1280,720"));
    EXPECT_NEAR(std::stod(Support::ProbeEntries(movie, "format=duration")),
                double(project()->GetTimelineDuration().value) / kTicksPerSecond, 0.1);
    expectPictures(movie);
    expectSound(movie);

    const std::string before = Describe(project());
    app().restart();
    choose("First film");
    driver().tap("First film");
    ASSERT_TRUE(driver().waitUntil([this] { return driver().find("editor"); }));
    EXPECT_EQ(Describe(project()), before);
}

} // namespace
