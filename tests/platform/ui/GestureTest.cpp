#include "WindowFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/LongPressGesture.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/PinchGesture.h"
#include "platform/ui/RotationGesture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGesture.h"
#include "platform/ui/TapGesture.h"

namespace {

using namespace UI;
using Support::Driver;
using enum Driver::Pointer;

class TouchLogger : public View {
public:
    TouchLogger(const QRectF& frame, std::function<void(const QString&)> note)
        : View(frame)
        , _note(std::move(note))
    {
    }

    void touchesBegan(const Touch&) override { _note("down"); }
    void touchesMoved(const Touch&) override { _note("move"); }
    void touchesEnded(const Touch&) override { _note("up"); }
    void touchesCancelled(const Touch&) override { _note("cancel"); }

private:
    std::function<void(const QString&)> _note;
};

constexpr QPointF kClip(150, 50);
constexpr QPointF kHandle(350, 50);
constexpr QPointF kStrip(500, 50);
constexpr QPointF kButton(620, 20);
constexpr QPointF kPreview(200, 400);
constexpr QPointF kRow(700, 400);
constexpr QPointF kRight(90, 0);

/// A strip that scrolls sideways with a clip, a handle and a button on it; a preview; and a row in a list.
class Gestures : public WindowFixture {
protected:
    Gestures()
    {
        strip = page().add<ScrollView>(QRectF(0, 0, 1000, 100));
        strip->setContentSize({5000, 100});
        connect(strip.get(), &ScrollView::willBeginDragging, this, noting("scroll("));
        connect(strip.get(), &ScrollView::didEndDragging, this, noting(")scroll"));
        watch<TapGesture>(*strip, "stripTap");

        clip = strip->add(QRectF(100, 0, 100, 100));
        watchTaps(*clip);
        watch<LongPressGesture>(*clip, "drag", LongPressGesture::Drags, 0.22);
        watch<PanGesture>(*strip->add(QRectF(300, 0, 100, 100)), "pan");
        connect(strip->add<Button>(QRectF(600, 0, 44, 44)).get(), &Button::tapped, this, noting("button"));

        const auto preview = page().add<TouchLogger>(QRectF(0, 200, 400, 400), [this](auto word) { note(word); });
        watchTaps(*preview);
        pinch = &watch<PinchGesture>(*preview, "pinch");
        rotation = &watch<RotationGesture>(*preview, "turn");
        pinch->recognizeTogetherWith(*rotation);

        const auto pane = page().add(QRectF(500, 200, 500, 400));
        watch<SwipeGesture>(*pane, "swipe");
        const auto list = pane->add<ScrollView>(pane->bounds());
        list->setContentSize({500, 2000});
        const auto row = list->add(list->bounds());
        watch<LongPressGesture>(*row, "open", LongPressGesture::Opens);
        watch<TapGesture>(*row, "twoFingers", 1, 2);
    }

    /// Logs "name(" for began, ")name" for ended, "!name" for cancelled, and the bare name for a tap or swipe.
    template <class G, class... Args>
    G& watch(View& view, const QString& name, Args... args)
    {
        const auto log = [this, name](const G& gesture) {
            if (std::is_same_v<G, TapGesture> || std::is_same_v<G, SwipeGesture>)
                note(name);
            else if (gesture.state() == Gesture::State::Began)
                note(name + "(");
            else if (gesture.isOver())
                note((gesture.state() == Gesture::State::Ended ? ")" : "!") + name);
        };
        return view.addGesture<G>(this, log, args...);
    }

    void watchTaps(View& view)
    {
        auto& twice = watch<TapGesture>(view, "double", 2);
        watch<TapGesture>(view, "tap").requireToFail(twice);
    }

