#pragma once

#include "app/globals/Handles.h"
#include "base/Lifetime.h"
#include "platform/ui/View.h"

#include <QPointer>

class IEditor;

enum TimelineUpdateType : int {
    tuNone = 0,
    tuInsert = 1, ///< Also a clip placed, replaced or rebuilt.
    tuRemove = 2, ///< Also a clip moved.
    tuSplit = 3,
    tuTrimHead = 4,
    tuTrimTail = 5, ///< Also every step of the precision trimmer.
    tuParameters = 6,
    tuUndoRedo = 7,
    tuFullRefresh = 8,
    tuRotation = 9,
};

/// Which steps the precision trimmer can take from where it is.
struct PrecisionTrimmerState {
    bool canTrimTenFrameBack = false;
    bool canTrimOneFrameBack = false;
    bool canTrimOneFrameForward = false;
    bool canTrimTenFrameForward = false;
    bool canRollTrim = false;
};

/// Who caused a change, so that it can skip the notification. For comparing only: it may be gone by then.
using Sender = const QObject*;

/// The open project with its current time and selection, and the notifications that keep the panes in step with them.
class ChangeHub : public QObject {
    Q_OBJECT

public:
    /// Never empty: with no project open, it is one that lives in memory only.
    TimelineHandle getTimeline() const { return _timeline; }
    /// Also takes the current time back to 0.
    void setTimeline(TimelineHandle timeline);
    /// Lets go of the open project, so that its files may move.
    void closeProject();

    /// Null until the pages are made.
    IEditor* editor() const { return _editor; }

    // Current time

    TimelineModel::Time getCurrentTime() const { return _currentTime; }
    /// Keeps it between 0 and the project's last frame.
    void setCurrentTime(TimelineModel::Time time, Sender sender);
    void postCurrentTime(Sender sender);

    bool isScrubbing() const { return _isScrubbing; }
    void setIsScrubbing(bool scrubbing);

    // Selection. An index of -1 goes with an empty clip.

    ClipHandle getSelectedClip() const { return _selectedClip; }
    long getSelectedClipIndex() const { return _selectedClipIndex; }
    UI::View* getSelectedClipView() const { return _selectedClipView; }
    ClipHandle getLastSelectedClip() const { return _lastSelectedClip; }
    long getLastSelectedClipIndex() const { return _lastSelectedClipIndex; }
    bool shouldMoveStory() const { return _shouldMoveStory; }

    /// Does nothing at all for the clip that is selected already.
    void setSelectedClipAndPost(ClipHandle clip, long index, UI::View* clipView, Sender sender, bool shouldMoveStory);
    void setSelectedClip(ClipHandle clip, long index, UI::View* clipView);
    void clearSelectionAndPost(Sender sender) { setSelectedClipAndPost(nullptr, -1, nullptr, sender, false); }

    // Changes to the project. The getters describe the update that is being delivered, or else the last one.

    void postUpdateTimeline(Sender sender, TimelineUpdateType type, TrackHandle track = {}, ClipHandle clip = {});
    /// An update that brings a new time and selection with it. Neither changes before it is delivered.
    void postCombined(Sender sender, TimelineUpdateType type, TrackHandle track, ClipHandle clip,
                      TimelineModel::Time newTime, ClipHandle selected, long selectedIndex, UI::View* selectedClipView,
                      bool shouldMoveStory);
    TimelineUpdateType getUpdateType() const { return _update.type; }
    TrackHandle getUpdateTrack() const { return _update.track; }
    ClipHandle getUpdateClip() const { return _update.clip; }

    // The clips on either side of the precision trimmer's cut

