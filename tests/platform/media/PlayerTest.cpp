#include "platform/media/MediaTest.h"

#include "platform/media/Player.h"
#include "support/Waiting.h"
#include "support/media/HandSpeaker.h"

#include <filesystem>
#include <random>

namespace AV {
namespace {

/// A player with a screen that remembers the numbers of its frames.
struct WatchedPlayer : Player {
    explicit WatchedPlayer(std::unique_ptr<Speaker> speaker = Speaker::CreateDefault())
        : Player(std::move(speaker))
    {
        SetPictureHandler([this](const auto& bitmap, MediaTime time) {
            shown.push_back(bitmap ? FrameNumber(ToPicture(*bitmap)) : -1);
            shownAt.push_back(time);
        });
        AddPeriodicObserver(Frames(1), [this](MediaTime time) { ticks.push_back(time); });
    }

    bool SeekAndWait(MediaTime time, SeekTolerance tolerance = SeekTolerance::Exact)
    {
        std::optional<bool> answer;
        Seek(time, tolerance, [&](bool finished) { answer = finished; });
        return WaitUntil([&] { return answer.has_value(); }) && *answer;
    }

    std::vector<int> shown;
    std::vector<MediaTime> shownAt; ///< Where each picture begins, as the player tells.
    std::vector<MediaTime> ticks;
};

bool IsOpenHere(const std::string& path)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::equivalent(std::filesystem::read_symlink(entry, error), path, error))
            return true;
    }
    return false;
}

using PlayerTest = MediaTest;

TEST_F(PlayerTest, FollowsTheSpeakerAcrossACutAndPausesAtTheEnd)
{
    const std::string url = MakeMovie(Path("a.mp4"), {.seconds = 3});
    auto ownedSpeaker = std::make_unique<HandSpeaker>();
    HandSpeaker& speaker = *ownedSpeaker;
    WatchedPlayer player(std::move(ownedSpeaker));
    player.ReplaceItem(std::make_shared<PlayerItem>(
        Sequence({{url, 1, Frames(70, 10), Frames(0, 10)}, {url, 1, Frames(20, 10), Frames(10, 10)}})));
    player.Play();

    int64_t audible = 0;
    const auto listen = [&] {
        const std::vector<float> samples = speaker.Take();
        audible += std::ranges::count_if(samples, [](float sample) { return sample != 0; });
        RunMainQueue();
    };
    for (int frame = 1; frame < 20; ++frame) {
        ASSERT_TRUE(WaitUntil([&] { return player.CurrentTime() >= Frames(frame) || (listen(), false); }));
        const int now = int(player.CurrentTime().Rescaled(30, Base::Rounding::Down).value);
        ASSERT_TRUE(WaitUntil([&] { return player.shown.back() == (now < 10 ? 70 + now : 10 + now); }));
        EXPECT_EQ(player.shownAt.back(), Frames(now));
    }
    ASSERT_TRUE(WaitUntil([&] { return listen(), !player.IsPlaying(); }));
    EXPECT_EQ(player.ticks.back(), Frames(20));
    EXPECT_GE(player.ticks.size(), 20u);
    EXPECT_NEAR(audible, 20 * 2 * 1600, 10);
}

TEST_F(PlayerTest, ThreePlayAtOnceAlsoWithoutASoundDevice)
{
    const auto item = std::make_shared<PlayerItem>(MakeMovie(Path("a.mp4"), {.seconds = 0.3}));
    for (const char* driver : {"none", "dummy"}) {
        setenv("SDL_AUDIODRIVER", driver, true);
        WatchedPlayer players[3];
        for (WatchedPlayer& player : players) {
            player.ReplaceItem(item);
            player.Play();
        }
        for (WatchedPlayer& player : players)
            EXPECT_TRUE(WaitUntil([&] { return !player.IsPlaying() && player.shown.back() == 8; }));
    }
}

