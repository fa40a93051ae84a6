#include "base/Paths.h"
#include "base/Queue.h"
#include "base/Text.h"
#include "platform/media/PlayerItem.h"
#include "platform/media/stills/DecodingBudget.h"
#include "render/Frame.h"
#include "render/RenderTest.h"
#include "render/composition/CompositionBuilders.h"
#include "render/composition/CompositionServices.h"
#include "render/composition/Instructions.h"
#include "render/composition/MissingClips.h"
#include "render/composition/PhotoMovies.h"
#include "render/composition/Segments.h"
#include "support/OpenFiles.h"
#include "support/media/HandSpeaker.h"

#include <complex>
#include <numbers>
#include <utility>

namespace Support {
namespace {

using namespace RenderModel;
using namespace TimelineModel;
using testing::ElementsAre;
using testing::IsEmpty;

/// "file source-start+length @target-start+length" for each segment that is not empty.
std::vector<std::string> Layout(const AV::CompositionTrack& track)
{
    std::vector<std::string> lines;
    for (const auto& [url, trackID, source, target] : track.segments) {
        if (trackID > 0)
            lines.push_back(Base::Format("%s %ld+%ld @%ld+%ld", Base::FileStem(url).c_str(), source.start.value,
                                         source.duration.value, target.start.value, target.duration.value));
    }
    return lines;
}

constexpr int kRate = 48'000;

/// The amplitude of one frequency in the samples.
double Amplitude(std::span<const float> samples, double hertz)
{
    std::complex<double> sum;
    for (size_t index = 0; index < samples.size(); ++index)
        sum += double(samples[index]) * std::polar(1.0, 2 * std::numbers::pi * hertz * double(index) / kRate);
    return 2 * std::abs(sum) / double(samples.size());
}

/// The amplitude of one frequency during the tenth of a second around `seconds`.
double Level(const std::vector<float>& sound, double seconds, double hertz)
{
    constexpr size_t kWindow = kRate / 10;
    return Amplitude(std::span(sound).subspan(size_t(seconds * kRate) - kWindow / 2, kWindow), hertz);
}

/// The amplitude of one frequency in each window of `seconds`, of 10 ms or 5 ms, which hold whole cycles of 400 Hz and
/// 1000 Hz.
std::vector<double> Levels(const std::vector<float>& sound, double hertz, double seconds = 0.01)
{
    const auto window = size_t(seconds * kRate);
    std::vector<double> levels;
    for (size_t start = 0; start + window <= sound.size(); start += window)
        levels.push_back(Amplitude(std::span(sound).subspan(start, window), hertz));
    return levels;
}

class CompositionTest : public RenderTest {
protected:
    enum TrackIndex { VideoA, VideoB, AudioA, AudioB, Music };

    /// Red for four seconds, a transition of one, then blue for four.
    void JoinTwoClips(const std::string& effect, double firstSourceSeconds)
    {
        const Asset red = AddMovie("red.mov", {.seconds = firstSourceSeconds, .colour = kRed, .toneHertz = 400});
        const Asset blue = AddMovie("blue.mov", {.seconds = 6, .colour = kBlue, .toneHertz = 1000});
        const Clip first = Append(_project, red, 2700);
        const Clip second = Append(_project, blue, 2700, 300);
        ASSERT_TRUE(_project->GetTrack(0)->InsertClip(MakeClip(_project, AddTransition(effect)), second));
        ASSERT_EQ(first->End(), 4 * kSecond);
        ASSERT_EQ(second->Start(), 5 * kSecond);
    }

