#include "base/Cores.h"
#include "base/File.h"
#include "base/Paths.h"
#include "img/adapter/IMGLock.h"
#include "render/IRender.h"
#include "render/LockingSource.h"
#include "render/MediaQueue.h"
#include "render/Render.h"
#include "render/RenderTest.h"
#include "render/composition/PhotoMovies.h"
#include "support/img/SceneMaker.h"

namespace Support {
namespace {

using namespace RenderModel;
using namespace TimelineModel;
using testing::ElementsAre;
using testing::IsEmpty;

class BackgroundRenderTest : public RenderTest {
protected:
    ~BackgroundRenderTest() override { _render->Shutdown(); }

    /// For tests that do not care about the size.
    void RenderSmall() { ASSERT_TRUE(_render->Initialize(320, 180, 1)); }

    RenderJobCallback Recorder()
    {
        return [this](auto, RenderJobResult result, auto image) {
            _results.push_back(result);
            _image = image;
        };
    }

    RenderJobResult RenderMovie(const Clip& clip)
    {
        _render->SubmitJob(clip, _project, Recorder());
        _render->WaitForCompletion();
        return _results.back();
    }

    /// Leaves the clip's job paused after its first frame or so.
    void StartAndPause(const Clip& clip)
    {
        _render->SubmitJob(clip, _project, Recorder());
        ASSERT_TRUE(WaitUntil([&] { return _render->GetCurrentJobProgress() > 0; }));
        _render->Pause();
        PI_GetMediaQueue().Sync([] {});
        ASSERT_EQ(_render->GetCurrentJob(), clip);
    }

    std::string RenderFolder() const { return *Base::RenderFolderOfProject(_project->GetName()); }

