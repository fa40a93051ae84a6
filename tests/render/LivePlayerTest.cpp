#include "img/adapter/IIMGInstance.h"
#include "img/adapter/IIMGObject.h"
#include "img/adapter/IIMGTextLayer.h"
#include "img/adapter/IMGLock.h"
#include "nemo/core/IInstance.h"
#include "platform/gl/GLDrawable.h"
#include "render/IPlayer.h"
#include "render/LockingSource.h"
#include "render/Player.h"
#include "render/RenderTest.h"

namespace Support {
namespace {

using namespace RenderModel;
using namespace TimelineModel;

class LivePlayerTest : public RenderTest {
protected:
    LivePlayerTest() { Use(Manager().GetPlayer()); }

    void Use(std::shared_ptr<IPlayer> player)
    {
        _player = std::move(player);
        _player->SetFrameFinishedCallback([this] { ++_frames; });
        _player->SetPlayerActivityCallback([this](bool isBusy) { _activity.push_back(isBusy); });
        EXPECT_TRUE(Initialize());
    }

    bool Initialize() { return _player->Initialize(_layer, 320, 180, 1, 30, _project); }

    Picture DrawAt(int64_t time)
    {
        const int before = _frames;
        _player->SetCurrentTime(Ticks(time));
        _player->RenderSample();
        EXPECT_TRUE(WaitUntil([&] { return _frames > before; }));
        return Picture::FromRGBA(_layer->GetLatestFrame()->pixels.data(), 320, 180, 320 * 4);
    }

    /// Montages of one second each, whose backgrounds are `Shade(index)`.
    void AppendMontages(int count)
    {
        const Asset asset = AddMontage("m.ixl");
        for (int index = 0; index < count; ++index) {
            const Asset photo = AddLibraryPhoto(std::to_string(index) + ".png", {.colour = Shade(index)});
            Drop(Append(_project, asset, kSecond), 1, photo);
        }
    }

    static Pixel Shade(int index) { return {uint8_t(250 - 50 * index), 40, uint8_t(50 * index)}; }

