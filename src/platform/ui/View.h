#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QGraphicsObject;
class QPainter;
class QTransform;

namespace UI {

class Gesture;
class ViewController;
class ViewItem;

/// A rectangle of the interface that draws, holds other views and takes touches. Main thread only.
///
/// Views are made with `std::make_shared` (or `add`). A view owns its subviews and gestures and points plainly at its
/// superview. One that is removed lives until the current event is over, so a handler may remove its own view.
///
/// The properties here are what counts for layout and input. The picture is the business of the view's graphics item,
/// which may lag behind them during an animation.
class View : public Responder, public std::enable_shared_from_this<View> {
public:
    enum Flexibility { Fixed = 0, FlexibleWidth = 1, FlexibleHeight = 2, FlexibleSize = 3 };

    explicit View(const QRectF& frame = {});
    ~View() override;

    // Geometry

    /// In the superview's bounds, before rotation.
    QRectF frame() const { return _frame; }
    virtual void setFrame(const QRectF& frame);

    /// The view's own coordinates. Their origin is (0, 0), but for a scroll view, where it is the content offset.
    QRectF bounds() const { return {_boundsOrigin, _frame.size()}; }
    double width() const { return _frame.width(); }
    double height() const { return _frame.height(); }
    QPointF center() const { return _frame.center(); }
    void setCenter(QPointF center) { setFrame(centeredRect(_frame.size(), center)); }

    /// In radians, clockwise about the centre.
    double rotation() const { return _rotation; }
    void setRotation(double radians);

    /// The upright box around the rotated frame.
    QRectF boundingFrame() const;

    /// A flexible side grows and shrinks by as much as the superview's does.
    void setFlexibility(Flexibility flexibility) { _flexibility = flexibility; }

    /// Between this view's bounds and those of `other`; null stands for the canvas.
    QPointF convertTo(QPointF point, const View* other) const;
    QPointF convertFrom(QPointF point, const View* other) const;
    QRectF convertTo(const QRectF& rect, const View* other) const;
    QRectF convertFrom(const QRectF& rect, const View* other) const;

    // Look

    double alpha() const { return _alpha; }
    void setAlpha(double alpha);
    bool isHidden() const { return _hidden; }
    void setHidden(bool hidden);
    QColor backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const QColor& color);
    void setBorder(const QColor& color, double width);
    void setCornerRadius(double radius);

    /// Whether subviews are cut off at the bounds. The view's own drawing always is.
    void setClipsToBounds(bool clips);

    // Tree

    View* superview() const { return _superview; }

    /// Back to front. A copy, so the tree may be changed while going through it.
    std::vector<std::shared_ptr<View>> subviews() const { return _subviews; }

    /// Makes a view of class `V` and adds it in front.
    template <class V = View, class... Args>
    std::shared_ptr<V> add(Args&&... args)
    {
        auto view = std::make_shared<V>(std::forward<Args>(args)...);
        addSubview(view);
        return view;
    }

