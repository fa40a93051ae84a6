#include "Monkey.h"

#include "platform/ui/Button.h"

using Pointer = Support::Driver::Pointer;

namespace {

constexpr int kLongestAbsence = 15;

} // namespace

Monkey::Monkey(Support::Application& app, unsigned seed)
    : _app(app)
    , _random(seed)
{
}

const char* Monkey::act()
{
    static constexpr Action kActions[] = {
        {"tap", 24, &Monkey::tap},
        {"tap a button", 14, &Monkey::tapButton},
        {"double tap", 8, &Monkey::doubleTap},
        {"long press", 4, &Monkey::longPress},
        {"drag", 6, &Monkey::drag},
        {"nudge", 10, &Monkey::nudge},
        {"carry", 6, &Monkey::carry},
        {"carry from the browser", 8, &Monkey::carryFromBrowser},
        {"interrupt a drag", 4, &Monkey::interruptDrag},
        {"pinch", 3, &Monkey::pinch},
        {"twist", 2, &Monkey::twist},
        {"scroll", 2, &Monkey::scroll},
        {"type", 2, &Monkey::type},
        {"undo or redo", 4, &Monkey::undoOrRedo},
        {"rotate", 1, &Monkey::rotate},
        {"wait", 4, &Monkey::wait},
    };
    static const std::vector<Action> lots = [] {
        std::vector<Action> all;
        for (const Action& action : kActions)
            all.insert(all.end(), action.weight, action);
        return all;
    }();

    _actionsAway = driver().find("editor") ? 0 : _actionsAway + 1;
    if (_actionsAway > kLongestAbsence)
        returnToEditor();

    // Painting a large window after every event would take most of the time.
    if (_app.window().device() == UI::Window::Device::Tablet)
        driver().setScale(0.5);

    driver().use(chance(0.5) ? Pointer::Mouse : Pointer::Finger);
    const Action& action = oneOf(lots);
    const long before = driver().inputEvents();
    (this->*action.perform)();
    _inputEvents += driver().inputEvents() - before;
    return action.name;
}

void Monkey::putEverythingDown()
{
    for (int overlay = 0; overlay < 4; ++overlay) {
        driver().key(Qt::Key_Escape);
        driver().settle();
    }
    _app.editor().dismissTextEditing(true);
    _app.editor().dismissAttributes();
    _app.editor().pausePlayback();
    driver().settle();
}

// Actions

void Monkey::tap()
{
    // Sometimes the next action comes before this one has had its effect.
    driver().down(chance(0.4) ? targetIn(_app.editor().storylineController().get()) : target());
    driver().up();
    driver().advance(between(0, 1));
}

void Monkey::tapButton()
{
    driver().tap(target([](const UI::View& view) { return dynamic_cast<const UI::Button*>(&view) != nullptr; }));
}

void Monkey::doubleTap()
{
    driver().doubleTap(chance(0.5) ? targetIn(_app.editor().storylineController().get()) : target());
}

void Monkey::longPress()
{
    driver().longPress(target());
}

void Monkey::drag()
{
    const QPointF from = target();
    driver().drag(from, anywhere());
}

void Monkey::nudge()
{
    const QPointF from = target();
    driver().down(from);
    driver().move(from + QPointF{between(-150, 150), between(-20, 20)}, 4);
    driver().up();
}

void Monkey::carry()
{
    driver().pickUp(targetIn(_app.editor().storylineController().get()));
    driver().move(target(), 4);
    driver().advance(between(0, 1));
    driver().up();
}

void Monkey::carryFromBrowser()
{
    const EditorController& editor = _app.editor();
    driver().pickUp(target([](const UI::View& view) { return view.objectName().startsWith("asset:"); }));
    driver().move(chance(0.8) ? targetIn(editor.storylineController().get())
                              : targetIn(editor.compositionController().get()));
    driver().advance(between(0, 1));
    driver().up();
}

void Monkey::interruptDrag()
{
    const QPointF from = target();
    const QPointF to = target();
    driver().pickUp(from);
    driver().move(to, 4);
    if (chance(0.3))
        driver().key(Qt::Key_Escape);
    else if (chance(0.3))
        rotate();
    else
        driver().wheel(to, 2, chance(0.5) ? Qt::ControlModifier : Qt::NoModifier);
    driver().move(anywhere(), 2);
    driver().up();

    // A second finger taps while the first one drags.
    driver().use(Pointer::Finger);
    driver().pickUp(from);
    driver().move(to, 4);
    driver().touch({{0, to}, {1, target()}});
    driver().touch({{0, to}});
    driver().advance(between(0, 1));
    driver().move(anywhere(), 2);
    driver().up();
}

void Monkey::pinch()
{
    const QPointF center = target();
    driver().pinch(center, std::exp(between(-1.2, 1.2)));
}

void Monkey::twist()
{
    const QPointF center = target();
    driver().twist(center, between(-3, 3));
}

void Monkey::scroll()
{
    const QPointF point = target();
    driver().wheel(point, between(-5, 5));
}

void Monkey::type()
{
    driver().type(oneOf<QString>({"Summer", " ", "<&'\"%s", "../x", "日本語 🎬", "שלום"}));
    driver().key(oneOf<Qt::Key>({Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Escape}));
}

void Monkey::undoOrRedo()
{
    const QString name = chance(0.6) ? "undoButton" : "redoButton";
    driver().tap(target([&](const UI::View& view) { return view.objectName() == name; }));
}

void Monkey::rotate()
{
    driver().rotate();
}

/// Lets decoders and renderers get on, and paints the window.
void Monkey::wait()
{
    std::ignore = driver().waitUntil([] { return false; }, 0.1);
    driver().screenshot();
}

void Monkey::returnToEditor()
{
    _actionsAway = 0;
    putEverythingDown();
    _app.restart();
    if (const auto project = _app.studio().Registry().GetTimeline(0, false))
        _app.openEditor(project);
}

// Choices

double Monkey::between(double low, double high)
{
    return std::uniform_real_distribution(low, high)(_random);
}

template <class Item>
const Item& Monkey::oneOf(const std::vector<Item>& items)
{
    return items[_random() % items.size()];
}

QPointF Monkey::pointIn(const UI::View& view)
{
    const QRectF box = view.convertTo(view.bounds(), nullptr) & _app.window().canvas().bounds();
    return box.topLeft() + QPointF{between(0, 1) * box.width(), between(0, 1) * box.height()};
}

QPointF Monkey::anywhere()
{
    return pointIn(_app.window().canvas());
}

QPointF Monkey::target(const std::function<bool(const UI::View&)>& accepts)
{
    std::vector<QPointF> points;
    for (const UI::View* view : driver().all<UI::View>()) {
        if (accepts && !accepts(*view))
            continue;
        const QPointF point = pointIn(*view);
        const UI::View* hit = _app.window().canvas().hitTest(point);
        if (hit && hit->isDescendantOf(*view))
            points.push_back(point);
    }
    return points.empty() ? anywhere() : oneOf(points);
}

QPointF Monkey::targetIn(UI::ViewController* pane)
{
    return target([pane](const UI::View& view) { return pane && view.isDescendantOf(*pane->view()); });
}
