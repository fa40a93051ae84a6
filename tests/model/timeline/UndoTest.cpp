#include "model/timeline/ProjectFixture.h"

#include <random>
#include <thread>

namespace TimelineModel {
namespace {

using namespace LibraryModel;

/// Makes any edit that the interface could ask for, and many that it should not.
class RandomEditor {
public:
    RandomEditor(Support::Studio::Project project, std::vector<Support::Studio::Asset> assets,
                 Support::Studio::Asset song)
        : _project(std::move(project))
        , _assets(std::move(assets))
        , _song(std::move(song))
    {
    }

    void Edit()
    {
        const auto track = _project->GetTrack(Below(3) == 0 ? 1 : 0);
        const bool packed = track->GetTrackEditType() == tePacked;
        const auto anyClip = [&] { return track->GetClip(Below(track->GetClipCount() + 1)); };
        const auto clip = anyClip();
        const auto newClip = track->CreateClip(packed ? _assets[Below(std::ssize(_assets))] : _song);
        const Time time = Ticks(Below(track->GetTrackDuration().value + 300));

        enum Choice { Remove, Move, Replace, Split, Trim, Resize, Fade, Insert, Choices = Insert + 3 };
        const bool crowded = track->GetClipCount() > 15;
        switch (!clip ? Insert : crowded ? Remove : Choice(Below(Choices))) {
        case Remove:
            track->RemoveClip(clip);
            break;
        case Move:
            packed ? track->MoveClip(clip, anyClip()) : track->MoveClipToTime(clip, time);
            break;
        case Replace:
            if (track->CanReplaceClip(newClip, clip))
                track->ReplaceClip(newClip, clip, Below(2));
            break;
        case Split:
            track->SplitClip(time);
            break;
        case Trim:
            track->TrimClip(clip, TrimPosition(Below(2)), TrimDirection(Below(2)), Ticks(Below(700)));
            break;
        case Resize:
            track->ChangeClipDuration(clip, Ticks(20 + Below(900)));
            break;
        case Fade:
            if (const auto media = clip->GetMedia(0)) {
                media->SetFadeInDuration(Ticks(Below(std::max<long>(media->GetDuration().value - 40, 1))));
                media->SetVolume(double(Below(8)) / 4);
                media->UpdateArchive();
            }
            break;
        default:
            packed ? track->InsertClip(newClip, anyClip()) : track->PlaceClipAtTime(newClip, time);
        }
    }

private:
    long Below(long limit) { return static_cast<long>(_random() % static_cast<unsigned long>(limit)); }

