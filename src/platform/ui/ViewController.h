#pragma once

#include "platform/ui/View.h"

namespace UI {

class NavigationController;

/// Builds one page or pane, and hears when it comes on screen, leaves it and rotates. Main thread only.
///
/// Controllers are made with `std::make_shared` and held by whoever made them, or by `View::addController`, a popover,
/// a navigation stack or a modal presentation. A controller owns its view; when it goes, the view leaves the screen.
/// There is nothing to declare for nesting: add one controller's view to another's, and the calls reach both.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
public:
    ~ViewController() override;

    /// Loads the view on first use.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return _view != nullptr; }

    /// Sent when the view enters or leaves the window, outer controllers first.
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

    /// The window turns only when its root controller and every modal one agree.
    virtual bool shouldAutorotateTo(Orientation) const { return true; }

    /// Each is sent once to every controller in the window, outer ones first. The canvas changes size after the first.
    virtual void willRotateTo(Orientation) {}
    virtual void willAnimateRotationTo(Orientation) {}
    virtual void didRotateFrom(Orientation) {}

    /// Slides `controller` over the whole canvas and holds it until it is dismissed.
    void presentModal(std::shared_ptr<ViewController> controller);

    /// Dismisses the controller that this one presented or, if there is none, this one itself.
    void dismissModal();
    ViewController* modalController() const;

    /// The stack that this controller is on, if any.
    NavigationController* navigationController() const { return _navigationController; }

    Responder* nextResponder() const override;

protected:
    /// Must call `setView`. As it stands it makes an empty view as large as the canvas.
    virtual void loadView();
    virtual void viewDidLoad() {}
    void setView(std::shared_ptr<View> view);

    /// From inside one of the three rotation calls: passes that call to `other` now, even if it is off screen. It
    /// does not get it a second time from the window.
    void forwardRotationTo(ViewController& other);

private:
    friend class NavigationController;
    friend class View;

    enum class Appearance { Absent, Appearing, Present, Disappearing };

    void beginAppearanceChange(bool appearing);
    void endAppearanceChange(bool appeared);

    std::shared_ptr<View> _view;
    Appearance _appearance = Appearance::Absent;
    NavigationController* _navigationController = nullptr;
    std::weak_ptr<ViewController> _presented;
    bool _isModal = false;
};

} // namespace UI
