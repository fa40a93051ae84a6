#pragma once

#include "model/timeline/Clip.h"
#include "model/timeline/ITrack.h"

namespace TimelineModel {

/// The model's track. Its rules are split by topic: TrackLayout.cpp, TrackEditing.cpp, TrackPlacing.cpp,
/// TrackTrimming.cpp and TrackTransitions.cpp.
class Track final : public ITrack, public IXmlSerialize {
public:
    using ClipPtr = std::shared_ptr<Clip>;

    /// Everything that can change about a track.
    struct State {
        int trackID = kNotStored;
        int trackIndex = -1;
        std::vector<ClipPtr> clips;
    };

    Track(TrackType type, ProjectLink project);

    TrackType GetTrackType() const override { return _trackType; }
    TrackEditType GetTrackEditType() const override { return _trackEditType; }
    Time GetTrackDuration() const override;
    long GetClipCount() const override;
    std::shared_ptr<IClip> GetClip(long index) const override;
    std::shared_ptr<IClip> GetClipAtTime(Time time) const override;
    long GetIndexAtTime(Time time) const override;
    long GetIndexOfClip(const std::shared_ptr<IClip>& clip) const override;
    long GetClipCountOfType(LibraryModel::AssetType type) const override;
    std::shared_ptr<IClip> CreateClip(std::shared_ptr<LibraryModel::IAsset> asset) const override;
    bool CanInsertClip(const std::shared_ptr<IClip>& clip, const std::shared_ptr<IClip>& before) const override;
    bool InsertClip(std::shared_ptr<IClip> clip, std::shared_ptr<IClip> before) override;
    bool RemoveClip(std::shared_ptr<IClip> clip) override;
    bool MoveClip(std::shared_ptr<IClip> clip, std::shared_ptr<IClip> before) override;
    bool CanReplaceClip(const std::shared_ptr<IClip>& newClip, const std::shared_ptr<IClip>& oldClip) const override;
    void ReplaceClip(std::shared_ptr<IClip> newClip, std::shared_ptr<IClip> oldClip, bool keepDuration) override;
    bool PlaceClipAtTime(std::shared_ptr<IClip> clip, Time time) override;
    bool MoveClipToTime(std::shared_ptr<IClip> clip, Time time) override;
    bool CanSplitClip(Time time) const override;
    std::shared_ptr<IClip> SplitClip(Time time) override;
    Time CanTrimClip(const std::shared_ptr<IClip>& clip, TrimPosition position, TrimDirection direction) const override;
    bool TrimClip(std::shared_ptr<IClip> clip, TrimPosition position, TrimDirection direction, Time amount) override;
    bool ChangeClipDuration(std::shared_ptr<IClip> clip, Time duration) override;
    bool IsClipInTrack(const std::shared_ptr<IClip>& clip) const override { return GetIndexOfClip(clip) >= 0; }
    long GetClipIndex(const std::shared_ptr<IClip>& clip) const override { return GetIndexOfClip(clip); }
    bool IsClipInRange(Time start, Time duration) const override;
    bool NeedRender() const override;
    void LogTrack() const override {}
    void SetIgnoreArchive(bool ignore) override;

    XmlNodePtr WriteXml(CMediaList& mediaList, std::string& error) const override;

    void SetTrackID(int id) { _project.Write(_state.trackID, id); }
    int GetTrackID() const { return _project.Read(_state.trackID); }
    void SetTrackIndex(int index) { _project.Write(_state.trackIndex, index); }
    int GetTrackIndex() const { return _project.Read(_state.trackIndex); }
    std::vector<ClipPtr> GetAllClips() const { return _project.Read(_state.clips); }
    ClipPtr GetClipByID(int id) const;

    /// Appends a clip that was read from the file. Writes nothing.
    void InsertClipFromArchive(ClipPtr clip);
    /// For undo and redo: puts the clip in by its start. Writes nothing and lays nothing out.
    void InsertClipInternal(ClipPtr clip);
    /// Takes the clip off the track and deletes its row. Lays nothing out.
    void RemoveClipInternal(const ClipPtr& clip);
    /// For undo and redo, which put clips in while the others do not have their final starts yet.
    void SortClipsByStart();

