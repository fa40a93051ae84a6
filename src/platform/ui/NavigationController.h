#pragma once

#include "platform/ui/ViewController.h"

namespace UI {

/// A stack of controllers of which the top one shows. It has no bar; pushing and popping slide sideways.
class NavigationController : public ViewController {
    Q_OBJECT

public:
    explicit NavigationController(std::shared_ptr<ViewController> root);
    ~NavigationController() override;

    /// The root first.
    const std::vector<std::shared_ptr<ViewController>>& controllers() const { return _stack; }
    ViewController& topController() const { return *_stack.back(); }

    void push(std::shared_ptr<ViewController> controller, bool animated = true);

    /// The root is never popped.
    void pop(bool animated = true);
    void popToRoot(bool animated = true) { popToDepth(1, animated); }

    /// Leaves `depth` controllers on the stack.
    void popToDepth(size_t depth, bool animated = true);

    void viewDidAppear() override;

signals:
    /// After a push or pop has come to rest, and when the stack itself has appeared; never from inside those calls.
    void didShow(UI::ViewController* controller);

protected:
    void loadView() override;

private:
    enum class Slide { None, Forward, Back };

    void replaceShown(const std::shared_ptr<ViewController>& leaving, Slide slide);
    void addTopView(const QRectF& frame);
    void removeLeaving();
    void reportShownAfter(double seconds, const std::function<void()>& moves);

    std::vector<std::shared_ptr<ViewController>> _stack;
    std::shared_ptr<ViewController> _leaving;
    int _transitionCount = 0;
};

} // namespace UI