TEST_F(PlayerTest, AnItemIsAnnouncedAndShowsOnlyThePictureThatWasSought)
{
    const auto item = std::make_shared<PlayerItem>(MakeMovie(Path("a.mp4")));
    WatchedPlayer player;
    int notices = 0;
    player.SetItemHandler([&] {
        ++notices;
        Base::MainQueue().Async([&] { player.Seek(Frames(12)); });
    });
    player.ReplaceItem(std::make_shared<PlayerItem>(Path("replaced.mp4")));
    player.ReplaceItem(item);
    ASSERT_TRUE(WaitUntil([&] { return !player.ticks.empty(); }));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(player.CurrentItem(), item);
    EXPECT_EQ(player.shown, std::vector{12});
    EXPECT_EQ(player.shownAt, std::vector{Frames(12)});

    for (const auto& nothingToSee : {std::make_shared<PlayerItem>(Path("gone.mp4")), std::shared_ptr<PlayerItem>()}) {
        player.ReplaceItem(nothingToSee);
        player.Play();
        ASSERT_TRUE(WaitUntil([&] { return !player.IsPlaying() && player.shown.back() == -1; }));
    }
    EXPECT_EQ(notices, 3);
}

TEST_F(PlayerTest, ANewerSeekReplacesAWaitingOne)
{
    WatchedPlayer player;
    player.ReplaceItem(std::make_shared<PlayerItem>(MakeMovie(Path("a.mp4"), {.seconds = 3})));
    std::optional<bool> first;
    player.Seek(Frames(10), SeekTolerance::Exact, [&](bool finished) { first = finished; });
    EXPECT_TRUE(player.SeekAndWait(Frames(500), SeekTolerance::Tolerant));
    EXPECT_EQ(first, false);
    EXPECT_EQ(player.CurrentTime(), Frames(90));
    EXPECT_EQ(player.shown.back(), 89);
}

TEST_F(PlayerTest, LetsGoOfTheMovieWhilePausedAndPlaysOnFromThere)
{
    const std::string path = Path("a.mp4");
    WatchedPlayer player;
    player.ReplaceItem(std::make_shared<PlayerItem>(MakeMovie(path, {.seconds = 2})));
    ASSERT_TRUE(player.SeekAndWait(Frames(30)));
    ASSERT_TRUE(IsOpenHere(path));

    ASSERT_TRUE(WaitUntil([&] { return !IsOpenHere(path); }));
    const size_t paused = player.shown.size();
    player.Play();
    ASSERT_TRUE(WaitUntil([&] { return !player.IsPlaying(); }));
    const std::vector<int> played(player.shown.begin() + std::ptrdiff_t(paused), player.shown.end());
    ASSERT_FALSE(played.empty());
    EXPECT_GT(played.front(), 30);
    EXPECT_EQ(played.back(), 59);
    EXPECT_TRUE(std::ranges::is_sorted(played));

    ASSERT_TRUE(player.SeekAndWait(Frames(12)));
    EXPECT_EQ(player.shown.back(), 12);
}

TEST_F(PlayerTest, AThousandRandomSeeksAndReplacementsEndOnTheRightPicture)
{
    std::vector<std::shared_ptr<PlayerItem>> items;
    for (const int first : {0, 1000}) {
        const std::string url = MakeMovie(Path(std::to_string(first) + ".mp4"), {.seconds = 4, .firstNumber = first});
        items.push_back(std::make_shared<PlayerItem>(
            Sequence({{url, 1, Frames(60, 60), Frames(0, 60)}, {url, 1, Frames(0, 60), Frames(60, 60)}})));
    }
    WatchedPlayer player;
    std::mt19937 random(1);
    int item = 0;
    for (int round = 0; round < 1000; ++round) {
        if (round % 10 == 0)
            player.ReplaceItem(items[item = int(random() % 2)]);
        const int frame = int(random() % 120);
        const auto tolerance = random() % 2 ? SeekTolerance::Exact : SeekTolerance::Tolerant;
        if (random() % 3 != 0) {
            random() % 2 ? player.Play() : player.Pause();
            player.Seek(Frames(frame), tolerance);
            RunMainQueue();
            continue;
        }
        player.Pause();
        ASSERT_TRUE(player.SeekAndWait(Frames(frame), tolerance));
        ASSERT_EQ(player.shown.back(), item * 1000 + (frame + 60) % 120) << round;
    }
}

} // namespace
} // namespace AV