    std::shared_ptr<ScrollView> strip;
    std::shared_ptr<View> clip;
    PinchGesture* pinch = nullptr;
    RotationGesture* rotation = nullptr;
};

TEST_F(Gestures, InputSequencesGiveTheRightGesturesInOrder)
{
    struct Case {
        const char* name;
        std::function<void()> input;
        const char* byFinger;
        const char* byMouse = byFinger;
    };
    Driver& d = driver;

    // clang-format off
    const Case cases[] = {
        {"a child's tap beats its parent's", [&] { d.tap(kClip); }, "tap"},
        {"double tap", [&] { d.doubleTap(kClip); }, "double"},
        {"tap on the parent", [&] { d.tap(kStrip); }, "stripTap"},
        {"a button beats a tap", [&] { d.tap(kButton); }, "button"},
        {"a button yields to scrolling", [&] { d.drag(kButton, kButton + kRight); }, "scroll( )scroll"},
        {"a tap elsewhere ends the wait", [&] { d.down(kClip); d.up(); d.tap(kButton); }, "tap button"},
        {"moving at once", [&] { d.drag(kClip, kClip + kRight); }, "scroll( )scroll", "drag( )drag"},
        {"holding still", [&] { d.down(kClip); d.advance(0.25); d.up(); }, "drag( )drag", "tap"},
        {"Esc", [&] { d.pickUp(kClip); d.move(kStrip); d.key(Qt::Key_Escape); d.move(kRow); d.up(); }, "drag( !drag"},
        {"a child's pan beats scrolling", [&] { d.drag(kHandle, kHandle + kRight); }, "pan( )pan"},
        {"raw drag", [&] { d.drag(kPreview, kPreview + kRight); }, "down move up"},
        {"a tap acts, then cancels", [&] { d.tap(kPreview); }, "down tap cancel"},
        {"raw double tap", [&] { d.doubleTap(kPreview); }, "down double cancel"},
        {"tap, then raw drag", [&] { d.down(kPreview); d.up(); d.drag(kPreview, kRow); },
         "down tap cancel down move up"},
        {"a pinch cancels, then acts", [&] { d.pinch(kPreview, 2); }, "down cancel pinch( )pinch", "pinch( )pinch"},
        {"twist", [&] { d.twist(kPreview, 1); }, "down cancel turn( )turn", "turn( )turn"},
        {"long press that opens", [&] { d.longPress(kRow); }, "open( )open"},
        {"swipe across a list", [&] { d.drag(kRow, kRow + kRight); }, "swipe"},
        {"back button", [&] { d.click(kRow, Qt::BackButton); }, "swipe"},
        {"two-finger tap", [&] { d.touch({{0, kRow}, {1, kRow + kRight}}); d.touch({}); }, "twoFingers"},
        {"a run of wheel steps", [&] { d.wheel(kClip, 1); d.advance(0.05); d.wheel(kClip, 1); }, "scroll( )scroll"},
    };
    // clang-format on

    for (const Case& each : cases) {
        for (const Driver::Pointer pointer : {Finger, Mouse}) {
            driver.use(pointer);
            each.input();
            driver.settle();
            EXPECT_EQ(takeLog(), pointer == Finger ? each.byFinger : each.byMouse)
                << each.name << (pointer == Finger ? ", by finger" : ", by mouse");
        }
    }
}

TEST_F(Gestures, PinchAndRotationRunTogether)
{
    for (const QPointF arm : {QPointF(50, 0), QPointF(60, 30), QPointF(0, 100)})
        driver.touch({{0, kPreview - arm}, {1, kPreview + arm}});
    driver.touch({});

    EXPECT_EQ(takeLog(), "down cancel pinch( turn( )pinch )turn");
    EXPECT_NEAR(pinch->scale(), 2, 1e-6);
    EXPECT_NEAR(rotation->rotation(), M_PI / 2, 1e-6);
}

TEST_F(Gestures, ADragOutlivesItsViewsPlaceInTheTree)
{
    for (const Driver::Pointer pointer : {Finger, Mouse}) {
        std::vector<std::pair<Gesture::State, QPointF>> events;
        const std::weak_ptr tile = strip->add(QRectF(700, 0, 100, 100));
        const auto drag = [&](const Gesture& gesture) {
            events.emplace_back(gesture.state(), gesture.locationIn(&page()));
            if (gesture.isOver())
                gesture.view()->removeFromSuperview();
            else
                page().addSubview(gesture.view()->shared_from_this());
            gesture.view()->setHidden(true);
        };
        tile.lock()->addGesture<LongPressGesture>(this, drag, LongPressGesture::Drags);

        driver.use(pointer);
        driver.pickUp({750, 50});
        driver.move({400, 700});
        driver.up();

        ASSERT_GT(events.size(), 3u);
        EXPECT_EQ(events.front(), std::pair(Gesture::State::Began, QPointF(750, 50)));
        EXPECT_EQ(events.end()[-2], std::pair(Gesture::State::Changed, QPointF(400, 700)));
        EXPECT_EQ(events.back(), std::pair(Gesture::State::Ended, QPointF(400, 700)));
        EXPECT_EQ(takeLog(), "");
        EXPECT_TRUE(tile.expired());
    }
}

TEST_F(Gestures, UnseenViewsPassTouchesThroughAtAnyScale)
{
    page().add(page().bounds())->setHidden(true);
    page().add(page().bounds())->setAlpha(0);
    page().add(page().bounds())->setInteractive(false);
    driver.setScale(1.5);
    driver.tap(kButton);
    EXPECT_EQ(takeLog(), "button");
}

} // namespace