    const std::shared_ptr<IRender> _render = Manager().GetRender();
    std::vector<RenderJobResult> _results;
    std::shared_ptr<const AV::Bitmap> _image;
};

int CountRed(const Picture& picture, int fromRow, int toRow)
{
    const auto row = [&](int y) { return picture.pixels.begin() + y * picture.width; };
    return int(std::count_if(row(fromRow), row(toRow), [](Pixel pixel) { return bool(IsNear(pixel, kRed, 24)); }));
}

TEST_F(BackgroundRenderTest, ATitleBecomesTheMovieOfItsClip)
{
    const Clip title = Append(_project, AddTitle("t.ixl", "TTT", kRed), 2 * kSecond);
    Drop(title, 1, AddLibraryPhoto("a.jpg", {.colour = kBlue, .marked = false}));
    ASSERT_EQ(RenderMovie(title), rjCompleted);

    const std::string movie = MovieOf(title);
    EXPECT_EQ(movie, RenderFolder() + "/1.mov");
    EXPECT_THAT(ProbeEntries(movie, "stream=codec_name,width,height,r_frame_rate,nb_frames"),
                testing::MatchesRegex("h264,1280,720,30/1,61\n?"));
    EXPECT_EQ(Reopen(_project)->GetTrack(0)->GetClip(0)->GetMedia(0)->GetRenderedURL(), Base::PathToFileURL(movie));

    // Upright, a T has more ink in its upper half.
    const Picture frame = DecodeFrames(movie, 320, 180).at(30);
    EXPECT_GT(CountRed(frame, 90, 180), 50);
    EXPECT_GT(CountRed(frame, 0, 90), 1.3 * CountRed(frame, 90, 180));
    EXPECT_TRUE(Shows(frame, 0.5, 0.9, kBlue));

    title->Resize(100);
    ASSERT_EQ(RenderMovie(title), rjCompleted);
    EXPECT_THAT(Base::ListFolder(RenderFolder()), ElementsAre("2.mov"));
}

TEST_F(BackgroundRenderTest, AMontageFollowsItsVideoHoldsTheLastFrameAndRunsThroughItsTransition)
{
    RenderSmall();
    const Clip montage = Append(_project, AddMontage("m.ixl"), 2 * kSecond);
    const Clip next = Append(_project, AddVideo("next.mov", 3));
    ASSERT_TRUE(_project->GetTrack(0)->InsertClip(MakeClip(_project, AddTransition()), next));
    Drop(montage, 1, AddMovie("a.mov", {.seconds = 1.5, .width = 320, .height = 180}));
    Drop(montage, 2, AddLibraryPhoto("b.jpg", {.colour = kRed, .marked = false}));
    Drop(montage, 3, AddLibraryPhoto("c.jpg", {.colour = kGreen, .marked = false}));
    montage->GetMedia(1)->SetStartTime(Ticks(200));

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(RenderMovie(montage), rjCompleted);
        const std::vector<Picture> frames = DecodeFrames(MovieOf(montage), 320, 180);
        ASSERT_EQ(std::ssize(frames), next->Start() / kFrameTicks + 1);
        for (int index = 0; index < std::ssize(frames); ++index)
            ASSERT_EQ(FrameNumber(frames[index]), std::min(10 + index, 44));
        EXPECT_TRUE(Shows(frames.back(), 0.25, 0.5, kRed));
        EXPECT_TRUE(Shows(frames.back(), 0.75, 0.5, kGreen));
    }
}

TEST_F(BackgroundRenderTest, AnImageJobDeliversOneFrameThatItOwns)
{
    RenderSmall();
    const Clip montage = Append(_project, AddMontage("m.ixl"), kSecond);
    Drop(montage, 1, AddMovie("a.mov", {.width = 320, .height = 180, .colour = kBlue}));

    _render->SubmitImageJob(montage, Ticks(400), _project, Recorder());
    _render->WaitForCompletion();
    const auto image = _image;
    _render->SubmitImageJob(montage, Ticks(620), _project, Recorder());
    _render->WaitForCompletion();
    _render->Shutdown();

    ASSERT_THAT(_results, ElementsAre(rjCompleted, rjError));
    EXPECT_EQ(_image, nullptr);
    EXPECT_EQ(FrameNumber(ToPicture(*image)), 20);
    EXPECT_TRUE(Shows(ToPicture(*image), 0.5, 0.9, kBlue));
    EXPECT_FALSE(montage->IsRendered());
}

TEST_F(BackgroundRenderTest, CancelledJobsMakeNoCallbackAndLeaveNothing)
{
    RenderSmall();
    const Asset asset = AddMontage("m.ixl");
    // Both long, as the second may start beside the first.
    const Clip current = Append(_project, asset, 600 * kSecond);
    const Clip queued = Append(_project, asset, 600 * kSecond);
    Drop(current, 1, AddVideo("a.mov", 4));

    StartAndPause(current);
    _render->SubmitJob(queued, _project, Recorder());
    EXPECT_FALSE(_render->CancelJob(current));
    EXPECT_TRUE(_render->CancelJob(queued));
    _render->CancelAllJobs();
    _render->Resume();

    _render->SubmitJob(current, _project, Recorder());
    _render->SubmitJob(queued, _project, Recorder());
    ASSERT_TRUE(WaitUntil([&] { return _render->GetCurrentJobProgress() > 0; }));
    _render->CancelAllJobs();

    EXPECT_FALSE(_render->HasJobs());
    EXPECT_EQ(_render->GetCurrentJobProgress(), 0);
    EXPECT_THAT(_results, IsEmpty());
    EXPECT_FALSE(current->IsRendered());
    EXPECT_THAT(Base::ListFolder(RenderFolder()), IsEmpty());
}

TEST_F(BackgroundRenderTest, WithCoresEnoughJobsRenderSideBySideButAFourVideoMontageAlone)
{
    if (Base::UsableCores() < 8)
        GTEST_SKIP() << "jobs render side by side with 8 cores or more";
    RenderSmall();
    const Asset video = AddVideo("a.mov", 4);
    const Clip montage = Append(_project, AddMontage("m.ixl"), 600 * kSecond);
    Drop(montage, 1, video);
    std::string fourZones;
    {
        const IMGAdapter::IMGLock lock;
        SceneMaker maker;
        for (int zone = 0; zone < 4; ++zone)
            maker.AddDropZone("Plane");
        fourZones = maker.ToText();
    }
    const Clip quartet = Append(_project, AddTemplate(LibraryModel::atMontage, "q.ixl", fourZones, 4), kSecond);
    for (long zone = 1; zone <= 4; ++zone)
        Drop(quartet, zone, video);
    const Clip title = Append(_project, AddTitle("t.ixl", "TTT", kRed), kSecond);
    const Clip later = Append(_project, AddMontage("l.ixl"), 600 * kSecond);

    // The callbacks come on the renderer's queues, while the jobs before them may still run.
    std::atomic<int> completed = 0, others = 0;
    const auto count = [&](auto, RenderJobResult result, auto) {
        if (result == rjCompleted)
            ++completed;
        else
            ++others;
    };
    for (const Clip& clip : {montage, quartet, title, later})
        _render->SubmitJob(clip, _project, count);
    ASSERT_TRUE(WaitUntil([&] { return completed == 1; }, 30));
    EXPECT_TRUE(title->IsRendered());
    // What is shown is the job that started first, while the next one takes the title's place.
    EXPECT_EQ(_render->GetCurrentJob(), montage);
    EXPECT_GT(_render->GetCurrentJobProgress(), 0);
    EXPECT_TRUE(_render->CancelJob(quartet));

    _render->CancelAllJobs();
    EXPECT_FALSE(_render->HasJobs());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(others, 0);
    EXPECT_FALSE(montage->IsRendered());
    EXPECT_FALSE(later->IsRendered());
    EXPECT_THAT(Base::ListFolder(RenderFolder()), ElementsAre(testing::EndsWith(".mov")));
}

TEST_F(BackgroundRenderTest, AMovieOfAClipThatWasEditedMeanwhileIsThrownAway)
{
    RenderSmall();
    const Clip montage = Append(_project, AddMontage("m.ixl"), 10 * kSecond);
    const Asset photo = AddLibraryPhoto("a.jpg", {});
    StartAndPause(montage);
    Drop(montage, 2, photo);
    _render->Resume();
    _render->WaitForCompletion();

    EXPECT_THAT(_results, ElementsAre(rjError));
    EXPECT_FALSE(montage->IsRendered());
    EXPECT_THAT(Base::ListFolder(RenderFolder()), IsEmpty());
}

// A render is no part of the edit that is open when it finishes: the title keeps it through the undo of a removal
// beside it, while one that the rest of the edit outdates is thrown away once the edit ends.
TEST_F(BackgroundRenderTest, ATitleRenderedDuringAnEditKeepsItsMovieThroughTheUndoUnlessTheEditChangedIt)
{
    RenderSmall();
    const Clip title = Append(_project, AddTitle("t.ixl", "TTT", kRed), 100);
    const Clip photo = Append(_project, AddLibraryPhoto("a.jpg", {}));
    ASSERT_TRUE(_project->BeginTransaction("Remove Clip", {}, nullptr));
    _project->GetTrack(0)->RemoveClip(photo);
    ASSERT_EQ(RenderMovie(title), rjCompleted);
    EXPECT_FALSE(title->IsRendered()) << "the movie waits for the edit";
    ASSERT_TRUE(_project->CommitTransaction({}, nullptr));
    ASSERT_TRUE(title->IsRendered());
    const std::string movie = MovieOf(title);

    Time time;
    std::shared_ptr<IClip> selected;
    ASSERT_TRUE(_project->UndoTransaction(time, selected));
    EXPECT_EQ(MovieOf(title), movie);
    EXPECT_TRUE(PI_Paths_FileExists(movie));
    EXPECT_EQ(Describe(Reopen(_project)), Describe(_project));

    ASSERT_TRUE(_project->BeginTransaction("Trim", {}, nullptr));
    ASSERT_EQ(RenderMovie(title), rjCompleted);
    _project->GetTrack(0)->TrimClip(title, tpTail, tdEarlier, Ticks(40));
    ASSERT_TRUE(_project->CommitTransaction({}, nullptr));
    EXPECT_FALSE(title->IsRendered());
    EXPECT_THAT(Base::ListFolder(RenderFolder()), IsEmpty());
    EXPECT_EQ(Describe(Reopen(_project)), Describe(_project));
}

TEST_F(BackgroundRenderTest, AMovieThatTheProjectCannotStoreIsAnErrorAndIsThrownAway)
{
    RenderSmall();
    const Clip title = Append(_project, AddTitle("t.ixl", "TTT", kRed), 100);
    const Clip photo = Append(_project, AddLibraryPhoto("a.jpg", {}));
    const std::string before = Describe(_project);

    // Without its journal the project file takes no write, as in a folder that has become read-only.
    const std::string journal = _project->GetPath() + "-journal";
    ASSERT_TRUE(Base::CreateFolder(journal));
    const RenderJobResult result = RenderMovie(title);
    bool photosDone = false;
    RenderPhotosToVideo(_project, [&] { photosDone = true; });
    ASSERT_TRUE(WaitUntil([&] { return photosDone; }));
    ASSERT_TRUE(PI_Paths_RemoveFile(journal));

    EXPECT_EQ(result, rjError);
    EXPECT_FALSE(title->IsRendered());
    EXPECT_FALSE(photo->IsRendered());
    EXPECT_EQ(Describe(_project), before);
    EXPECT_EQ(Describe(Reopen(_project)), before);
    EXPECT_THAT(Base::ListFolder(RenderFolder()), IsEmpty());
}

TEST_F(BackgroundRenderTest, WhatCannotBeDrawnOrWrittenIsAnErrorButAnUnreadableInputIsNot)
{
    RenderSmall();
    const Clip damaged = Append(_project, AddTemplate(LibraryModel::atTitle, "t.ixl", "no scene", 1));
    EXPECT_EQ(RenderMovie(damaged), rjError);
    EXPECT_FALSE(damaged->IsRendered());

    const Clip montage = Append(_project, AddMontage("m.ixl"), 100);
    Drop(montage, 1, AddAsset(LibraryModel::atVideo, Files().Write("a.mov", "no movie"), 4));
    Drop(montage, 2, AddSong("b.wav", 1));
    Base::CreateFolder(Base::RenderFilesFolder());
    ASSERT_TRUE(Base::WriteFileAtomically(RenderFolder(), "in the way of the folder"));
    EXPECT_EQ(RenderMovie(montage), rjError);
    EXPECT_FALSE(montage->IsRendered());

    PI_Paths_RemoveFile(RenderFolder());
    EXPECT_EQ(RenderMovie(montage), rjCompleted);
}

TEST_F(BackgroundRenderTest, AFrameThatTheCompositorRefusesFailsItsJobAndTheNextJobRenders)
{
    const auto source = std::make_shared<LockingSource>(Manager().GetSourceProvider());
    RenderModel::Render render(source);
    ASSERT_TRUE(render.Initialize(320, 180, 1));
    const Clip montage = Append(_project, AddMontage("m.ixl"), kSecond);
    Drop(montage, 1, AddLibraryPhoto("a.jpg", {.colour = kBlue, .marked = false}));

    source->LockNext(1);
    render.SubmitJob(montage, _project, Recorder());
    render.WaitForCompletion();
    source->UnlockAll();
    EXPECT_FALSE(montage->IsRendered());

    render.SubmitJob(montage, _project, Recorder());
    render.WaitForCompletion();
    EXPECT_THAT(_results, ElementsAre(rjError, rjCompleted));
    EXPECT_TRUE(Shows(DecodeFrames(MovieOf(montage), 320, 180).back(), 0.5, 0.9, kBlue));
}

TEST_F(BackgroundRenderTest, AVideoThatTheSceneHidesIsNotReadAndOneThatComesIntoViewShowsItsOwnFrame)
{
    const auto source = std::make_shared<LockingSource>(Manager().GetSourceProvider());
    RenderModel::Render render(source);
    ASSERT_TRUE(render.Initialize(320, 180, 1));
    std::string scene;
    {
        // The first zone is never seen, as a title's footage is not; the second always; the third, an inset in the
        // middle, from the middle of the clip on.
        const IMGAdapter::IMGLock lock;
        SceneMaker maker;
        maker.AddDropZone("Plane", {{"Visible", false}});
        maker.AddDropZone("Plane");
        maker.AddDropZone("PIP", {{"PipWidth", 0.5}, {"PipHeight", 0.5}})->SetObjectTime({0.5, 4});
        scene = maker.ToText();
    }
    const Clip montage = Append(_project, AddTemplate(LibraryModel::atMontage, "m.ixl", scene, 3), kSecond);
    const Asset hidden = AddMovie("hidden.mov", {.seconds = 2, .width = 320, .height = 180});
    const Asset steady = AddMovie("steady.mov", {.seconds = 2, .width = 320, .height = 180});
    const Asset late = AddMovie("late.mov", {.seconds = 2, .width = 320, .height = 180});
    Drop(montage, 1, hidden);
    Drop(montage, 2, steady);
    Drop(montage, 3, late);

    render.SubmitJob(montage, _project, Recorder());
    render.WaitForCompletion();
    ASSERT_THAT(_results, ElementsAre(rjCompleted));
    EXPECT_LE(source->RequestCount(hidden->GetURL()), 2);
    EXPECT_LT(source->RequestCount(late->GetURL()), 25);

    // The inset fills the middle quarter of the frame; the steady zone shows its number above it.
    const auto inset = [](const Picture& frame) {
        Picture part{frame.width / 2, frame.height / 2, {}};
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x)
                part.pixels.push_back(frame.At(frame.width / 4 + x, frame.height / 4 + y));
        }
        return part;
    };
    const std::vector<Picture> frames = DecodeFrames(MovieOf(montage), 320, 180);
    ASSERT_EQ(frames.size(), 31u);
    for (int index = 0; index < std::ssize(frames); ++index) {
        EXPECT_EQ(FrameNumber(frames[index]), index);
        if (index >= 15) {
            EXPECT_EQ(FrameNumber(inset(frames[index])), index);
        }
    }
}

} // namespace
} // namespace Support
