// Files that leave the library and come back while the user edits: what the user made is never lost.

#include "base/Sqlite.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/ProjectFixture.h"
#include "model/timeline/RandomEditor.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace TimelineModel {
namespace {

using namespace LibraryModel;

/// A clip as the user sees it. On the primary track a clip also owns the halves that the transitions beside it took.
struct Seen {
    long track = 0;
    std::string asset;
    bool isTransition = false;
    int64_t start = 0;
    int64_t length = 0;
    int64_t lent = 0;
    int previous = kNotStored;
    int next = kNotStored;
    int64_t sourceStart = 0;
    int64_t sourceEnd = 0;
    /// Who the clip is, whatever its id: the name that the random editor gave it.
    std::string name;

    bool operator==(const Seen&) const = default;

    bool Continues(const Seen& other) const
    {
        return !isTransition && !other.isTransition && asset == other.asset && sourceStart == other.sourceEnd;
    }
};

using Sight = std::map<int, Seen>;

Sight SightOf(const Support::Studio::Project& project)
{
    Sight sight;
    for (long index = 0; index < project->GetTrackCount(); ++index) {
        const std::vector<Support::Studio::Clip> clips =
            std::static_pointer_cast<Track>(project->GetTrack(index))->GetAllClips();
        const auto halfAt = [&](size_t at) {
            return at < clips.size() && clips[at]->IsTransition() ? HalfOf(clips[at]->Length()) : 0;
        };
        for (size_t at = 0; at < clips.size(); ++at) {
            const auto& clip = clips[at];
            const auto media = clip->GetMediaAt(0);
            Seen& seen = sight[clip->GetClipID()];
            seen = {.track = index,
                    .asset = clip->GetAssetURL(),
                    .isTransition = clip->IsTransition(),
                    .start = clip->Start(),
                    .length = clip->Length()};
            if (index == 0) {
                seen.previous = at > 0 ? clips[at - 1]->GetClipID() : kNotStored;
                seen.next = at + 1 < clips.size() ? clips[at + 1]->GetClipID() : kNotStored;
                seen.lent = seen.isTransition ? 0 : (at > 0 ? halfAt(at - 1) : 0) + halfAt(at + 1);
            }
            if (media) {
                seen.sourceStart = media->GetStartTime().value;
                seen.sourceEnd = seen.sourceStart + media->GetDuration().value;
                seen.name = media->GetSourceRefID();
            }
            if (seen.name.empty())
                seen.name = "#" + std::to_string(clip->GetClipID());
        }
    }
    return sight;
}

class AwayTest : public ProjectFixture {
protected:
    Asset _dissolve = AddTransition();

    void Leave(const Asset& asset) { GetAssetLibrary()->RemoveAsset(asset); }
    void Return(const Asset& asset) { GetAssetLibrary()->AddAsset(asset); }
    Clip AddTransitionBefore(const Clip& clip, int64_t length = 600)
    {
        const Clip transition = MakeClip(_project, _dissolve, length);
        EXPECT_TRUE(_primary->InsertClip(transition, clip));
        return transition;
    }

    /// Two clips by name: a part of a clip, and the part that goes on from it.
    using Parts = std::pair<std::string, std::string>;
    /// The parts that a split made, with the step that made them. A photo's stored start moves with the transition
    /// before it, and a blank comes with a transition at the end, so clips can look like parts of one by chance; only
    /// what a split made counts.
    std::map<Parts, int> _splits;
    /// Hidden clips that follow a clip which the user put between the parts of another, by id, with those parts: when
    /// that clip is removed, the hidden one stays between them, where the user put it.
    using PutBetween = std::map<int, Parts>;
    PutBetween _putBetween;

    /// Edits, undoes and redoes at random, and lets files leave and return, checking the project after every step.
    void RunRandomEdits(RandomEditor& editor, unsigned seed, int steps, const std::vector<Asset>& leaving);

    void Open()
    {
        _project = Reopen(_project);
        _primary = _project->GetTrack(0);
        _music = _project->GetTrack(1);
    }

    /// The clips as the file holds them, in the order of their stored starts: title, id and start.
    std::string StoredClips() const
    {
        Base::Sqlite::Database database;
        std::string text;
        if (!database.Open(_project->GetPath()))
            return "no file";
        for (auto rows = database.Query("SELECT clipid, assetUrl, startTime FROM Clips ORDER BY startTime;");
             rows.Step();)
            text += Base::Format(" %s%lld@%lld", std::filesystem::path(rows.Text(1)).stem().c_str(),
                                 static_cast<long long>(rows.Integer(0)), static_cast<long long>(rows.Integer(2)));
        return std::string(Base::Trim(text));
    }

