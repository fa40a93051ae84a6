#pragma once

#include "model/storage/UndoJournal.h"

#include <unordered_map>

namespace TimelineModel {

class Clip;
class Media;
class Timeline;
class TimelineArchive;

/// Plays one undo step backwards or forwards onto a project's objects and rows. Clips and media that come back are
/// new objects with their old ids. An action whose track, clip or asset is gone does nothing.
class StepReplay {
public:
    StepReplay(Timeline& timeline, TimelineArchive& archive);

    void Undo(const Transaction& step);
    void Redo(const Transaction& step);

private:
    struct Operations {
        void (StepReplay::*undo)(const Action&);
        void (StepReplay::*redo)(const Action&);
    };

    static const Operations& OperationsFor(ActionKind kind);

    void UndoAddClip(const Action& action) { RemoveClip(std::get<ClipRow>(action.after)); }
    void UndoUpdateClip(const Action& action) { ChangeClip(std::get<ClipUpdate>(action.before)); }
    void UndoRemoveClip(const Action& action) { RecreateClip(std::get<ClipRow>(action.before)); }
    void UndoAddMedia(const Action& action) { RemoveMedia(std::get<MediaRow>(action.after)); }
    void UndoUpdateMedia(const Action& action) { ChangeMedia(std::get<MediaRow>(action.before)); }
    void UndoRemoveMedia(const Action& action) { RecreateMedia(std::get<MediaRow>(action.before)); }
    void RedoAddClip(const Action& action) { RecreateClip(std::get<ClipRow>(action.after)); }
    void RedoUpdateClip(const Action& action) { ChangeClip(std::get<ClipUpdate>(action.after)); }
    void RedoRemoveClip(const Action& action) { RemoveClip(std::get<ClipRow>(action.before)); }
    void RedoAddMedia(const Action& action) { RecreateMedia(std::get<MediaRow>(action.after)); }
    void RedoUpdateMedia(const Action& action) { ChangeMedia(std::get<MediaRow>(action.after)); }
    void RedoRemoveMedia(const Action& action) { RemoveMedia(std::get<MediaRow>(action.before)); }
    void Finish();

    void RecreateClip(const ClipRow& row);
    void ChangeClip(const ClipUpdate& row);
    void RemoveClip(const ClipRow& row);
    void RecreateMedia(const MediaRow& row);
    void ChangeMedia(const MediaRow& row);
    void RemoveMedia(const MediaRow& row);

    std::shared_ptr<Clip> FindClip(int clipID) const;
    std::shared_ptr<Media> FindMedia(const MediaRow& row) const;

    Timeline& _timeline;
    TimelineArchive& _archive;
    /// A step may touch every clip of the project, so they are not searched for one by one.
    std::unordered_map<int, std::shared_ptr<Clip>> _clips;
};

} // namespace TimelineModel