    void setPrecisionTrimmerClipsAndPostFrom(Sender sender, ClipHandle outClip, ClipHandle inClip);
    void postPrecisionTrimmerStateChange(Sender sender, const PrecisionTrimmerState& state);
    ClipHandle precisionTrimOutClip() const { return _precisionTrimOutClip; }
    ClipHandle precisionTrimInClip() const { return _precisionTrimInClip; }
    ClipHandle lastPrecisionTrimOutClip() const { return _lastPrecisionTrimOutClip; }
    ClipHandle lastPrecisionTrimInClip() const { return _lastPrecisionTrimInClip; }
    void setPrecisionTrimOutClip(ClipHandle clip) { _precisionTrimOutClip = std::move(clip); }
    void setPrecisionTrimInClip(ClipHandle clip) { _precisionTrimInClip = std::move(clip); }
    void setLastPrecisionTrimOutClip(ClipHandle clip) { _lastPrecisionTrimOutClip = std::move(clip); }
    void setLastPrecisionTrimInClip(ClipHandle clip) { _lastPrecisionTrimInClip = std::move(clip); }

    // Passed on to the editor, if there is one

    void updatePlayheadPosition();
    void makeStoryboardClipVisible(long index);
    void trimTransition(const ClipHandle& clip);

    // Observers hear in the order in which they were added, and until they are removed or destroyed. A handler is a
    // method or a lambda that takes the signal's arguments, or fewer.

    void addCurrentTimeObserver(auto* observer, auto handler) { add(&ChangeHub::currentTime, observer, handler); }
    void addSelectedClipObserver(auto* observer, auto handler) { add(&ChangeHub::selectedClip, observer, handler); }
    void addUpdateTimelineObserver(auto* observer, auto handler) { add(&ChangeHub::updateTimeline, observer, handler); }
    void addCombinedObserver(auto* observer, auto handler) { add(&ChangeHub::combinedUpdate, observer, handler); }
    void addPrecisionTrimmerClipsObserver(auto* observer, auto handler)
    {
        add(&ChangeHub::precisionTrimmerClips, observer, handler);
    }
    void addPrecisionTrimmerStateChangeObserver(auto* observer, auto handler)
    {
        add(&ChangeHub::precisionTrimmerStateChange, observer, handler);
    }

    void removeCurrentTimeObserver(QObject* observer) { remove(&ChangeHub::currentTime, observer); }
    void removeSelectedClipObserver(QObject* observer) { remove(&ChangeHub::selectedClip, observer); }
    void removeUpdateTimelineObserver(QObject* observer) { remove(&ChangeHub::updateTimeline, observer); }
    void removeCombinedObserver(QObject* observer) { remove(&ChangeHub::combinedUpdate, observer); }
    void removePrecisionTrimmerClipsObserver(QObject* observer) { remove(&ChangeHub::precisionTrimmerClips, observer); }
    void removePrecisionTrimmerStateChangeObserver(QObject* observer)
    {
        remove(&ChangeHub::precisionTrimmerStateChange, observer);
    }

signals:
    // After the current event, in the order of their posts.
    void currentTime(Sender sender);
    void updateTimeline(Sender sender);
    void combinedUpdate(Sender sender);
    void precisionTrimmerClips(Sender sender);

    // At once.
    void selectedClip(Sender sender);
    void precisionTrimmerStateChange(Sender sender, const PrecisionTrimmerState& state);

protected:
    ChangeHub();

    void setEditor(IEditor* editor) { _editor = editor; }
    /// Tells nobody, and leaves the last selection alone.
    void forgetSelection();

private:
    struct Update {
        TimelineUpdateType type = tuNone;
        TrackHandle track;
        ClipHandle clip;
    };

    void add(auto signal, auto* observer, auto handler) { connect(this, signal, observer, handler); }
    void remove(auto signal, QObject* observer) { disconnect(this, signal, observer, nullptr); }
    void afterCurrentEvent(std::function<void()> task);
    void storeCurrentTime(TimelineModel::Time time);

    TimelineHandle _timeline;
    IEditor* _editor = nullptr;
    TimelineModel::Time _currentTime;
    bool _isScrubbing = false;

    ClipHandle _selectedClip;
    long _selectedClipIndex = -1;
    QPointer<UI::View> _selectedClipView;
    ClipHandle _lastSelectedClip;
    long _lastSelectedClipIndex = -1;
    bool _shouldMoveStory = false;

    Update _update;

    ClipHandle _precisionTrimOutClip;
    ClipHandle _precisionTrimInClip;
    ClipHandle _lastPrecisionTrimOutClip;
    ClipHandle _lastPrecisionTrimInClip;

    Base::Lifetime _lifetime;
};
