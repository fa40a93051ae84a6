#pragma once

#include "model/timeline/IClip.h"

namespace TimelineModel {

/// The numbers are stored.
enum TrackType : int { ttPrimaryVideo = 0, ttBackgroundAudio = 1, ttVoiceOver = 2, ttVideo = 3, ttAudio = 4 };

enum TrackEditType : int {
    tePacked = 0,       ///< Clips follow each other without gaps, with transitions as clips between them.
    teFreelyPlaced = 1, ///< Each clip keeps its own start; there may be gaps, but no overlaps.
};

/// The edge that a trim moves.
enum TrimPosition : int { tpHead = 0, tpTail = 1 };
enum TrimDirection : int { tdEarlier = 0, tdLater = 1 };

/// An ordered list of clips and the rules for editing it. Every edit is written to the project file at once, and ends
/// by laying the clips out again. Clips are told apart by identity. `before` names the clip in front of which another
/// goes; an empty handle stands for the end of the track.
class ITrack {
public:
    virtual ~ITrack() = default;

    virtual TrackType GetTrackType() const = 0;
    virtual TrackEditType GetTrackEditType() const = 0;
    /// The end of the last clip.
    virtual Time GetTrackDuration() const = 0;
    virtual long GetClipCount() const = 0;
    /// Empty for an index out of range.
    virtual std::shared_ptr<IClip> GetClip(long index) const = 0;
    /// The clip whose span [start, end) holds the time, if any.
    virtual std::shared_ptr<IClip> GetClipAtTime(Time time) const = 0;
    /// The clip count when no clip holds the time.
    virtual long GetIndexAtTime(Time time) const = 0;
    /// -1 when the clip is not on the track.
    virtual long GetIndexOfClip(const std::shared_ptr<IClip>& clip) const = 0;
    virtual long GetClipCountOfType(LibraryModel::AssetType type) const = 0;

    /// A clip that can be put on any track of this project. Opens the asset's source.
    virtual std::shared_ptr<IClip> CreateClip(std::shared_ptr<LibraryModel::IAsset> asset) const = 0;

    /// Only a transition is ever refused: on an empty track, or next to another transition or a very short clip.
    virtual bool CanInsertClip(const std::shared_ptr<IClip>& clip, const std::shared_ptr<IClip>& before) const = 0;
    /// For packed tracks. A transition takes its time from its neighbours, and gets a blank one at either end.
    virtual bool InsertClip(std::shared_ptr<IClip> clip, std::shared_ptr<IClip> before) = 0;
    virtual bool RemoveClip(std::shared_ptr<IClip> clip) = 0;
    /// For packed tracks. A move that cannot be made changes nothing.
    virtual bool MoveClip(std::shared_ptr<IClip> clip, std::shared_ptr<IClip> before) = 0;
    virtual bool CanReplaceClip(const std::shared_ptr<IClip>& newClip, const std::shared_ptr<IClip>& oldClip) const = 0;
    virtual void ReplaceClip(std::shared_ptr<IClip> newClip, std::shared_ptr<IClip> oldClip, bool keepDuration) = 0;

    /// For freely placed tracks. Whatever the clip covers is cut back or removed.
    virtual bool PlaceClipAtTime(std::shared_ptr<IClip> clip, Time time) = 0;
    virtual bool MoveClipToTime(std::shared_ptr<IClip> clip, Time time) = 0;

    /// Videos, photos and songs split, anywhere but on their first frame.
    virtual bool CanSplitClip(Time time) const = 0;
    /// Answers the second part; empty when nothing was split.
    virtual std::shared_ptr<IClip> SplitClip(Time time) = 0;

    /// How far the edge may move; never negative.
    virtual Time CanTrimClip(const std::shared_ptr<IClip>& clip, TrimPosition position,
                             TrimDirection direction) const = 0;
    /// Moves the edge by whole frames; a transition moves both its edges. Beyond the limit nothing changes.
    virtual bool TrimClip(std::shared_ptr<IClip> clip, TrimPosition position, TrimDirection direction, Time amount) = 0;
    virtual bool ChangeClipDuration(std::shared_ptr<IClip> clip, Time duration) = 0;

    virtual bool IsClipInTrack(const std::shared_ptr<IClip>& clip) const = 0;
    /// The same as `GetIndexOfClip`.
    virtual long GetClipIndex(const std::shared_ptr<IClip>& clip) const = 0;
    /// Whether a clip overlaps the range or begins at its end.
    virtual bool IsClipInRange(Time start, Time duration) const = 0;
    /// Whether a clip still lacks its rendered movie.
    virtual bool NeedRender() const = 0;
    virtual void LogTrack() const = 0;
    /// Suspends all writes of the project, for a trial edit that the caller takes back before it resumes them.
    virtual void SetIgnoreArchive(bool ignore) = 0;
};

} // namespace TimelineModel