    /// As the builds before stored clips, whose ids SQLite hands out again, until the next opening.
    void StoreClipsAsTheBuildsBefore() const
    {
        Base::Sqlite::Database database;
        ASSERT_TRUE(database.Open(_project->GetPath())
                    && database.ExecuteScript(
                        "CREATE TABLE Before (clipid INTEGER PRIMARY KEY, trackid INTEGER, assetUrl TEXT, "
                        "startTime INTEGER, duration INTEGER, renderRequired INTEGER, renderedURL TEXT, "
                        "imgxml BLOB);"
                        "INSERT INTO Before SELECT * FROM Clips; DROP TABLE Clips;"
                        "ALTER TABLE Before RENAME TO Clips;"));
    }

    /// The rules of the layout, which hold after every step.
    void ExpectSoundProject() const
    {
        int64_t longest = 0;
        for (const auto& track : _project->GetAllTracks()) {
            const bool packed = track->GetTrackEditType() == tePacked;
            int64_t end = 0;
            Clip previous;
            for (const Clip& clip : track->GetAllClips()) {
                EXPECT_GT(clip->Length(), 0);
                EXPECT_TRUE(packed ? clip->Start() == end : clip->Start() >= end) << "clips overlap or part";
                if (packed && clip->IsTransition()) {
                    EXPECT_TRUE(previous && !previous->IsTransition()) << "a transition at the head, or after another";
                    EXPECT_TRUE(previous && previous->HasTailTransition());
                }
                if (packed && previous && previous->IsTransition()) {
                    EXPECT_TRUE(clip->HasHeadTransition());
                }
                end = clip->End();
                previous = clip;
            }
            EXPECT_FALSE(packed && previous && previous->IsTransition()) << "a transition at the end";
            longest = std::max(longest, end);
        }
        EXPECT_EQ(_project->GetTimelineDuration().value, longest) << "the project is as long as its clips";
        ExpectClipsWithinTheirSources();
    }

    /// A clip that came back to no room stays hidden while the project is open, and the file may have room for it
    /// by now. It then comes back by the same rules, which keep everything else.
    void ExpectFileIsMemory() const
    {
        const Support::Studio::Project file = Reopen(_project);
        if (_project->GetCrowdedOutClipCount() == 0)
            EXPECT_EQ(Support::Describe(file), InMemory()) << "file and memory";
        else
            ExpectKept(SightOf(_project), SightOf(file), {});
    }

    /// Every clip seen `before` is still there `after`, but for those in `gone`, and has no less of its own, with the
    /// halves that transitions took from it; those of `gone` keep theirs. Where nothing went, no clip is shorter.
    static void ExpectKept(const Sight& before, const Sight& after, const std::set<int>& gone)
    {
        for (const auto& [id, was] : before) {
            if (gone.contains(id))
                continue;
            int64_t kept = 0;
            for (const int neighbour : {was.previous, was.next}) {
                if (gone.contains(neighbour) && before.at(neighbour).isTransition)
                    kept += HalfOf(before.at(neighbour).length);
            }
            const auto now = after.find(id);
            ASSERT_NE(now, after.end()) << "clip " << id << " of " << was.asset << " was lost";
            EXPECT_EQ(now->second.track, was.track);
            if (was.isTransition) {
                EXPECT_EQ(now->second.length, was.length) << "transition " << id;
                continue;
            }
            // A transition that goes back to the cut that it had before the clip beside it returned takes its half
            // again.
            if (gone.empty()) {
                EXPECT_GE(now->second.length, was.length) << "clip " << id << " was shortened";
            }
            EXPECT_GE(now->second.length + now->second.lent + kept, was.length + was.lent)
                << "clip " << id << " did not get back what a transition took";
        }
    }

    /// The clips of `asset`, and the transitions beside them.
    static std::set<int> ClipsOf(const Sight& sight, const Asset& asset)
    {
        std::set<int> clips;
        for (const auto& [id, seen] : sight) {
            if (seen.asset != asset->GetURL())
                continue;
            clips.insert(id);
            for (const int neighbour : {seen.previous, seen.next}) {
                if (sight.contains(neighbour) && sight.at(neighbour).isTransition)
                    clips.insert(neighbour);
            }
        }
        return clips;
    }

    /// By the id of a clip that left the storyline: the name of the clip that it follows, none at the head.
    using Anchors = std::map<int, std::optional<std::string>>;

