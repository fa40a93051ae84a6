#include "model/timeline/ProjectFixture.h"

namespace TimelineModel {
namespace {

using namespace LibraryModel;

class TrackTest : public ProjectFixture {
protected:
    ~TrackTest() override { EXPECT_EQ(InFile(), InMemory()); }

    Clip AddTransitionBefore(const Clip& before, int64_t length = 600)
    {
        const Clip transition = MakeClip(_project, _dissolve, length);
        EXPECT_TRUE(_primary->InsertClip(transition, before));
        return transition;
    }

    std::array<int64_t, 4> TrimLimits(const Clip& clip) const
    {
        const auto limit = [&](TrimPosition position, TrimDirection direction) {
            return _project->GetTrackForClip(clip)->CanTrimClip(clip, position, direction).value;
        };
        return {limit(tpHead, tdEarlier), limit(tpHead, tdLater), limit(tpTail, tdEarlier), limit(tpTail, tdLater)};
    }

    Asset _other = AddVideo("B.mov", 4);
    Asset _dissolve = AddTransition();
};

using testing::ElementsAre;

TEST_F(TrackTest, ATransitionBorrowsFromItsNeighboursAndGivesItBack)
{
    const Clip first = Append(_project, _video);
    const Clip second = Append(_project, _video);
    const Clip transition = AddTransitionBefore(second);
    EXPECT_EQ(Layout(_primary), "A[0,900) T[900,1500) A[1500,2400)@300");
    EXPECT_TRUE(first->HasTailTransition() && second->HasHeadTransition());
    EXPECT_FALSE(_primary->CanInsertClip(MakeClip(_project, _dissolve), second));

    EXPECT_TRUE(_primary->RemoveClip(transition));
    EXPECT_EQ(Layout(_primary), "A[0,1200) A[1200,2400)");
    EXPECT_FALSE(first->HasTailTransition() || second->HasHeadTransition());
}

TEST_F(TrackTest, AClipGetsBackFromATransitionOnlyWhatItsFileHolds)
{
    const Clip first = Append(_project, _video);
    const Clip transition = AddTransitionBefore(Append(_project, _other));
    // What the transition took is not the clip's to grow into.
    EXPECT_THAT(TrimLimits(first), ElementsAre(0, 880, 880, 0));
    EXPECT_TRUE(_primary->ChangeClipDuration(first, Ticks(1200)));
    EXPECT_EQ(Layout(_primary), "A[0,900) T[900,1500) B[1500,3600)@300");

    // The file came back shorter.
    first->GetMediaAt(0)->SetMaxDuration(Ticks(1000));
    EXPECT_TRUE(_primary->RemoveClip(transition));
    EXPECT_EQ(Layout(_primary), "A[0,1000) B[1000,3400)");
}

TEST_F(TrackTest, ATransitionGrowsOnlyIntoWhatTheFilesBesideItHold)
{
    Append(_project, _video, 1000);
    const Clip transition = AddTransitionBefore(Append(_project, _other, 1800, 600));
    EXPECT_EQ(Layout(_primary), "A[0,700) T[700,1300) B[1300,2800)@900");

    // A's file holds 500 ticks beyond its end, and B's 900 before its start.
    EXPECT_TRUE(_primary->ChangeClipDuration(transition, Ticks(1200)));
    EXPECT_EQ(Layout(_primary), "A[0,700) T[700,1720) B[1720,3220)@900");
    EXPECT_TRUE(_primary->RemoveClip(transition));
    EXPECT_EQ(Layout(_primary), "A[0,1200) B[1200,3200)@400");
}

TEST_F(TrackTest, ATransitionIsLimitedByItsShorterNeighbour)
{
    Append(_project, _video, 500);
    EXPECT_EQ(AddTransitionBefore(Append(_project, _other, 2000), 1200)->Length(), 880);
    EXPECT_FALSE(_primary->CanInsertClip(MakeClip(_project, _dissolve), Append(_project, _video, 80)));
}

TEST_F(TrackTest, ATransitionAtEitherEndNeedsTheBlankVideo)
{
    const Clip clip = Append(_project, _other);
    EXPECT_FALSE(_primary->InsertClip(MakeClip(_project, _dissolve), clip));
    EXPECT_EQ(Layout(_primary), "B[0,2400)");

    AddBlankVideo();
    AddTransitionBefore(clip);
    AddTransitionBefore(nullptr);
    EXPECT_EQ(Layout(_primary),
              "BlankVideo[0,600) T[600,1200) B[1200,3000)@300 T[3000,3600) BlankVideo[3600,4200)@300");
}

TEST_F(TrackTest, TransitionsStayBetweenClips)
{
    const Clip a = Append(_project, _video);
    const Clip b = Append(_project, _other);
    const Clip first = AddTransitionBefore(b);
    const Clip x = MakeClip(_project, AddPhoto("X.jpg"));
    EXPECT_TRUE(_primary->InsertClip(x, b));
    EXPECT_EQ(Layout(_primary), "A[0,900) T[900,1500) X[1500,3600)@600 B[3600,6000)");

    AddTransitionBefore(b, 200);
    EXPECT_TRUE(_primary->RemoveClip(x));
    EXPECT_EQ(Layout(_primary), "A[0,900) T[900,1500) B[1500,3600)@300");
    EXPECT_EQ(_primary->GetClip(1), first);

    EXPECT_TRUE(_primary->InsertClip(x, first));
    EXPECT_EQ(Layout(_primary), "A[0,1200) X[1200,3300) T[3300,3900) B[3900,6000)@300");
    _primary->RemoveClip(b);
    EXPECT_EQ(Layout(_primary), "A[0,1200) X[1200,3600)");
}

TEST_F(TrackTest, AMoveThatCannotBeMadeChangesNothing)
{
    const Clip a = Append(_project, _video);
    const Clip b = Append(_project, _other);
    const Clip tiny = Append(_project, _video, 80);
    const Clip transition = AddTransitionBefore(b);
    const Clip song = Place(_project, _video, 0);
    const std::string before = InMemory();

    EXPECT_FALSE(_primary->MoveClip(a, a));
    EXPECT_FALSE(_primary->MoveClip(a, song));
    EXPECT_FALSE(_primary->MoveClip(a, transition));
    EXPECT_FALSE(_primary->MoveClip(transition, tiny));
    EXPECT_FALSE(_primary->MoveClip(transition, a));
    EXPECT_FALSE(_music->MoveClip(song, nullptr));
    EXPECT_EQ(InMemory(), before);

    EXPECT_TRUE(_primary->MoveClip(b, a));
    EXPECT_EQ(Layout(_primary), "B[0,2400) A[2400,3600) A[3600,3680)");
}

TEST_F(TrackTest, AReplacementLeavesRoomForTheTransition)
{
    Append(_project, _video);
    const Clip old = Append(_project, _video);
    AddTransitionBefore(old);
    _primary->ReplaceClip(MakeClip(_project, _other), old, true);
    EXPECT_EQ(Layout(_primary), "A[0,900) T[900,1500) B[1500,2400)@600");
    EXPECT_TRUE(_primary->GetClip(2)->HasHeadTransition());
}

/// What the transition rules promise of every transition on the primary track, and of the source under it.
void ExpectTransitionRules(const std::vector<Support::Studio::Clip>& clips)
{
    const auto expectSource = [](const Support::Studio::Clip& clip, int64_t before, int64_t after) {
        const auto media = clip->GetMediaAt(0);
        if (clip->IsTransition() || clip->IsIMG() || !media)
            return;
        EXPECT_EQ(media->GetDuration().value, clip->Length());
        EXPECT_GE(media->GetStartTime().value, before);
        EXPECT_LE(media->GetStartTime().value + clip->Length() + after, media->GetMaxDuration().value);
    };

    for (size_t index = 0; index < clips.size(); ++index) {
        const int64_t before = index > 0 && clips[index - 1]->IsTransition() ? HalfOf(clips[index - 1]->Length()) : 0;
        const bool hasNext = index + 1 < clips.size();
        const int64_t after = hasNext && clips[index + 1]->IsTransition() ? HalfOf(clips[index + 1]->Length()) : 0;
        expectSource(clips[index], before, after);
        if (!clips[index]->IsTransition())
            continue;

        ASSERT_TRUE(index > 0 && hasNext) << "a transition at an end";
        const int64_t half = HalfOf(clips[index]->Length());
        for (const auto& neighbour : {clips[index - 1], clips[index + 1]}) {
            EXPECT_FALSE(neighbour->IsTransition());
            // As long as the neighbour was when the transition went in.
            const int64_t wasLong = neighbour->Length() + half;
            EXPECT_GE(wasLong, 90);
            EXPECT_LE(clips[index]->Length(), 2 * (wasLong - 60));
        }
    }
}

/// Removes every transition, each of which gives both neighbours the half that it took.
void ExpectTransitionsGiveBack(const Support::Studio::Project& project)
{
    const auto track = std::static_pointer_cast<Track>(project->GetTrack(0));
    for (const auto& transition : track->GetAllClips()) {
        if (!transition->IsTransition())
            continue;
        const long index = track->GetIndexOfClip(transition);
        const auto previous = AsClip(track->GetClip(index - 1));
        const auto next = AsClip(track->GetClip(index + 1));
        const int64_t lengths[] = {previous->Length(), next->Length()};
        EXPECT_TRUE(track->RemoveClip(transition));
        EXPECT_EQ(previous->Length(), lengths[0] + HalfOf(transition->Length()));
        EXPECT_EQ(next->Length(), lengths[1] + HalfOf(transition->Length()));
    }
    ExpectTransitionRules(track->GetAllClips());
}

TEST_F(TrackTest, AReplacementBesideATransitionKeepsTheTransitionRules)
{
    const Asset blip = AddVideo("C.mov", 0.2);
    const Asset exact = AddVideo("D.mov", 1.5);
    const struct {
        const char* what;
        /// Video lengths, a transition's negative; `replaced` counts from 0 over both.
        const char* track;
        long replaced;
        Asset with;
        int64_t length;
        bool keepDuration;
        const char* after;
        /// How long the track is once every transition has gone.
        int64_t bare;
    } cases[] = {
        {"a longer transition", "1200 -600 1200", 1, _dissolve, 1200, false,
         "B[0,600)@600 T[600,1800) B[1800,2400)@1200", 2400},
        {"a shorter transition", "1200 -1200 1200", 1, _dissolve, 400, false,
         "B[0,1000)@600 T[1000,1400) B[1400,2400)@800", 2400},
        {"a transition longer than a neighbour allows", "1200 -600 700", 1, _dissolve, 2000, false,
         "B[0,560)@600 T[560,1840) B[1840,1900)@1240", 1900},
        {"a transition that keeps the length", "1200 -600 1200", 1, _dissolve, 1200, true,
         "B[0,900)@600 T[900,1500) B[1500,2400)@900", 2400},
        {"a longer video behind a transition", "1200 -600 1200", 2, _other, 0, false,
         "B[0,900)@600 T[900,1500) B[1500,3600)@300", 3600},
        {"a shorter video in front of a transition", "1200 -600 1200", 0, _video, 600, false,
         "A[0,300) T[300,900) B[900,1800)@900", 1800},
        {"a short video behind a transition", "1200 -600 1200", 2, blip, 0, false,
         "B[0,1140)@600 T[1140,1260) C[1260,1320)@60", 1320},
        {"a short video between transitions", "1200 -600 1200 -600 1200", 2, blip, 0, false,
         "B[0,1140)@600 T[1140,1260) C[1260,1320)@60 B[1320,2520)@600", 2520},
        {"a video of the same length in front of a transition", "1200 -600 1200", 0, _video, 900, false,
         "A[0,900) T[900,1500) B[1500,2400)@900", 2400},
        {"a video of the same length behind a transition", "1200 -600 1200", 2, _video, 900, false,
         "B[0,900)@600 T[900,1500) A[1500,2400)@300", 2400},
        {"a video of the same length between transitions", "1200 -600 1200 -600 1200", 2, _video, 600, false,
         "B[0,900)@600 T[900,1500) A[1500,2100)@300 T[2100,2700) B[2700,3600)@900", 3600},
        // These have nothing beyond their length to lend the transition, so they lend it what they show.
        {"a video of the same length that ends its file, in front of a transition", "1200 -600 1200", 0, exact, 0,
         false, "D[0,600) T[600,1200) B[1200,2100)@900", 2100},
        {"a video of the same length that starts its file, behind a transition", "1200 -600 1200", 2, exact, 0, false,
         "B[0,900)@600 T[900,1500) D[1500,2100)@300", 2100},
        {"a shorter file that is to keep the length", "1200 1200", 0, exact, 0, true, "D[0,900) B[900,2100)@600", 2100},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        _project = NewProject(row.what);
        _primary = _project->GetTrack(0);
        std::vector<int64_t> lengths;
        for (const std::string& word : Base::Split(row.track, " "))
            lengths.push_back(std::stoll(word));
        for (const int64_t length : lengths) {
            if (length > 0)
                Append(_project, _other, length, 600);
        }
        for (size_t index = 0; index < lengths.size(); ++index) {
            if (lengths[index] < 0)
                AddTransitionBefore(AsClip(_primary->GetClip(static_cast<long>(index))), -lengths[index]);
        }
        ASSERT_EQ(_primary->GetClipCount(), static_cast<long>(lengths.size()));
        const std::string before = InMemory();

        EXPECT_TRUE(Step([&] {
            _primary->ReplaceClip(MakeClip(_project, row.with, row.length), _primary->GetClip(row.replaced),
                                  row.keepDuration);
        }));
        EXPECT_EQ(Layout(_primary), row.after);
        ExpectTransitionRules(std::static_pointer_cast<Track>(_primary)->GetAllClips());
        const std::string after = InMemory();
        EXPECT_EQ(InFile(), after);

        EXPECT_TRUE(Undo());
        EXPECT_EQ(InMemory(), before);
        EXPECT_TRUE(Redo());
        EXPECT_EQ(InMemory(), after);
        _primary = _project->GetTrack(0);
        ExpectTransitionsGiveBack(_project);
        EXPECT_EQ(_primary->GetTrackDuration().value, row.bare);
        EXPECT_EQ(InFile(), InMemory());
    }
}

TEST_F(TrackTest, TrimsWholeFramesWithinTheSource)
{
    const Clip clip = Append(_project, _video, 600, 120);
    Append(_project, _other);
    EXPECT_THAT(TrimLimits(clip), ElementsAre(120, 580, 580, 480));
    EXPECT_FALSE(_primary->TrimClip(clip, tpHead, tdEarlier, Ticks(140)));
    EXPECT_TRUE(_primary->TrimClip(clip, tpHead, tdEarlier, Ticks(130)));
    EXPECT_EQ(Layout(_primary), "A[0,720) B[720,3120)");

    _primary->ChangeClipDuration(clip, Ticks(234));
    EXPECT_EQ(Layout(_primary), "A[0,220) B[220,2620)");
    EXPECT_EQ(clip->GetMedia(0)->GetDuration().value, 220);
    _primary->ChangeClipDuration(clip, Ticks(5000));
    EXPECT_EQ(Layout(_primary), "A[0,1200) B[1200,3600)");
    EXPECT_THAT(TrimLimits(clip), ElementsAre(0, 1180, 1180, 0));
}

TEST_F(TrackTest, ATransitionIsTrimmedAroundItsMiddle)
{
    Append(_project, _video);
    const Clip transition = AddTransitionBefore(Append(_project, _video, 700));
    EXPECT_THAT(TrimLimits(transition), ElementsAre(340, 240, 240, 340));
    EXPECT_TRUE(_primary->TrimClip(transition, tpTail, tdLater, Ticks(100)));
    EXPECT_EQ(Layout(_primary), "A[0,800) T[800,1600) A[1600,1900)@400");
}

TEST_F(TrackTest, ATemplateTrimsItsInputs)
{
    const Clip title = Append(_project, AddTemplate(atTitle, "title.xml", "scene", 1), 600);
    const auto input = title->GetMedia(1);
    input->SetAsset(_video);
    EXPECT_THAT(TrimLimits(title), ElementsAre(600, 560, 560, 600));
    EXPECT_TRUE(_primary->TrimClip(title, tpHead, tdLater, Ticks(100)));
    EXPECT_EQ(Layout(_primary), "title[0,500)");
    EXPECT_EQ(input->GetStartTime().value, 100);
    EXPECT_EQ(input->GetDuration().value, 500);
}

TEST_F(TrackTest, FadesShrinkWithTheirClip)
{
    const Clip song = Place(_project, AddSong("song.m4a", 1), 0);
    const auto media = song->GetMedia(0);
    media->SetFadeInDuration(Ticks(200));
    media->SetFadeOutDuration(Ticks(200));
    _music->TrimClip(song, tpTail, tdEarlier, Ticks(song->Length() - 300));
    EXPECT_EQ(media->GetFadeInDuration().value, 120);
    EXPECT_EQ(media->GetFadeOutDuration().value, 120);
}

TEST_F(TrackTest, TheSecondPartOfASplitContinuesTheSource)
{
    Append(_project, _other, 1200, 300);
    AddTransitionBefore(Append(_project, _video), 200);
    EXPECT_FALSE(_primary->SplitClip(Ticks(10)));
    EXPECT_FALSE(_primary->SplitClip(Ticks(1200)));
    const auto second = _primary->SplitClip(Ticks(610));
    EXPECT_EQ(second, _primary->GetClip(1));
    EXPECT_EQ(Layout(_primary), "B[0,600)@300 B[600,1100)@900 T[1100,1300) A[1300,2400)@100");

    const auto voice = _project->CreateTrack(ttVoiceOver);
    _project->InsertTrack(voice, _music);
    voice->PlaceClipAtTime(MakeClip(_project, _video), Ticks(100));
    EXPECT_TRUE(voice->SplitClip(Ticks(500)));
    EXPECT_EQ(Layout(voice), "A[100,500) A[500,1300)@400");
}

TEST_F(TrackTest, APlacedClipTakesPrecedence)
{
    Place(_project, _video, 400, 100);
    Place(_project, _video, 600, 600);
    const Clip placed = Place(_project, _other, 310, 600);
    EXPECT_EQ(Layout(_music), "B[300,900) A[900,1200)@300");
    EXPECT_TRUE(_music->IsClipInRange(Ticks(1000), Ticks(200)));
    EXPECT_FALSE(_music->IsClipInRange(Ticks(1200), Ticks(200)));

    EXPECT_TRUE(_music->MoveClipToTime(placed, Ticks(1000)));
    EXPECT_EQ(Layout(_music), "A[900,1000)@300 B[1000,1600)");
    EXPECT_FALSE(_music->InsertClip(MakeClip(_project, _video), nullptr));
}

TEST_F(TrackTest, AFreelyPlacedClipGrowsOverTheNextButNotThePrevious)
{
    const Clip first = Place(_project, _other, 100, 200);
    Place(_project, _video, 400, 100);
    const Clip last = MakeClip(_project, _video, 400, 600);
    _music->PlaceClipAtTime(last, Ticks(600));
    EXPECT_EQ(TrimLimits(last)[0], 100);

    EXPECT_TRUE(_music->TrimClip(first, tpTail, tdLater, Ticks(400)));
    EXPECT_EQ(Layout(_music), "B[100,700) A[700,1000)@700");
}

TEST_F(TrackTest, FindsCuts)
{
    Append(_project, _video, 600);
    Append(_project, _video, 100);
    Append(_project, _video, 600);
    Place(_project, _video, 1000);
    const auto cut = [&](int64_t start, int64_t end, bool primaryOnly) {
        return _project->GetTimeOfCutWithinRange(Ticks(start), Ticks(end), primaryOnly).value;
    };
    EXPECT_EQ(cut(0, 650, false), 0);
    EXPECT_EQ(cut(580, 620, false), 600);
    EXPECT_EQ(cut(600, 720, false), 600);
    EXPECT_EQ(cut(980, 1020, false), 1000);
    EXPECT_EQ(cut(980, 1020, true), -20);
}

} // namespace
} // namespace TimelineModel