    /// These take the view from wherever it is. All of them ignore a null view.
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, size_t index);
    void insertSubviewAbove(std::shared_ptr<View> view, const View& sibling);
    void insertSubviewBelow(std::shared_ptr<View> view, const View& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);

    /// Adds the controller's view and keeps the controller alive until that view is removed again: the way to show a
    /// page that nobody else holds and that closes itself with `view()->removeFromSuperview()`.
    void addController(std::shared_ptr<ViewController> controller);

    virtual void removeFromSuperview();
    void removeAllSubviews();

    /// True also for the view itself.
    bool isDescendantOf(const View& ancestor) const;
    bool isInWindow() const;

    /// In the window, and neither it nor a view around it is hidden or fully transparent.
    bool isShowing() const;

    /// The controller whose view this is.
    ViewController* controller() const { return _controller; }

    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    /// The first view with the tag, this one included; null when there is none or it is no `V`.
    template <class V = View>
    V* viewWithTag(int tag)
    {
        return dynamic_cast<V*>(findView([tag](const View& view) { return view.tag() == tag; }));
    }
    View* findView(const std::function<bool(const View&)>& matches);

    /// The words that the view shows, if any.
    virtual QString displayedText() const { return {}; }

    // Updates

    /// Asks for `updateContent()` and `draw()`, before the next picture. With a rectangle only that part is redrawn.
    void setNeedsDisplay();
    void setNeedsDisplay(const QRectF& rect);

    /// Asks for `layoutSubviews()`, before the next picture. A new size asks for both layout and display.
    void setNeedsLayout();

    /// Runs the waiting `layoutSubviews()` and `updateContent()` calls of this view and those in it now.
    void layoutIfNeeded();

    // Input

    /// Off, touches pass through this view and its subviews, as they do when it is hidden or transparent.
    bool isInteractive() const { return _interactive; }
    void setInteractive(bool interactive) { _interactive = interactive; }

    /// Adds a gesture of class `G`, made from `args`, that calls `handler` for as long as `owner` lives. The handler
    /// is a method of the owner or a lambda, and takes the gesture or nothing.
    template <class G, class Owner, class Handler, class... Args>
    G& addGesture(Owner* owner, Handler handler, Args&&... args)
    {
        auto gesture = std::make_shared<G>(std::forward<Args>(args)...);
        connect(gesture.get(), &G::fired, owner, [owner, handler, &fired = *gesture] {
            if constexpr (std::is_invocable_v<Handler, Owner*, G&>)
                std::invoke(handler, owner, fired);
            else if constexpr (std::is_invocable_v<Handler, Owner*>)
                std::invoke(handler, owner);
            else if constexpr (std::is_invocable_v<Handler, G&>)
                handler(fired);
            else
                handler();
        });
        attachGesture(gesture);
        return *gesture;
    }

    /// One that is running still goes on to its end.
    void removeAllGestures() { _gestures.clear(); }
    const std::vector<std::shared_ptr<Gesture>>& gestures() const { return _gestures; }

    /// The frontmost, innermost view that takes a touch at `point` of the bounds.
    virtual View* hitTest(QPointF point);

    /// Override to make the view easier or harder to hit.
    virtual bool containsPoint(QPointF point) const { return bounds().contains(point); }

    /// Whether a gesture of a view further out may take away a touch that came down on this one.
    virtual bool yieldsTo(const Gesture&) const { return true; }

    /// A turn of the mouse wheel, in points that the content should move. False passes it on to the superview.
    virtual bool scrollByWheel(QPointF /*delta*/) { return false; }

    Responder* nextResponder() const override;

protected:
    /// Places the subviews.
    virtual void layoutSubviews() {}

    /// Brings subviews and their properties up to date with what the view shows.
    virtual void updateContent() {}

    /// Paints over the background and under the subviews, in the bounds' coordinates; only `dirty` is needed. It runs
    /// whenever that part of the window is repainted and must change no view: that is what `updateContent()` is for.
    virtual void draw(QPainter& /*painter*/, const QRectF& /*dirty*/) {}

    /// The same, over the subviews. Called only after `enableOverlayDrawing()`.
    virtual void drawOverlay(QPainter& /*painter*/) {}
    void enableOverlayDrawing();

    /// The view has entered or left the window.
    virtual void didMoveToWindow() {}

    void setBoundsOrigin(QPointF origin);
    QGraphicsObject& graphicsItem() const;

private:
    friend class ViewController;
    friend class ViewItem;
    friend class Window;

    /// Below this a view counts as transparent.
    static constexpr double kFaintestAlpha = 0.01;

    QTransform transformToSuperview() const;
    QTransform transformTo(const View* other) const;
    void resizeFlexibleSubviews(QSizeF growth);

    size_t indexOf(const View& subview) const;
    void link(std::shared_ptr<View> view, size_t index);
    void unlink();
    std::shared_ptr<ViewController> takeHeldController(const View& subview);
    void announceWillMove(bool entering);
    void announceDidMove(bool entered);

    void scheduleUpdate();
    void runUpdate();
    void attachGesture(std::shared_ptr<Gesture> gesture);

    QRectF _frame;
    QPointF _boundsOrigin;
    double _rotation = 0;
    Flexibility _flexibility = Fixed;

    double _alpha = 1;
    bool _hidden = false;
    QColor _backgroundColor = Qt::transparent;
    QColor _borderColor;
    double _borderWidth = 0;
    double _cornerRadius = 0;

    int _tag = 0;
    bool _interactive = true;
    bool _isCanvas = false;
    bool _needsLayout = true;
    bool _needsContent = true;
    bool _updateScheduled = false;

    View* _superview = nullptr;
    ViewController* _controller = nullptr;
    std::unique_ptr<ViewItem> _item; ///< Reads the members above as it is made.
    std::vector<std::shared_ptr<View>> _subviews;
    std::vector<std::shared_ptr<ViewController>> _heldControllers;
    std::vector<std::shared_ptr<Gesture>> _gestures;
};

} // namespace UI