    /// The ids of the storyline's clips in their order, transitions left out.
    static std::vector<int> Storyline(const Sight& sight)
    {
        const auto head = std::ranges::find_if(
            sight, [](const auto& entry) { return entry.second.track == 0 && entry.second.previous == kNotStored; });
        std::vector<int> ids;
        for (int id = head == sight.end() ? kNotStored : head->first; id != kNotStored; id = sight.at(id).next) {
            if (!sight.at(id).isTransition)
                ids.push_back(id);
        }
        return ids;
    }

    static bool HasClipNamed(const Sight& sight, const std::string& name)
    {
        return std::ranges::any_of(
            sight, [&](const auto& entry) { return entry.second.track == 0 && entry.second.name == name; });
    }

    /// Each clip of `leaving` follows the nearest clip before it that stays.
    static Anchors AnchorsOf(const Sight& sight, const std::set<int>& leaving)
    {
        Anchors anchors;
        std::optional<std::string> last;
        for (const int id : Storyline(sight)) {
            if (leaving.contains(id))
                anchors[id] = last;
            else
                last = sight.at(id).name;
        }
        return anchors;
    }

    /// A hidden clip follows the last part of a clip that an edit split. Where an edit removed the clip that it
    /// follows, it follows the nearest clip before that one which is still there. One that is away itself is still
    /// followed.
    void FollowEdit(Anchors& anchors, const Sight& before, const Sight& after, bool isSplit, int step)
    {
        const std::vector<int> was = Storyline(before);
        const std::vector<int> is = Storyline(after);
        for (size_t at = 1; isSplit && at < is.size(); ++at) {
            const Seen& part = after.at(is[at]);
            const Seen& previous = after.at(is[at - 1]);
            if (!HasClipNamed(before, part.name) && part.Continues(previous))
                _splits.emplace(Parts(previous.name, part.name), step);
        }
        const auto named = [](const Sight& sight, const std::vector<int>& ids, const std::string& name) {
            return std::ranges::find_if(ids, [&](int id) { return sight.at(id).name == name; });
        };
        for (auto& [id, anchor] : anchors) {
            if (!anchor)
                continue;
            for (auto part = named(after, is, *anchor); part != is.end();) {
                const int next = after.at(*part).next;
                if (next == kNotStored || HasClipNamed(before, after.at(next).name)
                    || !after.at(next).Continues(after.at(*part)))
                    break;
                anchor = after.at(next).name;
                part = std::ranges::find(is, next);
            }
            auto at = named(before, was, *anchor);
            if (at == was.end() || HasClipNamed(after, *anchor))
                continue;
            anchor.reset();
            while (at != was.begin() && !anchor) {
                --at;
                if (HasClipNamed(after, before.at(*at).name))
                    anchor = before.at(*at).name;
            }
            _putBetween.erase(id);
            if (!anchor)
                continue;
            const auto it = named(after, is, *anchor);
            const auto next =
                std::find_if(std::next(it), is.end(), [&](int clipID) { return !after.at(clipID).isTransition; });
            if (next != is.end() && _splits.contains({*anchor, after.at(*next).name}))
                _putBetween[id] = {*anchor, after.at(*next).name};
        }
    }

    /// Each clip that came back follows the clip that it followed, with those that came back with it. Where the clip
    /// that it followed came back too, it follows that one.
    static void ExpectInTheirPlaces(const Sight& sight, const std::set<int>& returned, const Anchors& anchors)
    {
        for (const auto& [id, anchor] : anchors) {
            if (!sight.contains(id))
                continue;
            int previous = sight.at(id).previous;
            const auto isPassed = [&](int clipID) {
                const Seen& seen = sight.at(clipID);
                return seen.isTransition || (returned.contains(clipID) && seen.name != anchor);
            };
            while (previous != kNotStored && isPassed(previous))
                previous = sight.at(previous).previous;
            const std::optional<std::string> follows =
                previous == kNotStored ? std::nullopt : std::optional(sight.at(previous).name);
            EXPECT_EQ(follows, anchor) << "clip " << id << " came back elsewhere than after the clip that it followed";
        }
    }