    AV::Composition Build() const { return CreateInternalComposition(_project, kFrameSize, false); }
    std::string Export() const { return RenderStudio::Export(_project, kExportPreset640x480); }
};

TEST(Segments, ReconcileASourceWithATargetOfAnotherLength)
{
    const struct {
        DiffAction action;
        int64_t sourceLength;
        std::vector<std::string> expected;
    } cases[] = {
        {daFreezeLastFrame, 200, {"a 100+200 @600+200", "a 280+20 @800+100"}},
        {daFreezeLastFrame, 0, {"a 80+20 @600+300"}},
        {daFreezeFirstFrame, 200, {"a 100+20 @600+100", "a 100+200 @700+200"}},
        {daEmptyAfter, 200, {"a 100+200 @600+200"}},
        {daEmptyBefore, 200, {"a 100+200 @700+200"}},
        {daEmptyBefore, 900, {"a 100+300 @600+300"}},
        {daScaleToFit, 60, {"a 100+60 @600+300"}},
        {daScaleToFit, 900, {"a 100+900 @600+300"}},
    };
    for (const auto& [action, sourceLength, expected] : cases) {
        AV::CompositionTrack track;
        AddSegmentForMedia(track, "a", 1, {FromTicks(100), FromTicks(sourceLength)}, {FromTicks(600), FromTicks(300)},
                           action);
        EXPECT_EQ(Layout(track), expected);

        Base::MediaTime end;
        for (const AV::Segment& segment : track.segments)
            EXPECT_EQ(segment.target.start, std::exchange(end, segment.target.End()));
        EXPECT_EQ(end, FromTicks(900));
    }
}

TEST_F(CompositionTest, ADissolveMixesPicturesAndCrossesSounds)
{
    JoinTwoClips("crossdissolve", 6);
    const AV::Composition composition = Build();
    EXPECT_THAT(Layout(composition.tracks[VideoA]),
                ElementsAre("red 0+2400 @0+2400", "blue 0+600 @2400+600", "blue 600+2400 @3000+2400"));
    EXPECT_THAT(Layout(composition.tracks[VideoB]), ElementsAre("red 2400+600 @2400+600"));

    const std::string movie = Export();
    const std::vector<Picture> frames = DecodeFrames(movie);
    ASSERT_EQ(frames.size(), 270u);
    EXPECT_EQ(FrameNumber(frames[119]), 119);
    EXPECT_TRUE(Shows(frames[135], 0.5, 0.7, {125, 30, 125}));
    EXPECT_EQ(FrameNumber(frames[150]), 30);

    const std::vector<float> sound = DecodeSound(movie);
    const double full = Level(sound, 2, 400);
    EXPECT_GT(full, 0.2);
    for (const double progress : {0.25, 0.5, 0.75}) {
        EXPECT_NEAR(Level(sound, 4 + progress, 400) / full, 1 - progress, 0.05);
        EXPECT_NEAR(Level(sound, 4 + progress, 1000) / full, progress, 0.05);
    }
}

TEST_F(CompositionTest, ADipPassesThroughBlackAndAShortSourceHoldsItsLastFrame)
{
    JoinTwoClips("diptoblack", 4.5);
    const AV::Composition composition = Build();
    EXPECT_THAT(Layout(composition.tracks[VideoA]),
                ElementsAre("red 0+2400 @0+2400", "red 2400+300 @2400+300", "red 2680+20 @2700+300"));
    EXPECT_THAT(Layout(composition.tracks[VideoB]), ElementsAre("blue 0+600 @2400+600", "blue 600+2400 @3000+2400"));
    EXPECT_EQ(composition.tracks[AudioB].volume.Ramps()[2].range, (Base::TimeRange{FromTicks(2699), FromTicks(299)}));

    const std::string movie = Export();
    const std::vector<Picture> frames = DecodeFrames(movie);
    ASSERT_EQ(frames.size(), 270u);
    EXPECT_TRUE(Shows(frames[126], 0.5, 0.7, {132, 18, 18}));
    EXPECT_TRUE(Shows(frames[135], 0.5, 0.7, kBlack));
    EXPECT_TRUE(Shows(frames[144], 0.5, 0.7, {18, 18, 132}));

    const std::vector<float> sound = DecodeSound(movie);
    EXPECT_LT(Level(sound, 4.25, 1000), 0.01);
    EXPECT_NEAR(Level(sound, 4.75, 1000) / Level(sound, 7, 1000), 0.5, 0.05);
}

/// Where the sound of a steady tone jumps from one 10 ms to the next by more than 1 dB, or by more than any ramp
/// moves it, which is 2% of `full` at the most; or else "".
std::string FindJump(const std::vector<double>& levels, double full)
{
    for (size_t index = 10; index + 10 < levels.size(); ++index) {
        const double before = levels[index - 1], after = levels[index];
        if (std::abs(after - before) > 0.03 * full && std::abs(20 * std::log10(after / before)) > 1)
            return Base::Format("from %.3f to %.3f at %.2f s", before, after, double(index) / 100);
    }
    return "";
}

TEST_F(CompositionTest, SoundRunsOnUnbrokenThroughATransition)
{
    // Red for 2.5 s at 400 Hz, a transition of one second, blue for 2.5 s at 1000 Hz. Each source has `handle` seconds
    // more to give on the side of the transition. The short red's sound ends 0.3 s before its picture, and the late
    // blue's starts 0.3 s after its own.
    const auto movie = [&](const char* name, Pixel colour, double hertz, const char* soundFilter) {
        return AddMovie(
            name,
            {.seconds = 6, .colour = colour, .toneHertz = hertz, .options = {"-c:a", "pcm_s16le", "-af", soundFilter}});
    };
    const Asset red = movie("red.mov", kRed, 400, "anull"), blue = movie("blue.mov", kBlue, 1000, "anull");
    const Asset shortRed = movie("short.mov", kRed, 400, "atrim=end=5.7");
    const Asset lateBlue = movie("late.mov", kBlue, 1000, "atrim=start=0.3");
    const Asset dissolve = AddTransition("crossdissolve"), dip = AddTransition("diptoblack");
    const auto join = [&](const Asset& from, const Asset& to, const Asset& transition, double handle, bool hasFades,
                          double volume) {
        const Project project = NewProject(transition->GetTitle());
        const Clip first = Append(project, from, 1800);
        const Clip second = Append(project, to, 1800, 300);
        EXPECT_TRUE(project->GetTrack(0)->InsertClip(MakeClip(project, transition), second));
        const auto out = first->GetMedia(0), in = second->GetMedia(0);
        out->SetStartTime(Ticks(out->GetMaxDuration().value - out->GetDuration().value - int64_t(handle * kSecond)));
        in->SetStartTime(Ticks(int64_t(handle * kSecond)));
        if (hasFades) {
            out->SetFadeOutDuration(Ticks(kSecond));
            in->SetFadeInDuration(Ticks(kSecond));
        }
        out->SetVolume(volume);
        in->SetVolume(volume);
        return project;
    };

    // Only where neither sound has more to give, or in the middle of a dip, do the ramps bring both to silence.
    const struct {
        const Asset &out, &in, &transition;
        double handle;
        double quietFrom, quietTo; ///< Seconds.
    } cases[] = {
        {red, blue, dissolve, 1, 0, 0},
        {red, blue, dissolve, 0.3, 2.75, 3.25},
        {red, blue, dissolve, 0, 2.45, 3.55},
        {red, blue, dip, 1, 2.95, 3.05},
        {red, blue, dip, 0.3, 2.75, 3.25},
        {red, blue, dip, 0, 2.45, 3.55},
        {shortRed, lateBlue, dissolve, 0.5, 2.6, 3.4},
        {shortRed, lateBlue, dip, 0.5, 2.6, 3.4},
    };
    for (const auto& [out, in, transition, handle, quietFrom, quietTo] : cases) {
        for (const bool hasFades : {false, true}) {
            for (const double volume : {1.0, 0.5}) {
                const Project project = join(out, in, transition, handle, hasFades, volume);
                std::shared_ptr<AV::PlayerItem> item;
                PI_CreateIOSCompositionForPlayback(project, {}, {}, [&](auto made) { item = made; });
                ASSERT_TRUE(WaitUntil([&] { return item != nullptr; }));
                const std::pair<const char*, std::vector<float>> sounds[] = {
                    {"preview", ListenTo(item, 6)},
                    {"export", DecodeSound(RenderStudio::Export(project, kExportPreset640x480))}};

                const double full = 0.5 * volume;
                for (const auto& [where, sound] : sounds) {
                    SCOPED_TRACE(Base::Format("%s of %s, a %s and %s with %.1f s to spare%s at volume %.1f", where,
                                              out->GetTitle().c_str(), transition->GetTitle().c_str(),
                                              in->GetTitle().c_str(), handle, hasFades ? " and fades" : "", volume));
                    const std::vector<double> low = Levels(sound, 400), high = Levels(sound, 1000);
                    EXPECT_NEAR(low.at(100), full, 0.05 * full);
                    EXPECT_NEAR(high.at(500), full, 0.05 * full);
                    EXPECT_EQ(FindJump(low, full), "");
                    EXPECT_EQ(FindJump(high, full), "");
                    for (size_t index = 10; index + 10 < low.size(); ++index) {
                        const double seconds = double(index) / 100;
                        if (seconds < quietFrom || seconds > quietTo) {
                            EXPECT_GT(low[index] + high[index], 0.05 * full) << "at " << seconds << " s";
                        }
                    }
                }
            }
        }
    }
}

/// Where a sound goes from silence to its full level, or back, as a straight line: seconds.
struct Ramp {
    double start;
    double length;
};

/// The ramp of a steady tone whose level is taken in windows of `window` seconds. A fall is looked for once the tone
/// has been at `full`. The line is fitted to the levels between a tenth and nine tenths of the way, so that what the
/// coding leaves on them evens out; a sudden step has no levels there, and is found where it passes half way.
Ramp FindRamp(const std::vector<double>& levels, double window, double full, bool isRise)
{
    const auto share = [&](size_t index) { return isRise ? levels.at(index) / full : 1 - levels.at(index) / full; };
    const auto middle = [&](size_t index) { return (double(index) + 0.5) * window; };
    size_t index = 0;
    while (!isRise && share(index) > 0.1)
        ++index;
    while (share(index) < 0.1)
        ++index;
    const size_t first = index;
    while (share(index) < 0.9)
        ++index;
    if (index - first < 4) {
        const double step = middle(index - 1) + window * (0.5 - share(index - 1)) / (share(index) - share(index - 1));
        return {step, 0};
    }

    // Least squares over the windows from `first` up to `index`.
    double sumTime = 0, sumShare = 0, sumTimeTime = 0, sumTimeShare = 0;
    const auto count = double(index - first);
    for (size_t fitted = first; fitted < index; ++fitted) {
        sumTime += middle(fitted);
        sumShare += share(fitted);
        sumTimeTime += middle(fitted) * middle(fitted);
        sumTimeShare += middle(fitted) * share(fitted);
    }
    const double slope = (count * sumTimeShare - sumTime * sumShare) / (count * sumTimeTime - sumTime * sumTime);
    const double start = (sumTime - sumShare / slope) / count;
    return {start, 1 / slope};
}

TEST_F(CompositionTest, TheUsersFadesAreHeardAsSet)
{
    // Red at 400 Hz for three seconds, then blue at 1000 Hz: at a plain cut, or with a dissolve of one second that
    // takes half a second of each and lies between 2.5 and 3.5 s. Each source has more to give to the dissolve than it
    // needs, and their sound is not coded, so that the export's coding is the only one. A fade beside a dissolve runs
    // over all that is heard of the clip, the dissolve included, and one shorter than the dissolve would be its ramp;
    // so these are longer.
    const Asset red =
        AddMovie("red.mov", {.seconds = 6, .colour = kRed, .toneHertz = 400, .options = {"-c:a", "pcm_s16le"}});
    const Asset blue =
        AddMovie("blue.mov", {.seconds = 6, .colour = kBlue, .toneHertz = 1000, .options = {"-c:a", "pcm_s16le"}});
    const Asset dissolve = AddTransition("crossdissolve");
    const struct {
        bool isDissolve;
        double fadeOut, fadeIn; ///< Set on red and on blue, in seconds.
        Ramp fall, rise;        ///< Red's and blue's.
    } cases[] = {
        {true, 2, 0, {1.5, 2}, {2.5, 1}},
        {true, 0, 1.5, {2.5, 1}, {2.5, 1.5}},
        {false, 1, 0.5, {2, 1}, {3, 0.5}},
        {false, 0, 0, {3, 0}, {3, 0}},
    };
    for (const auto& [isDissolve, fadeOut, fadeIn, fall, rise] : cases) {
        SCOPED_TRACE(Base::Format("%s, a fade-out of %.1f s and a fade-in of %.1f s",
                                  isDissolve ? "a dissolve" : "a cut", fadeOut, fadeIn));
        const Project project = NewProject("Fades");
        const Clip first = Append(project, red, 1800);
        const Clip second = Append(project, blue, 1800);
        if (isDissolve) {
            ASSERT_TRUE(project->GetTrack(0)->InsertClip(MakeClip(project, dissolve), second));
            second->GetMedia(0)->SetStartTime(Ticks(kSecond));
        }
        first->GetMedia(0)->SetFadeOutDuration(Ticks(int64_t(fadeOut * kSecond)));
        second->GetMedia(0)->SetFadeInDuration(Ticks(int64_t(fadeIn * kSecond)));

        // Each tone's full level is taken where it plays alone, as the coding leaves it.
        constexpr double kWindow = 0.005;
        const std::vector<float> sound = DecodeSound(RenderStudio::Export(project, kExportPreset640x480));
        const std::pair<Ramp, Ramp> heard[] = {
            {FindRamp(Levels(sound, 400, kWindow), kWindow, Level(sound, 1, 400), false), fall},
            {FindRamp(Levels(sound, 1000, kWindow), kWindow, Level(sound, 5, 1000), true), rise},
        };
        for (const auto& [measured, expected] : heard) {
            EXPECT_NEAR(measured.start, expected.start, 0.01);
            EXPECT_NEAR(measured.length, expected.length, 0.01);
        }
    }
}

TEST_F(CompositionTest, PartsOfOneMovieStayOnOneSideAlsoAcrossADip)
{
    Append(_project, AddVideo("a.mov", 6));
    const auto track = _project->GetTrack(0);
    ASSERT_TRUE(track->SplitClip(Ticks(2 * kSecond)));
    ASSERT_TRUE(track->InsertClip(MakeClip(_project, AddTransition("diptoblack")), track->SplitClip(Ticks(2400))));

    const AV::Composition composition = Build();
    EXPECT_THAT(Layout(composition.tracks[VideoA]),
                ElementsAre("a 0+1200 @0+1200", "a 1200+900 @1200+900", "a 2100+600 @2100+600"));
    EXPECT_THAT(Layout(composition.tracks[VideoB]), ElementsAre("a 2100+600 @2100+600", "a 2700+900 @2700+900"));
}

TEST_F(CompositionTest, MusicFadesAndOutlastsThePicturesOverTheBlankMovie)
{
    Append(_project, AddMovie("a.mov", {.seconds = 2, .colour = kRed, .sound = Sound::None}));
    Append(_project, AddMovie("gone.mov", {.toneHertz = 1000}))->GetMedia(0)->SetIsMissing(true);
    const auto music = Place(_project, AddSong("song.m4a", 5), 0, 5 * kSecond)->GetMedia(0);
    music->SetFadeInDuration(Ticks(kSecond));
    music->SetFadeOutDuration(Ticks(kSecond));

    const std::string movie = Export();
    const std::vector<Picture> frames = DecodeFrames(movie);
    ASSERT_EQ(frames.size(), 150u);
    EXPECT_TRUE(Shows(frames[59], 0.5, 0.7, kRed));
    const Picture card = DecodeFrames(*Base::Container::FindInBundle("MissingVideo.mov")).at(0);
    EXPECT_TRUE(PicturesMatch(frames[75], card, 12));
    EXPECT_TRUE(PicturesMatch(frames[90], Picture::Filled(64, 36, kBlack), 4));
    EXPECT_THAT(Layout(Build().tracks[VideoA]), ElementsAre("a 0+1200 @0+1200", "BlankVideo 0+60 @1800+1200"));

    const std::vector<float> sound = DecodeSound(movie);
    const double full = Level(sound, 2.5, 440);
    EXPECT_GT(full, 0.2);
    EXPECT_LT(Level(sound, 2.5, 1000), 0.01);
    for (const double level : {0.25, 0.75}) {
        EXPECT_NEAR(Level(sound, level, 440) / full, level, 0.05);
        EXPECT_NEAR(Level(sound, 5 - level, 440) / full, level, 0.05);
    }
}

TEST_F(CompositionTest, FadesLongerThanTheirClipShareIt)
{
    const auto media = Place(_project, AddSong("song.m4a", 2), 0, kSecond)->GetMedia(0);
    media->SetVolume(0.5);
    media->SetFadeInDuration(Ticks(3 * kSecond));
    media->SetFadeOutDuration(Ticks(kSecond));

    const AV::Envelope volume = Build().tracks[Music].volume;
    EXPECT_FLOAT_EQ(volume.ValueAt(0.375), 0.25);
    EXPECT_FLOAT_EQ(volume.ValueAt(0.75), 0.5);
    EXPECT_FLOAT_EQ(volume.ValueAt(1), 0);
}

TEST_F(CompositionTest, ATemplateShowsItsInputUntilItIsRenderedAndAlwaysSoundsLikeIt)
{
    const Clip title = Append(_project, AddTemplate(LibraryModel::atTitle, "title.ixl", "scene", 1), kSecond);
    EXPECT_THAT(Layout(Build().tracks[VideoA]), ElementsAre("BlankVideo 0+60 @0+600"));
    EXPECT_THAT(Layout(Build().tracks[AudioA]), IsEmpty());

    Drop(title, 1, AddVideo("input.mov", 3));
    title->GetMedia(1)->SetStartTime(Ticks(100));
    EXPECT_THAT(Layout(Build().tracks[VideoA]), ElementsAre("input 100+600 @0+600"));

    Render(_project, title);
    EXPECT_THAT(Layout(Build().tracks[VideoA]), ElementsAre("1 0+600 @0+600"));
    EXPECT_THAT(Layout(Build().tracks[AudioA]), ElementsAre("input 100+600 @0+600"));
}

TEST_F(CompositionTest, MissingClipsAreCountedAsTheCompositionStandsInForThem)
{
    EXPECT_EQ(MissingClips::Of(nullptr).pictures, 0);
    Append(_project, AddVideo("here.mov", 1));
    Append(_project, AddVideo("gone.mov", 1))->GetMedia(0)->SetIsMissing(true);
    const Clip title = Append(_project, AddTemplate(LibraryModel::atTitle, "title.ixl", "scene", 1), kSecond);
    Drop(title, 1, AddVideo("input.mov", 1));
    title->GetMedia(1)->SetIsMissing(true);
    Place(_project, AddSong("song.m4a", 1), 0)->GetMedia(0)->SetIsMissing(true);
    Place(_project, AddSong("other.m4a", 1), kSecond);

    const AV::Composition composition = Build();
    EXPECT_THAT(Layout(composition.tracks[VideoA]), ElementsAre("here 0+600 @0+600"));
    EXPECT_THAT(Layout(composition.tracks[VideoB]),
                ElementsAre("MissingVideo 0+60 @600+600", "MissingVideo 0+60 @1200+600"));
    EXPECT_THAT(Layout(composition.tracks[Music]), ElementsAre("other 0+600 @600+600"));
    const MissingClips missing = MissingClips::Of(_project);
    EXPECT_EQ(missing.pictures, 2);
    EXPECT_EQ(missing.sounds, 1);
}

TEST_F(CompositionTest, PhotosBecomeThreeFrameMoviesAndAnUnreadableOneStaysBlank)
{
    const Clip fitted = Append(_project, AddLibraryPhoto("a.jpg", {.width = 800, .height = 600, .colour = kRed}), 3000);
    const Clip broken = Append(_project, AddLibraryPhoto("b.jpg", {}), kSecond);
    const Clip filling = Append(_project, AddLibraryPhoto("c.jpg", {.width = 800, .height = 600, .colour = kBlue}));
    Files().Write("b.jpg", "no photo");
    filling->GetMedia(0)->SetFitMode(fmAspectFill, false);

    int continuations[2] = {};
    for (int& count : continuations)
        RenderPhotosToVideo(_project, [&count] { ++count; });
    ASSERT_TRUE(WaitUntil([&] { return continuations[1] > 0; }));
    EXPECT_THAT(continuations, ElementsAre(1, 1));
    EXPECT_FALSE(broken->IsRendered());
    EXPECT_THAT(Base::ListFolder(Base::ParentFolder(MovieOf(fitted))), ElementsAre("1.mov", "2.mov"));

    // The white quarter of either photo ends at the centre.
    const std::vector<Picture> fit = DecodeFrames(MovieOf(fitted), 1280, 720);
    ASSERT_EQ(fit.size(), 3u);
    EXPECT_TRUE(IsNear(fit[2].At(156, 600), kBlack, 16));
    EXPECT_TRUE(IsNear(fit[2].At(164, 600), kRed, 16));
    EXPECT_TRUE(IsNear(fit[2].At(1124, 600), kBlack, 16));
    EXPECT_TRUE(Shows(fit[2], 0.48, 0.48, kWhite));
    const Picture fill = DecodeFrames(MovieOf(filling), 1280, 720).at(0);
    EXPECT_TRUE(Shows(fill, 0, 0.52, kBlue));
    EXPECT_TRUE(Shows(fill, 0, 0.48, kWhite));

    const AV::Composition composition = Build();
    EXPECT_THAT(Layout(composition.tracks[VideoA]), ElementsAre("1 0+60 @0+3000", "2 0+60 @3600+2400"));
    EXPECT_THAT(Layout(composition.tracks[VideoB]), ElementsAre("BlankVideo 0+60 @3000+600"));
}

TEST_F(CompositionTest, StoppedPhotoMoviesEndWithTheOneUnderWayAndALaterRequestMakesTheRest)
{
    std::vector<Clip> photos;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        photos.push_back(Append(_project, AddLibraryPhoto(name, {.width = 800, .height = 600}), kSecond));
    const auto rendered = [&] {
        return std::ranges::count_if(photos, [](const Clip& photo) { return photo->IsRendered(); });
    };

    int continuations = 0;
    RenderPhotosToVideo(_project, [&] { ++continuations; });
    StopPhotoMovies();
    EXPECT_LE(rendered(), 1);
    ASSERT_TRUE(WaitUntil([&] { return continuations == 1; }));

    RenderPhotosToVideo(_project, [&] { ++continuations; });
    ASSERT_TRUE(WaitUntil([&] { return continuations == 2; }));
    EXPECT_EQ(rendered(), 4);
}

TEST_F(CompositionTest, AProjectLetGoStopsItsPhotoMoviesAtOnceAndGetsThemWhenAskedAgain)
{
    const Clip photo = Append(_project, AddLibraryPhoto("a.png", {.width = 800, .height = 600}), kSecond);
    const Studio::Project other = NewProject("Other");
    const Clip kept = Append(other, AddLibraryPhoto("b.png", {.width = 800, .height = 600}), kSecond);
    // The memory that photos may take is held, so that the movie's reader waits for its share with the file open.
    std::optional held = AV::DecodingBudget::ForPhotos().Reserve(AV::DecodingBudget::ForPhotos().Total());
    int continuations = 0;
    RenderPhotosToVideo(_project, [&] { ++continuations; });
    RenderPhotosToVideo(other, [&] { ++continuations; });
    ASSERT_TRUE(WaitUntil([&] { return Support::IsOpenHere(Files().Path("a.png")); }));

    // Waiting here for the reader would never end.
    StopPhotoMovies(*_project);
    held.reset();
    ASSERT_TRUE(WaitUntil([&] { return continuations == 2; }));
    EXPECT_FALSE(photo->IsRendered());
    EXPECT_TRUE(kept->IsRendered());
    EXPECT_EQ(Describe(Reopen(_project)), Describe(_project));
    EXPECT_THAT(Base::ListFolder(Base::ParentFolder(MovieOf(kept))), ElementsAre("1.mov"));

    RenderPhotosToVideo(_project, [&] { ++continuations; });
    ASSERT_TRUE(WaitUntil([&] { return continuations == 3; }));
    EXPECT_TRUE(photo->IsRendered());
    EXPECT_EQ(Describe(Reopen(_project)), Describe(_project));
}

TEST_F(CompositionTest, ServicesHandOverTheirItemsInOrderOnTheMainQueue)
{
    const Clip video = Append(_project, AddVideo("a.mov", 2), kSecond, 200);
    std::vector<AV::Composition> items;
    const auto keep = [&](std::shared_ptr<AV::PlayerItem> item) {
        EXPECT_TRUE(Base::IsMainThread());
        items.push_back(item->GetComposition());
        PI_ReleaseIOSCompositionForPlayback(std::move(item));
    };
    PI_CreateIOSCompositionForPlayback(_project, {}, {}, keep);
    PI_CreateIOSBlankMediaCompositionForPlayback(Ticks(3 * kSecond), keep);
    for (const Clip& clip : {video, MakeClip(_project, AddPhoto("b.jpg")), MakeClip(_project, AddSong("c.wav", 1))})
        PI_CreateIOSSingleMediaCompositionForPlayback(clip->GetMedia(0), keep);
    ASSERT_TRUE(WaitUntil([&] { return items.size() == 5; }));

    EXPECT_THAT(Layout(items[0].tracks[0]), ElementsAre("a 200+600 @0+600"));
    EXPECT_EQ(items[0].renderScale, 0.5);
    EXPECT_THAT(Layout(items[1].tracks[0]), ElementsAre("BlankVideo 0+60 @0+1800"));
    EXPECT_THAT(Layout(items[2].tracks[0]), ElementsAre("a 0+1200 @0+1200"));
    EXPECT_FALSE(items[2].HasTrack(AV::TrackKind::Audio));
    EXPECT_THAT(Layout(items[3].tracks[0]), ElementsAre("BlankVideo 0+60 @0+60"));
    EXPECT_THAT(Layout(items[4].tracks[0]), ElementsAre("BlankVideo 0+60 @0+60"));
    EXPECT_EQ(items[4].Duration(), FromTicks(kSecond));

    EXPECT_EQ(CreateExport(_project, "no such preset"), nullptr);
}

} // namespace
} // namespace Support
