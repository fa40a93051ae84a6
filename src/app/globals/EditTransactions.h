#pragma once

#include "app/globals/Handles.h"

#include <string>

class ChangeHub;
class UserSettings;

/// Opens and closes undo steps on the current project, and makes the small edits that several panes share.
class EditTransactions {
public:
    /// Inside an open step this is refused, and the next commit closes the outer one.
    void beginTransaction(const std::string& name = "");
    /// When the step cannot be stored, tells the user and has the panes show the project as it is again.
    void commitTransaction();
    /// The same for a step whose redo is to bring another time and selection than the current ones.
    void commitTransaction(TimelineModel::Time time, const ClipHandle& clip);
    void abortTransaction();

    /// To be called after a commit, undo or redo that answered false. Tells whether the disk was the reason; if so,
    /// the user has been told and the panes refresh.
    bool reportStorageError();

    /// Dissolves into and out of a clip that was just inserted, if the user wants that. `following` may be empty.
    void insertAutoTransitionBetweenClip(const ClipHandle& inserted, const ClipHandle& following,
                                         const TrackHandle& track);

    /// Moves the current time to the nearest cut, or to the middle of the transition there.
    void preparePrecisionEditor();

protected:
    EditTransactions(ChangeHub& hub, const UserSettings& settings);

private:
    void insertDissolveBefore(const ClipHandle& clip, TimelineModel::ITrack& track) const;

    ChangeHub& _hub;
    const UserSettings& _settings;
};