    /// A clip that returns is not put between the parts of a clip split while it was away, since `leftAt`, unless
    /// the user put the clip that it followed there.
    void ExpectBesideWholeClips(const Sight& sight, const std::set<int>& returned, const Sight& atLeave, int leftAt)
    {
        for (const int id : returned) {
            const auto it = sight.find(id);
            if (it == sight.end() || it->second.isTransition)
                continue;
            const auto clipBeside = [&](int neighbour, bool forward) {
                while (sight.contains(neighbour) && sight.at(neighbour).isTransition)
                    neighbour = forward ? sight.at(neighbour).next : sight.at(neighbour).previous;
                return neighbour;
            };
            const int previous = clipBeside(it->second.previous, false);
            const int next = clipBeside(it->second.next, true);
            if (sight.contains(previous) && sight.contains(next) && !returned.contains(previous)
                && !atLeave.contains(next)) {
                const Parts parts{sight.at(previous).name, sight.at(next).name};
                const auto split = _splits.find(parts);
                const auto put = _putBetween.find(id);
                EXPECT_FALSE(split != _splits.end() && split->second > leftAt
                             && (put == _putBetween.end() || put->second != parts))
                    << "clip " << id << " came back between the parts of clip " << previous;
            }
        }
    }
};

TEST_F(AwayTest, ASongComesBackOnlyWhereItFits)
{
    const Asset away = AddSong("S.m4a", 3);
    Place(_project, away, 0);
    Place(_project, away, 2400, 600);
    Leave(away);
    Open();
    EXPECT_TRUE(Step([&] { Place(_project, AddSong("N.m4a", 2), 600); }));
    const std::string meanwhile = InFile();

    Return(away);
    Open();
    EXPECT_EQ(Layout(_music), "N[600,1800) S[2400,3000)");
    EXPECT_EQ(_project->GetCrowdedOutClipCount(), 1);
    EXPECT_EQ(InFile(), InMemory());
    Leave(away);
    EXPECT_EQ(InFile(), meanwhile);

    // An edit keeps the song that found no room hidden, whatever the order of the clips' ids.
    Return(away);
    EXPECT_TRUE(Step([&] { _music->MoveClipToTime(_music->GetClip(0), Ticks(3000)); }));
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Layout(_music), "N[600,1800) S[2400,3000)");
    EXPECT_EQ(InFile(), InMemory());
    EXPECT_TRUE(Step([&] { _music->RemoveClip(_music->GetClip(0)); }));
    Open();
    EXPECT_EQ(Layout(_music), "S[0,1800) S[2400,3000)");
}

// Why each clip is not shown follows its file: away, back but not yet in the library, or back to no room.
TEST_F(AwayTest, TheReasonForAHiddenSongFollowsItsFile)
{
    const auto reasons = [&] {
        return std::tuple(_project->GetAbsentClipCount(), _project->GetUnlistedClipCount(),
                          _project->GetCrowdedOutClipCount());
    };
    const Asset away = AddSong("S.m4a", 3);
    Place(_project, away, 0);
    Leave(away);
    Open();
    EXPECT_EQ(reasons(), std::tuple(0L, 1L, 0L));
    EXPECT_TRUE(Step([&] { Place(_project, AddSong("N.m4a", 2), 600); }));

    Return(away);
    Open();
    EXPECT_EQ(reasons(), std::tuple(0L, 0L, 1L));
    // The library still holds the song: it was not updated since the file went again.
    ASSERT_TRUE(std::filesystem::remove(Files().Path("S.m4a")));
    Open();
    EXPECT_EQ(Layout(_music), "N[600,1800)");
    EXPECT_EQ(reasons(), std::tuple(1L, 0L, 0L));
    Leave(away);
    Open();
    EXPECT_EQ(reasons(), std::tuple(1L, 0L, 0L));
}

TEST_F(AwayTest, TheFileTellsTheLengthThatTheOpeningShows)
{
    const Asset away = AddVideo("B.mov", 3);
    Append(_project, _video);
    Append(_project, away);
    const auto lengths = [&] {
        const auto stored = Timeline::Open(_project->GetName(), _project->GetPath(), true);
        return std::vector{_project->GetTimelineDuration().value, stored->GetTimelineDuration().value};
    };
    Leave(away);
    Open();
    EXPECT_THAT(lengths(), testing::Each(1200));
    Return(away);
    Open();
    EXPECT_THAT(lengths(), testing::Each(3000));
}

TEST_F(AwayTest, SongsStoredHiddenByTheProgramBeforeComeBackWhereTheyFit)
{
    const Asset away = AddSong("S.m4a", 3);
    Place(_project, away, 0);
    Place(_project, away, 2400);
    Leave(away);
    Open();
    EXPECT_TRUE(Step([&] { Place(_project, AddSong("N.m4a", 1), 3000); }));
    // Before, the hidden songs kept their starts as they were.
    Base::Sqlite::Database database;
    ASSERT_TRUE(database.Open(_project->GetPath())
                && database.ExecuteScript("UPDATE Clips SET startTime = -1 - startTime WHERE startTime < 0;"));

    Return(away);
    Open();
    EXPECT_EQ(Layout(_music), "S[0,1800) N[3000,3600)");
    EXPECT_EQ(_project->GetCrowdedOutClipCount(), 1);
}

