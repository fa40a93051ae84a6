#pragma once

#include "app/globals/Handles.h"
#include "platform/ui/View.h"

#include <QPointer>

class StoryboardController;

namespace UI {
class Popover;
}

/// Deals with a clip that is dropped onto another: it replaces that one or is composited with it, at once where the
/// pair allows one thing only, and otherwise as the user chooses.
///
/// What is done at once falls into the drag's undo step. A choice comes after the drag, which gives its changes back
/// before the choice is offered: the choice is a step of its own, and declining it leaves the project as it was.
class ClipReplacer : public QObject {
public:
    explicit ClipReplacer(StoryboardController& storyboard);

    /// The choice points at `rect`, in the bounds of `view`.
    void replaceClip(const ClipHandle& oldClip, const ClipHandle& newClip, const QRectF& rect, UI::View& view);
    void handleReplaceAtCurrentTime(const ClipHandle& newClip, const QRectF& rect, UI::View& view);

    /// A menu that is still open then does nothing.
    void forgetChoice();

private:
    using Action = void (ClipReplacer::*)();
    struct Choice {
        QString title;
        Action action;
    };

    /// Null where the user has to choose.
    Action immediateAction() const;
    std::vector<Choice> choices() const;
    /// Where the choice then points.
    QRectF giveBackDragChanges(const QRectF& rect, const UI::View& view);
    void showMenu(const QRectF& rect, UI::View& view);
    void showDropZones(const QRectF& rect, UI::View& view);
    void dismissDropzonePopover();

    void replace() { doReplace(false); }
    void replaceKeepLength() { doReplace(true); }
    void composite() { doComposite(false); }
    void compositeKeepLength() { doComposite(true); }
    void replaceTransition();
    void replaceTitleWithMontage();
    void replaceMontageWithMontage();
    void compositePip();

    /// A dropped clip that is still in its place leaves it within the step, with its transitions: the whole edit is
    /// one step. Inside the drag's step the begin is refused, and the drag's commit closes it.
    void beginStep(const std::string& name);
    void doReplace(bool keepLength);
    void carryTitleOver();
    void doComposite(bool keepLength);
    void replaceWithMontage();
    void announce(const ClipHandle& clip);

    StoryboardController& _storyboard;
    ClipHandle _activeClip; ///< The one that was dropped.
    ClipHandle _oldClip;
    std::shared_ptr<UI::Popover> _contextPopover;
    QPointer<UI::View> _dropZoneView;
};