    const std::shared_ptr<GLDrawable> _layer = std::make_shared<GLDrawable>(320, 180);
    std::shared_ptr<IPlayer> _player;
    int _frames = 0;
    std::vector<bool> _activity;
};

TEST_F(LivePlayerTest, QuickMovesLoadOnlyTheLastScene)
{
    AppendMontages(6);
    {
        // Holds up the first load, so that the five moves pile up behind it.
        const IMGAdapter::IMGLock lock;
        _player->SetCurrentTime(Ticks(0));
        ASSERT_TRUE(WaitUntil([&] { return !_activity.empty(); }));
        for (int index = 1; index <= 5; ++index)
            _player->SetCurrentTime(Ticks(index * kSecond));
        EXPECT_FALSE(_player->IsSceneLoaded());
    }
    const Picture frame = DrawAt(5 * kSecond);
    EXPECT_TRUE(Shows(frame, 0.5, 0.9, Shade(5)));
    EXPECT_TRUE(Shows(frame, 0.2, 0.1, kWhite));
    EXPECT_THAT(_activity, testing::ElementsAre(true, true, false));
}

TEST_F(LivePlayerTest, ARenderedClipIsOnlyDrawnWhenForced)
{
    AppendMontages(1);
    Render(_project, AsClip(_project->GetTrack(0)->GetClip(0)));
    _player->SetCurrentTime(Ticks(0));
    EXPECT_FALSE(_player->IsCurrentTimeIMG());
    EXPECT_TRUE(_player->IsSceneLoaded());

    _player->SetForceLiveIMG(true);
    EXPECT_TRUE(_player->IsCurrentTimeIMG());
    EXPECT_TRUE(Shows(DrawAt(0), 0.5, 0.9, Shade(0)));
}

TEST_F(LivePlayerTest, DrawsAgainAfterAShutdownWithLoadsQueued)
{
    AppendMontages(4);
    for (int index = 0; index < 4; ++index) {
        _player->SetCurrentTime(Ticks(index * kSecond));
        _player->RenderSample();
    }
    _player->Shutdown();
    EXPECT_TRUE(_player->IsSceneLoaded());
    EXPECT_EQ(_player->GetIMGInstance(), nullptr);
    RunMainQueue();

    ASSERT_TRUE(Initialize());
    EXPECT_FALSE(Initialize());
    EXPECT_TRUE(Shows(DrawAt(kSecond), 0.5, 0.9, Shade(1)));
}

TEST_F(LivePlayerTest, AVideoInputFollowsTheTimeUnlessPlaying)
{
    Append(_project, AddVideo("before.mov", 1));
    const Clip montage = Append(_project, AddMontage("m.ixl"));
    Drop(montage, 1, AddMovie("a.mov", {.seconds = 2, .width = 320, .height = 180}));
    montage->GetMedia(1)->SetStartTime(Ticks(100));

    EXPECT_EQ(FrameNumber(DrawAt(kSecond + 200)), 15);
    EXPECT_EQ(FrameNumber(DrawAt(4 * kSecond)), 59);
    _player->SetIsPlaying(true);
    EXPECT_EQ(FrameNumber(DrawAt(kSecond)), 59);
    _player->SetIsPlaying(false);

    _player->SetSpecificClip(montage);
    EXPECT_EQ(FrameNumber(DrawAt(200)), 15);
    _player->ClearSpecificClip();
    _player->SetCurrentTime(Ticks(200));
    EXPECT_FALSE(_player->IsCurrentTimeIMG());
}

TEST_F(LivePlayerTest, EditsOfTheLiveSceneShowUntilItIsReadAgain)
{
    Append(_project, AddTitle("t.ixl", "I", kRed));
    const Picture stored = DrawAt(0);

    const auto scene = _player->GetIMGInstance()->GetSceneEdit();
    scene->GetObjectByID(scene->GetObject("TextLayer", 0))->GetTextLayer()->ReplaceText("WWW");
    EXPECT_NE(DrawAt(0).pixels, stored.pixels);

    _player->ForceRebuild();
    EXPECT_TRUE(PicturesMatch(DrawAt(0), stored));
}

TEST_F(LivePlayerTest, TheActivityEndsWhenAFrameCannotBeDrawn)
{
    Append(_project, AddTemplate(LibraryModel::atTitle, "t.ixl", "no scene", 1));
    EXPECT_TRUE(Shows(DrawAt(0), 0.5, 0.5, kBlack));

    _player->ForceRebuild();
    ASSERT_TRUE(WaitUntil([&] { return _activity.back() && _player->IsSceneLoaded(); }));
    _player->GetNemoInstance()->Shutdown();
    _player->RenderSample();
    ASSERT_TRUE(WaitUntil([&] { return !_activity.back(); }));
    EXPECT_EQ(_frames, 1);
}

TEST_F(LivePlayerTest, AFrameThatTheCompositorRefusesIsNotShownAndTheNextOneIs)
{
    _player->Shutdown();
    const auto source = std::make_shared<LockingSource>(Manager().GetSourceProvider());
    Use(std::make_shared<Player>(source));
    const Clip montage = Append(_project, AddMontage("m.ixl"));
    Drop(montage, 1, AddMovie("a.mov", {.seconds = 2, .width = 320, .height = 180}));

    source->LockNext(1);
    _player->SetCurrentTime(Ticks(100));
    _player->RenderSample();
    ASSERT_TRUE(WaitUntil([&] { return source->LockedCount() == 1 && !_activity.empty() && !_activity.back(); }));
    EXPECT_EQ(_frames, 0);
    source->UnlockAll();

    EXPECT_EQ(FrameNumber(DrawAt(400)), 20);
    _player->Shutdown();
}

} // namespace
} // namespace Support