// The build before let the user trim a song over the span of one that was away, and stored that one at its own start.
// The trimmed song keeps its span once the other is back: an opening while that is still away marks it as hidden, and
// where both are back before this build first opens the file, the length that the file tells is that of the trimmed
// song, which the user saw.
TEST_F(AwayTest, ASongTrimmedOverOneAwayInAFileOfTheProgramBeforeKeepsItsSpan)
{
    const Asset older = AddSong("O.m4a", 6);
    const Asset away = AddSong("S.m4a", 3);
    for (const bool opensWhileAway : {true, false}) {
        SCOPED_TRACE(opensWhileAway ? "opened while the song is away" : "both back before the first opening");
        _project = NewProject(opensWhileAway ? "away" : "back");
        _music = _project->GetTrack(1);
        Place(_project, older, 0, 1200);
        Place(_project, away, 2400);
        Place(_project, away, 4800, 600);
        Leave(away);
        Open();
        EXPECT_TRUE(Step([&] { _music->TrimClip(_music->GetClip(0), tpTail, tdLater, Ticks(1800)); }));
        Base::Sqlite::Database database;
        ASSERT_TRUE(database.Open(_project->GetPath())
                    && database.ExecuteScript("UPDATE Clips SET startTime = -1 - startTime WHERE startTime < 0;"));
        EXPECT_EQ(StoredClips(), "O1@0 S2@2400 S3@4800");
        EXPECT_EQ(Timeline::Open(_project->GetName(), _project->GetPath(), true)->GetTimelineDuration().value, 3000);

        if (opensWhileAway) {
            Open();
            EXPECT_EQ(Layout(_music), "O[0,3000)");
        }
        Return(away);
        // The song that comes back to room makes the project longer than the one that gives way.
        for (const char* opening : {"first", "next"}) {
            SCOPED_TRACE(opening);
            Open();
            EXPECT_EQ(Layout(_music), "O[0,3000) S[4800,5400)");
            EXPECT_EQ(_project->GetCrowdedOutClipCount(), 1);
        }
    }
}

TEST_F(AwayTest, AClipComesBackBehindTheTransitionPutAtItsCut)
{
    const Asset away = AddVideo("B.mov", 2);
    Append(_project, _video);
    Append(_project, away, 1200);
    AddTransitionBefore(Append(_project, AddVideo("C.mov", 2)));
    EXPECT_EQ(Layout(_primary), "A[0,1200) B[1200,2100) T[2100,2700) C[2700,3600)@300");

    Leave(away);
    Open();
    EXPECT_TRUE(Step([&] { AddTransitionBefore(AsClip(_primary->GetClip(1)), 400); }));
    const std::string meanwhile = InFile();
    EXPECT_EQ(Layout(_primary), "A[0,1000) T[1000,1400) C[1400,2100)@500");

    Return(away);
    Open();
    EXPECT_EQ(Layout(_primary), "A[0,1000) T[1000,1400) B[1400,2100)@200 T[2100,2700) C[2700,3600)@300");
    EXPECT_EQ(InFile(), InMemory());
    Leave(away);
    EXPECT_EQ(InFile(), meanwhile);
}