    /// Puts back, after the whole of `after` (at the head when empty), clips that were hidden since the project was
    /// last stored, in their order and with the halves that their own transitions took. The clips behind move by their
    /// length; a transition at that cut moves to lead into them, giving back what it took from the clip behind it.
    /// Their own transition at either end that has no place there any more, or that would show more of a clip beside
    /// it than that clip's file holds, stays hidden, and is answered in `stayHidden`. False, with nothing changed, when
    /// the transition at the cut cannot lead into them.
    bool ReturnClips(const ClipPtr& after, std::vector<ClipPtr> clips, std::vector<ClipPtr>& stayHidden);

    /// Lays out the clips that start at or after `from`, repairs their media and writes whatever changed.
    void UpdateTimesForAllClips(Time from);
    /// Sets the flags of the clips from index `first` on.
    void UpdateTransitionFlags(size_t first = 0);

    State GetState() const { return _project.Read(_state); }
    /// Writes nothing.
    void SetState(State state) { _project.Write(_state, std::move(state)); }

private:
    /// What a transition leaves of each neighbour, and of each of its own halves.
    static constexpr int64_t kTransitionMargin = 60;
    /// A shorter clip gets no transition.
    static constexpr int64_t kShortestTransitionNeighbour = 90;

    // The caller of any of these holds the lock.

    /// The clip in front of `clip`, or the last one when `clip` is empty.
    ClipPtr Previous(const ClipPtr& clip) const;
    ClipPtr Next(const ClipPtr& clip) const;
    ClipPtr HeadTransitionOf(const ClipPtr& clip) const;
    ClipPtr TailTransitionOf(const ClipPtr& clip) const;
    void AddClipBefore(const ClipPtr& clip, const ClipPtr& before);
    void StoreClip(Clip& clip, bool withMedia) const;

    /// The index of the first clip that starts at or after `from`.
    size_t FirstClipFrom(int64_t from) const;
    /// Both lay out the clips from index `first` on, and answer the clips that have to go.
    std::vector<ClipPtr> PackClips(int64_t from, size_t first);
    std::vector<ClipPtr> SeparateClips(int64_t from, size_t first);
    void CheckMediaForClip(Clip& clip, const Clip* previous) const;

    void InsertAtCut(const ClipPtr& clip, const ClipPtr& before);
    ClipPtr TransitionKeptWithout(const ClipPtr& clip) const;
    bool CanMoveClip(const ClipPtr& clip, const ClipPtr& before) const;
    bool CanMoveTransition(const ClipPtr& transition, const ClipPtr& before) const;
    bool OutlastsRemovalOf(const ClipPtr& transition, const ClipPtr& clip) const;

    void PutInPlaceOf(const ClipPtr& newClip, const ClipPtr& oldClip);
    void ReplaceTransition(const ClipPtr& newTransition, const ClipPtr& oldTransition);
    void ReplaceBetweenTransitions(const ClipPtr& newClip, const ClipPtr& oldClip, const ClipPtr& head,
                                   const ClipPtr& tail);

    void ClearSpan(int64_t start, int64_t end);

    int64_t TransitionTrimLimit(const ClipPtr& transition, bool grows) const;
    /// What the transition at the edge of `clip` took from it.
    int64_t LentAt(const ClipPtr& clip, TrimPosition position) const;
    /// How much of the file of `clip` lies beyond its edge, for a transition there to show: without end where there is
    /// no clip, or one not bound by a file.
    static int64_t SourceBeyond(const ClipPtr& clip, TrimPosition position);
    void TrimPackedClip(Clip& clip, TrimPosition position, int64_t growth);
    void TrimTransition(Clip& transition, Clip& previous, Clip& next, int64_t growth);
    static void TrimMediaForIMGClip(Clip& clip, int64_t startDelta, int64_t durationDelta);

    /// Whether a transition may border on `clip`, which may be absent, once that has grown by `gain`.
    static bool CanBorderTransition(const ClipPtr& clip, int64_t gain = 0);
    bool InsertTransition(const ClipPtr& transition, ClipPtr before);
    void JoinWithTransition(const ClipPtr& previous, const ClipPtr& transition, const ClipPtr& next);
    void TrimToCoverTransition(const ClipPtr& previous, const Clip& transition, const ClipPtr& next);
    bool RemoveTransition(const ClipPtr& transition);
    /// Whether a transition of `length` can go between clips of the given lengths without being shortened.
    static bool CanLeadInto(int64_t length, int64_t previousLength, int64_t nextLength);

    const ProjectLink _project;
    const TrackType _trackType;
    const TrackEditType _trackEditType;
    State _state;
    /// While set, `UpdateTimesForAllClips` does nothing.
    bool _updateSuspended = false;
};

} // namespace TimelineModel