    Support::Studio::Project _project;
    std::vector<Support::Studio::Asset> _assets;
    Support::Studio::Asset _song;
    std::mt19937 _random{2012};
};

class UndoTest : public ProjectFixture {
protected:
    void ExpectSoundLayout() const
    {
        for (const auto& track : _project->GetAllTracks()) {
            Clip previous;
            for (const Clip& clip : track->GetAllClips()) {
                const int64_t previousEnd = previous ? previous->End() : 0;
                EXPECT_GT(clip->Length(), 0);
                EXPECT_TRUE(track == _primary ? clip->Start() == previousEnd : clip->Start() >= previousEnd);
                EXPECT_FALSE(clip->IsTransition() && (!previous || previous->IsTransition()));
                previous = clip;
            }
            EXPECT_FALSE(previous && previous->IsTransition());
        }
    }
};

TEST_F(UndoTest, RandomEditsKeepFileMemoryAndHistoryInStep)
{
    AddBlankVideo();
    const Asset dissolve = AddTransition();
    RandomEditor editor(
        _project, {_video, AddPhoto("photo.jpg"), AddTemplate(atTitle, "title.xml", "scene", 2), dissolve, dissolve},
        AddSong("song.m4a", 2));

    std::vector<std::string> history{InMemory()};
    for (int step = 1; step <= 400 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        _project->BeginTransaction("Edit", {}, nullptr);
        editor.Edit();
        if (step % 7 == 0) {
            editor.Edit();
            _project->AbortTransaction();
            EXPECT_EQ(InMemory(), history.back());
        } else {
            // Every step changes something, so that each can be undone.
            Place(_project, _video, 100'000, 20 * (1 + step % 50));
            _music->RemoveClip(_music->GetClip(_music->GetClipCount() - 1));
            EXPECT_TRUE(_project->CommitTransaction({}, nullptr));
            history.push_back(InMemory());
        }
        ExpectSoundLayout();
        EXPECT_EQ(InFile(), history.back());

        constexpr size_t kDepth = 20;
        if (step % 25 != 0)
            continue;
        for (size_t back = 1; back <= kDepth; ++back) {
            ASSERT_TRUE(Undo());
            ASSERT_EQ(InMemory(), history.end()[-1 - back]);
        }
        EXPECT_EQ(InFile(), InMemory());
        for (size_t back = kDepth; back > 0; --back) {
            ASSERT_TRUE(Redo());
            ASSERT_EQ(InMemory(), history.end()[-back]);
        }
        EXPECT_EQ(InFile(), InMemory());
    }
}

TEST_F(UndoTest, HandsBackTheTimeAndSelectionOfEitherSide)
{
    const Clip first = Append(_project, _video);
    EXPECT_FALSE(_project->CanUndo());
    _project->SetIcon({1, 2, 3});

    EXPECT_TRUE(_project->BeginTransaction("Insert", Ticks(100), first));
    EXPECT_FALSE(_project->BeginTransaction("Nested", Ticks(7), nullptr));
    const Clip second = Append(_project, _video);
    EXPECT_TRUE(_project->CommitTransaction(Ticks(1200), second));
    EXPECT_EQ(Reopen(_project)->GetIconDataSize(), 0);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(_time, Ticks(100));
    EXPECT_EQ(_selection, first);
    Step([&] { EXPECT_FALSE(Redo()); });
    ASSERT_TRUE(Redo());
    EXPECT_EQ(_time, Ticks(1200));
    EXPECT_EQ(_selection, _primary->GetClip(1));

    EXPECT_FALSE(_project->CommitTransaction({}, nullptr));
    EXPECT_EQ(_project->GetStorageError(), "");
}

TEST_F(UndoTest, KeepsFiftySteps)
{
    for (int step = 0; step < 51; ++step)
        Step([&] { Append(_project, _video); });
    while (Undo()) {}
    EXPECT_EQ(_primary->GetClipCount(), 1);
    Step([&] { Append(_project, _video); });
    EXPECT_FALSE(_project->CanRedo());
}

TEST_F(UndoTest, AnAbortKeepsHandlesAndNeverRepeatsARenderID)
{
    const Clip kept = Append(_project, _video);
    const std::string before = InMemory();

    _project->BeginTransaction("Drag", {}, nullptr);
    kept->GetMedia(0)->SetVolume(0.5);
    const Clip added = Append(_project, _video);
    _primary->RemoveClip(kept);
    _project->RemoveTrack(_music);
    EXPECT_EQ(_project->GetNextRenderID(), 1);
    EXPECT_TRUE(_project->AbortTransaction());

    EXPECT_EQ(InMemory(), before);
    EXPECT_EQ(InFile(), before);
    EXPECT_EQ(_primary->GetClip(0), kept);
    EXPECT_FALSE(added->GetMedia(0)->UpdateArchive());
    EXPECT_EQ(Reopen(_project)->GetNextRenderID(), 2);
}

TEST_F(UndoTest, ATrialEditLeavesNoTrace)
{
    const Clip clip = Append(_project, _video);
    const std::string before = InFile();
    _primary->SetIgnoreArchive(true);
    Step([&] { _primary->TrimClip(clip, tpTail, tdEarlier, Ticks(200)); });
    EXPECT_EQ(InFile(), before);
    EXPECT_FALSE(_project->CanUndo());
}

TEST_F(UndoTest, RendersArriveDuringEditsAndAfterTheProjectIsGone)
{
    const Clip photo = Append(_project, AddPhoto("photo.jpg"));
    std::jthread renderer([&] {
        for (int count = 0; count < 10; ++count)
            Render(_project, photo);
    });
    for (int count = 0; count < 30; ++count)
        Step([&] { _primary->InsertClip(MakeClip(_project, _video), photo); });
    renderer.join();
    EXPECT_EQ(InFile(), InMemory());

    _project.reset();
    EXPECT_FALSE(photo->GetMedia(0)->UpdateArchive());
}

} // namespace
} // namespace TimelineModel