// While a clip is away, the clips beside it may grow into what its transitions took of them, or others take their
// places. Such a transition stays hidden, as one that has no cut to go back to, and shows nothing beyond a file.
TEST_F(AwayTest, AClipComesBackWithoutATransitionThatTheFileBesideItNoLongerHolds)
{
    const Asset away = AddVideo("B.mov", 2);
    const Asset third = AddVideo("C.mov", 2);
    const Asset last = AddVideo("D.mov", 2);
    const auto grow = [&](long index, TrimPosition position, TrimDirection direction) {
        return
            [=, this] { EXPECT_TRUE(_primary->TrimClip(_primary->GetClip(index), position, direction, Ticks(300))); };
    };
    const char* const withTail = "A[0,1200) B[1200,2100) T[2100,2700) C[2700,3600)@300 D[3600,4800)";
    const struct {
        const char* what;
        bool atHead;
        std::function<void()> edit;
        const char* after;
    } cases[] = {
        {"the clip behind grew back into the head that the transition took", false, grow(1, tpHead, tdEarlier),
         "A[0,1200) B[1200,2100) C[2100,3300) D[3300,4500)"},
        {"the clip in front grew back into the tail that the transition took", true, grow(0, tpTail, tdLater),
         "A[0,1200) B[1200,2100)@300 C[2100,3300) D[3300,4500)"},
        {"another clip is behind, and the user's transition at the cut gives back what it took of that", false,
         [&] {
             EXPECT_TRUE(_primary->RemoveClip(_primary->GetClip(1)));
             AddTransitionBefore(AsClip(_primary->GetClip(1)));
         },
         "A[0,900) T[900,1500) B[1500,2100)@300 D[2100,3300)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        _project = NewProject(row.what);
        _primary = _project->GetTrack(0);
        Append(_project, _video);
        const Clip clip = Append(_project, away);
        const Clip behind = Append(_project, third);
        Append(_project, last);
        AddTransitionBefore(row.atHead ? clip : behind);
        EXPECT_EQ(Layout(_primary),
                  row.atHead ? "A[0,900) T[900,1500) B[1500,2400)@300 C[2400,3600) D[3600,4800)" : withTail);

        Leave(away);
        Open();
        EXPECT_TRUE(Step(row.edit));
        Return(away);
        Open();
        EXPECT_EQ(Layout(_primary), row.after);
    }
}

TEST_F(AwayTest, AClipComesBackAfterTheWholeOfASplitClip)
{
    const Asset away = AddVideo("B.mov", 2);
    Append(_project, _video);
    Append(_project, away);
    Append(_project, AddVideo("C.mov", 2));
    Leave(away);
    Open();
    EXPECT_TRUE(Step([&] { _primary->SplitClip(Ticks(600)); }));
    EXPECT_TRUE(Undo());
    EXPECT_TRUE(Redo());

    Return(away);
    Open();
    EXPECT_EQ(Layout(_primary), "A[0,600) A[600,1200)@600 B[1200,2400) C[2400,3600)");
}

TEST_F(AwayTest, AClipComesBackAfterTheClipThatItFollowed)
{
    const Asset away = AddVideo("B.mov", 2);
    const Asset second = AddVideo("X.mov", 2);
    const Asset last = AddVideo("C.mov", 2);
    const auto moveSecondToTheEnd = [&] { Step([&] { _primary->MoveClip(_primary->GetClip(1), nullptr); }); };
    const auto removeSecond = [&] { Step([&] { _primary->RemoveClip(_primary->GetClip(1)); }); };
    const struct {
        const char* what;
        std::function<void()> edits;
        const char* after;
    } cases[] = {
        {"the first edit moves that clip", moveSecondToTheEnd, "A[0,1200) C[1200,2400) X[2400,3600) B[3600,4800)"},
        {"a clip added after a move was undone takes no id that the move gave",
         [&] {
             moveSecondToTheEnd();
             Undo();
             Step([&] { Append(_project, AddVideo("N.mov", 2)); });
             removeSecond();
         },
         "A[0,1200) B[1200,2400) C[2400,3600) N[3600,4800)"},
        {"the removal of that clip is undone",
         [&] {
             removeSecond();
             Undo();
         },
         "A[0,1200) X[1200,2400) B[2400,3600) C[3600,4800)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        _project = NewProject(row.what);
        _primary = _project->GetTrack(0);
        for (const Asset& asset : {_video, second, away, last})
            Append(_project, asset);
        StoreClipsAsTheBuildsBefore();

        Leave(away);
        Open();
        row.edits();
        Return(away);
        Open();
        EXPECT_EQ(Layout(_primary), row.after);
    }
}

// The builds before stored a hidden clip one tick before the end of the clip that it followed, and a split of that
// clip while it was away left it there, between the parts. Their files cannot tell that from a clip that the user put
// between the parts; both builds brought it back there, and so does this one. Each file is as those builds wrote it.
TEST_F(AwayTest, AClipStoredBeforeASplitPartComesBackWhereTheBuildBeforeShowedIt)
{
    const Asset away = AddVideo("B.mov", 2);
    const Asset split = AddVideo("X.mov", 2);
    const Asset last = AddVideo("C.mov", 2);
    const auto splitX = [&] { _primary->SplitClip(Ticks(1800)); };
    const auto removeLast = [&] {
        EXPECT_TRUE(Step([&] { _primary->RemoveClip(_primary->GetClip(_primary->GetClipCount() - 1)); }));
    };
    const struct {
        const char* what;
        std::function<void()> whileShown;
        std::function<void()> whileAway;
        /// What the builds before wrote otherwise: a hidden clip one tick before the end of the clip that it follows,
        /// and a moved clip under the id of the last one deleted.
        const char* asTheyStored;
        const char* stored;
        const char* after;
    } cases[] = {
        {"the user split the clip that it follows", [] {}, [&] { EXPECT_TRUE(Step(splitX)); },
         "UPDATE Clips SET startTime = 1799 WHERE clipid = 3;", "A1@0 X2@1200 B3@1799 X5@1800 C4@2400",
         "A[0,1200) X[1200,1800) B[1800,3000) X[3000,3600)@600 C[3600,4800)"},
        {"the user put it between the parts",
         [&] {
             splitX();
             _primary->MoveClip(_primary->GetClip(3), _primary->GetClip(2));
         },
         removeLast, "UPDATE Clips SET startTime = 1799 WHERE clipid = 6;", "A1@0 X2@1200 B6@1799 X5@1800",
         "A[0,1200) X[1200,1800) B[1800,3000) X[3000,3600)@600"},
        {"the user put the last part after it, which was stored later",
         [&] {
             splitX();
             _primary->MoveClip(_primary->GetClip(2), _primary->GetClip(4));
         },
         removeLast,
         "UPDATE Clips SET startTime = 1799 WHERE clipid = 3; UPDATE Clips SET clipid = 5 WHERE clipid = 6;"
         "UPDATE Media SET clipid = 5 WHERE clipid = 6;",
         "A1@0 X2@1200 B3@1799 X5@1800", "A[0,1200) X[1200,1800) B[1800,3000) X[3000,3600)@600"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        _project = NewProject(row.what);
        _primary = _project->GetTrack(0);
        for (const Asset& asset : {_video, split, away, last})
            Append(_project, asset);
        row.whileShown();

        Leave(away);
        Open();
        row.whileAway();
        Base::Sqlite::Database database;
        ASSERT_TRUE(database.Open(_project->GetPath()) && database.ExecuteScript(row.asTheyStored));
        EXPECT_EQ(StoredClips(), row.stored);
        Return(away);
        Open();
        EXPECT_EQ(Layout(_primary), row.after);
    }
}

/// One run of edits finds only some of the ways by which a clip comes back: this one moves a clip that a hidden one
/// follows as the first edit after an opening, that one adds a clip after a move was undone, the third brings a song
/// back to a file of the program before, where the user trimmed another song over its span, the fourth gives a song a
/// longer duration and then trims its tail, and the last one moves the last part of a split clip past the clip after
/// it, which then leaves from between the parts. Each run is a test of its own, so that they go side by side.
constexpr unsigned kSeeds[] = {2012, 6, 23, 101, 125};

class RandomAwayTest : public AwayTest, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomAwayTest, EditsLeavesAndReturnsKeepWhatTheUserMade)
{
    // A seed that is set replaces them all, and runs once.
    const char* const seedSetting = std::getenv("KIV_RANDOM_SEED");
    if (seedSetting && GetParam() != kSeeds[0])
        GTEST_SKIP() << "KIV_RANDOM_SEED is set";
    const unsigned seed = seedSetting ? unsigned(std::atol(seedSetting)) : GetParam();
    const char* const stepsSetting = std::getenv("KIV_RANDOM_STEPS");
    const int steps = stepsSetting ? std::atoi(stepsSetting) : 2000;

    AddBlankVideo();
    const Asset dissolve = _dissolve;
    const Asset away = AddVideo("B.mov", 3);
    const Asset song = AddSong("song.m4a", 4);
    const std::vector<Asset> leaving{away, song};
    const std::vector<Asset> assets{
        _video, away, AddPhoto("photo.jpg"), AddTemplate(atTitle, "title.xml", "scene", 2), dissolve, dissolve};
    const std::vector<Asset> songs{song, AddSong("other.m4a", 3)};
    _project = NewProject(Base::Format("seed %u", seed));
    _primary = _project->GetTrack(0);
    _music = _project->GetTrack(1);
    RandomEditor editor(_project, assets, songs, seed);
    RunRandomEdits(editor, seed, steps, leaving);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomAwayTest, testing::ValuesIn(kSeeds));

void AwayTest::RunRandomEdits(RandomEditor& editor, unsigned seed, int steps, const std::vector<Asset>& leaving)
{
    /// By each file that is away: the clips that left with it, the project as it was then, and the step.
    struct Away {
        std::set<int> clips;
        Sight atLeave;
        int step = 0;
    };
    std::map<Asset, Away> leaves;
    Anchors anchors;
    /// What an undo or redo gives back: the project, and what the test knows of its hidden clips.
    struct State {
        std::string seen;
        Anchors anchors;
        PutBetween putBetween;
    };
    std::vector<State> history{{InMemory(), anchors, _putBetween}};
    std::vector<State> undone;
    for (int step = 1; step <= steps && !HasFailure(); ++step) {
        SCOPED_TRACE(testing::Message() << "KIV_RANDOM_SEED=" << seed << ", step " << step);
        const long choice = editor.Below(20);
        SCOPED_TRACE(choice == 0   ? "a file leaves or returns"
                     : choice == 1 ? "undo"
                     : choice == 2 ? "redo"
                                   : "an edit");
        if (choice == 0) {
            const Asset& asset = leaving[size_t(editor.Below(2))];
            const bool leaves_ = !leaves.contains(asset);
            const Sight before = SightOf(_project);
            // As an opening shows it, which may have room for a clip that came back to none.
            const std::string seenBefore = InFile();
            if (leaves_) {
                leaves[asset] = {ClipsOf(before, asset), before, step};
                anchors.merge(AnchorsOf(before, leaves[asset].clips));
                Leave(asset);
            } else {
                if (asset == leaving[1] && step % 2 == 0) {
                    // Every other return of the song is to a file as the program before stored it, which marked no
                    // song as hidden. An opening while the song is away shows the same, and the return below keeps
                    // what the user made by the same rules.
                    Base::Sqlite::Database database;
                    ASSERT_TRUE(database.Open(_project->GetPath())
                                && database.Execute("UPDATE Clips SET startTime = -1 - startTime WHERE startTime < 0 "
                                                    "AND assetUrl LIKE ?;",
                                                    "%/" + std::filesystem::path(asset->GetURL()).filename().string()));
                    Open();
                    EXPECT_EQ(InMemory(), seenBefore) << "a file of the program before";
                }
                Return(asset);
            }
            editor.SetAway(asset, leaves_);
            Open();
            editor.SetProject(_project);
            const Sight after = SightOf(_project);
            ExpectKept(before, after, leaves_ ? leaves[asset].clips : std::set<int>{});
            // What came back: the clips of a file that returned, and any that found no room at an earlier return and
            // find it at this opening. Those that still find none keep their places for a later one.
            std::set<int> cameBack;
            Anchors returning;
            for (const auto& [id, seen] : after) {
                if (before.contains(id))
                    continue;
                cameBack.insert(id);
                if (anchors.contains(id))
                    returning.insert(anchors.extract(id));
            }
            ExpectInTheirPlaces(after, cameBack, returning);
            if (!leaves_) {
                const auto& [leftIDs, atLeave, leftAt] = leaves[asset];
                ExpectBesideWholeClips(after, leftIDs, atLeave, leftAt);
                const long notBack = std::ranges::count_if(
                    leftIDs, [&](int id) { return !atLeave.at(id).isTransition && !after.contains(id); });
                EXPECT_LE(notBack, _project->GetCrowdedOutClipCount()) << "a clip that left did not come back";
                leaves.erase(asset);
            }

            // Undone at once, the change gives back the project as it was, and made again, as it became.
            const std::string seenAfter = InMemory();
            leaves_ ? Return(asset) : Leave(asset);
            Open();
            EXPECT_EQ(InMemory(), seenBefore) << (leaves_ ? "a leave and a return" : "a return and a leave");
            leaves_ ? Leave(asset) : Return(asset);
            Open();
            EXPECT_EQ(InMemory(), seenAfter);
            editor.SetProject(_project);
            history = {{InMemory(), anchors, _putBetween}};
            undone.clear();
        } else if (choice == 1 && history.size() > 1) {
            ASSERT_TRUE(Undo());
            undone.push_back(history.back());
            history.pop_back();
            anchors = history.back().anchors;
            _putBetween = history.back().putBetween;
            EXPECT_EQ(InMemory(), history.back().seen) << "undo";
        } else if (choice == 2 && !undone.empty()) {
            ASSERT_TRUE(Redo());
            history.push_back(undone.back());
            undone.pop_back();
            anchors = history.back().anchors;
            _putBetween = history.back().putBetween;
            EXPECT_EQ(InMemory(), history.back().seen) << "redo";
        } else {
            const Sight before = SightOf(_project);
            _project->BeginTransaction("Edit", {}, nullptr);
            const RandomEditor::Choice edit = editor.Edit();
            // Every step changes something, so that each can be undone.
            Place(_project, _video, 100'000, 20 * (1 + step % 50));
            _music->RemoveClip(_music->GetClip(_music->GetClipCount() - 1));
            EXPECT_TRUE(_project->CommitTransaction({}, nullptr));
            FollowEdit(anchors, before, SightOf(_project), edit == RandomEditor::Split, step);
            history.push_back({InMemory(), anchors, _putBetween});
            undone.clear();
        }
        ExpectSoundProject();
        ExpectFileIsMemory();
    }
    for (const auto& [asset, left] : leaves)
        Return(asset);
}

} // namespace
} // namespace TimelineModel
