#include "base/Paths.h"
#include "model/timeline/ProjectFixture.h"
#include "support/media/TestMedia.h"

namespace TimelineModel {
namespace {

using namespace LibraryModel;
using MediaTest = ProjectFixture;

TEST_F(MediaTest, TakesLengthAndStreamsFromTheSource)
{
    const Clip movie = MakeClip(_project, AddVideo("long.mov", 12.345));
    EXPECT_EQ(movie->Length(), 7400);
    EXPECT_EQ(movie->GetMedia(0)->GetAvailableStreams(), sbVideo | sbAudio);
    EXPECT_EQ(movie->GetMediaAt(0)->GetVideoTrackID(), 1);

    for (const char* name : {"song.m4a", "song.mp3"}) {
        Support::MakeSong(Files().Path(name), {.cover = Support::Pixel{200, 80, 40}});
        const Clip song = MakeClip(_project, AddAsset(atAudio, Files().Path(name), 1));
        EXPECT_EQ(song->GetMedia(0)->GetAvailableStreams(), sbAudio) << name;
    }

    const Clip gone = MakeClip(_project, AddAsset(atVideo, Files().Path("gone.mov"), 3));
    EXPECT_EQ(gone->Length(), 1800);
    EXPECT_TRUE(gone->GetMedia(0)->IsMissing());
}

TEST_F(MediaTest, CentresThePictureInTheFrame)
{
    const struct {
        int width, height, rotation;
        VideoTransform fit, fill;
    } cases[] = {
        {640, 480, 0, {1.5, 0, 0, 1.5, 160, 0}, {2, 0, 0, 2, 0, -120}},
        {1280, 960, 0, {0.75, 0, 0, 0.75, 160, 0}, {1, 0, 0, 1, 0, -120}},
        {1920, 1440, 0, {0.5, 0, 0, 0.5, 160, 0}, {2.f / 3, 0, 0, 2.f / 3, 0, -120}},
        {1920, 1080, 90, {0, 0.375, -0.375, 0, 842.5, 0}, {0, 1.185f, -1.185f, 0, 1280, -777.778f}},
        {640, 480, 180, {-1.5, 0, 0, -1.5, 1120, 720}, {-2, 0, 0, -2, 1280, 840}},
        {640, 320, 270, {0, -1.125, 1.125, 0, 460, 720}, {0, -4, 4, 0, 0, 1640}},
    };
    const auto values = [](VideoTransform t) { return std::array{t.a, t.b, t.c, t.d, t.tx, t.ty}; };
    for (const auto& [width, height, rotation, fit, fill] : cases) {
        const std::string name = Base::Format("%dx%d-%d.mov", width, height, rotation);
        SCOPED_TRACE(name);
        const auto media = MakeClip(_project, AddVideo(name, 0.1, width, height, rotation))->GetMediaAt(0);
        EXPECT_THAT(values(media->GetVideoTransform()), testing::Pointwise(testing::FloatNear(0.001f), values(fit)));
        EXPECT_EQ(media->GetOrientation(), rotation);
        media->SetFitMode(fmAspectFill, false);
        EXPECT_THAT(values(media->GetVideoTransform()), testing::Pointwise(testing::FloatNear(0.001f), values(fill)));
    }
}

TEST_F(MediaTest, AnotherAssetLeavesNothingOfTheOldSource)
{
    const auto media = MakeClip(_project, _video)->GetMediaAt(0);
    media->SetIsMissing(true);
    media->SetAsset(AddPhoto("photo.jpg"));
    EXPECT_FALSE(media->IsMissing());
    EXPECT_EQ(media->GetAudioTrackID(), Media::kNoTrack);
    EXPECT_EQ(media->GetVideoTransform(), VideoTransform());
    EXPECT_EQ(media->GetMaxDuration().value, kUnlimitedTicks);
}

TEST_F(MediaTest, ATemplateHasOneMediaForEachInput)
{
    const Clip montage = MakeClip(_project, AddTemplate(atMontage, "montage.xml", "<scene/>", 2));
    ASSERT_EQ(montage->GetMediaCount(), 3);
    EXPECT_EQ(montage->GetIMGXML(), "<scene/>");
    EXPECT_EQ(montage->GetMedia(0)->GetFitMode(), fmAspectFill);
    EXPECT_EQ(montage->GetFirstReplaceableMedia(), montage->GetMedia(1));
    EXPECT_EQ(montage->GetMedia(2)->GetSourceRefID(), "1002");
    EXPECT_FALSE(montage->GetMedia(2)->HasBeenReplaced());
}

TEST_F(MediaTest, ATitleNeverNamesAMovieThatIsGoneOrOutdated)
{
    Clip title;
    Step([&] { title = Append(_project, AddTemplate(atTitle, "title.xml", "first", 0)); });
    const std::string firstMovie = Render(_project, title);
    EXPECT_FALSE(Reopen(_project)->NeedRender());

    Step([&] { title->SetIMGXML("second", true, false); });
    EXPECT_FALSE(PI_Paths_FileExists(firstMovie));
    EXPECT_EQ(InFile(), InMemory());

    const std::string secondMovie = Render(_project, title);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(title->GetIMGXML(), "first");
    EXPECT_FALSE(title->IsRendered());
    EXPECT_FALSE(PI_Paths_FileExists(secondMovie));
    EXPECT_EQ(InFile(), InMemory());

    PI_Paths_RemoveFile(PI_Paths_FileURLToPath(Render(_project, title)).value());
    EXPECT_TRUE(Reopen(_project)->NeedRender());
}

TEST_F(MediaTest, TheHalvesOfASplitPhotoShareNoMovie)
{
    const Clip photo = Append(_project, AddPhoto("photo.jpg"));
    const std::string movie = Render(_project, photo);
    const auto second = _primary->SplitClip(Ticks(600));
    second->GetMedia(0)->SetFitMode(fmAspectFill, false);
    EXPECT_EQ(photo->GetMedia(0)->GetRenderedURL(), movie);
    EXPECT_TRUE(PI_Paths_FileExists(movie));
}

TEST_F(MediaTest, DeletesNothingOutsideTheRenderFolders)
{
    const auto media = MakeClip(_project, AddPhoto("photo.jpg"))->GetMediaAt(0);
    Base::CreateFolder(Base::RenderFilesFolder());
    for (const std::string& path :
         {Files().Path("A.mov"), Base::RenderFilesFolder() + "/../../Documents/Projects/Trip"}) {
        media->SetRenderedURL(Base::PathToFileURL(path), false);
        media->SetRenderedURL("", false);
        EXPECT_TRUE(PI_Paths_FileExists(path)) << path;
    }
}

} // namespace
} // namespace TimelineModel
