#include "WindowFixture.h"

#include "base/Queue.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainLoop.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Popover.h"

#include <QEventLoop>

namespace {

using namespace UI;

class Page : public ViewController {
public:
    void viewWillAppear() override { note("+"); }
    void viewDidAppear() override { note("++"); }
    void viewWillDisappear() override { note("-"); }
    void viewDidDisappear() override { note("--"); }
    bool shouldAutorotateTo(Orientation) const override { return rotates; }
    void willRotateTo(Orientation) override { note("Will"); }
    void didRotateFrom(Orientation) override { note("Did"); }
    void willAnimateRotationTo(Orientation) override
    {
        note(QString::number(view()->width()));
        for (ViewController* other : forwardees)
            forwardRotationTo(*other);
    }

    std::function<void(const QString&)> note;
    std::vector<ViewController*> forwardees;
    bool rotates = true;
};

class Controllers : public WindowFixture {
protected:
    std::shared_ptr<Page> makePage(const QString& name, const QColor& color = Qt::transparent)
    {
        auto made = std::make_shared<Page>();
        made->note = [this, name](const QString& word) { note(name + word); };
        made->view()->setBackgroundColor(color);
        return made;
    }

    QColor colorAt(int x, int y) { return driver.screenshot().pixelColor(x, y); }
};

TEST_F(Controllers, APageHearsOfItsComingAndGoingAndCanCloseItself)
{
    auto outer = makePage("a");
    outer->view()->addController(makePage("b"));
    const auto close = outer->view()->add<Button>(QRectF(0, 0, 44, 44));
    connect(close.get(), &Button::tapped, outer->view().get(), &View::removeFromSuperview);
    const std::weak_ptr weak = outer;

    page().addController(std::move(outer));
    EXPECT_EQ(takeLog(), "a+ b+ a++ b++");
    driver.tap(*close);
    EXPECT_EQ(takeLog(), "a- b- a-- b--");
    EXPECT_TRUE(weak.expired());
}

TEST_F(Controllers, RotationReachesEachControllerOnceUnlessAModalOneRefuses)
{
    const auto root = makePage("root");
    const auto pane = makePage("pane");
    const auto away = makePage("away");
    root->view()->addController(pane);
    root->forwardees = {pane.get(), away.get()};
    window.setRootController(root);
    takeLog();

    driver.rotate();
    EXPECT_EQ(takeLog(), "rootWill paneWill root768 pane1024 away1024 rootDid paneDid");

    const auto camera = makePage("camera");
    camera->rotates = false;
    pane->presentModal(camera);
    driver.rotate();
    pane->dismissModal();
    driver.settle();
    EXPECT_EQ(takeLog(), "camera+ camera++ camera- camera--");
    EXPECT_EQ(window.orientation(), Orientation::Portrait);
}

TEST_F(Controllers, NavigationReportsWhatCameToRest)
{
    const auto stack = std::make_shared<NavigationController>(makePage("a"));
    page().addController(stack);
    driver.settle();
    connect(stack.get(), &NavigationController::didShow, this, noting("shown"));
    takeLog();

    stack->push(makePage("b"));
    driver.settle();
    EXPECT_EQ(takeLog(), "b+ b++ a- a-- shown");

    stack->pop();
    stack->pop();
    stack->push(makePage("c"));
    driver.settle();
    EXPECT_EQ(takeLog(), "a+ a++ b- b-- c+ c++ a- a-- shown");
    EXPECT_EQ(stack->view()->subviews().size(), 1u);
}

TEST_F(Controllers, OnlyThePictureLagsBehindAnAnimation)
{
    const auto box = page().add(QRectF(0, 0, 100, 100));
    box->setBackgroundColor(Qt::red);
    animate(1, [&] { box->setFrame({400, 0, 100, 100}); }, {this, noting("done")});
    animate(1, [] {}, {std::make_unique<QObject>().get(), noting("orphan")});

    EXPECT_EQ(page().hitTest({450, 50}), box.get());
    driver.advance(0.5);
    EXPECT_EQ(colorAt(250, 50), Qt::red);
    EXPECT_EQ(takeLog(), "");
    driver.settle();
    EXPECT_EQ(colorAt(499, 50), Qt::red);
    EXPECT_EQ(takeLog(), "done");
}

TEST_F(Controllers, AFlipSwapsAtOnceAndShowsBothFaces)
{
    const auto front = makePage("a", Qt::red);
    const auto back = makePage("b", Qt::blue);
    page().addSubview(front->view());
    takeLog();

    flip(*front->view(), back->view(), FlipFrom::Top, 0.5, {this, noting("done")});
    EXPECT_EQ(takeLog(), "a- a-- b+ b++");
    driver.advance(0.17);
    EXPECT_GT(colorAt(512, 374).red(), 80);
    EXPECT_EQ(colorAt(512, 2), Qt::black);
    driver.advance(0.2);
    EXPECT_GT(colorAt(512, 374).blue(), 80);
    driver.settle();
    EXPECT_EQ(takeLog(), "done");
    EXPECT_EQ(page().subviews().size(), 1u);
}

TEST_F(Controllers, OverlaysAnswerOnceAndKeepTouchesFromThePage)
{
    connect(page().add<Button>(page().bounds()).get(), &Button::tapped, this, noting("page"));
    const Alert::Answer answer{this, [this](int index) { note(QString::number(index)); }};

    Alert::show("Delete?", "It cannot be undone.", {"No", "Yes"}, answer);
    driver.tap({5, 5});
    driver.tap("Yes");
    Alert::show("Delete?", {}, {"No", "Yes"}, answer);
    driver.key(Qt::Key_Escape);
    Alert::showSheet("Size", {"Low", "Medium", "High"}, "Cancel", answer);
    driver.tap({5, 5});
    Menu::show({{"Split", {this, noting("split")}}}, {500, 0, 44, 44}, page());
    driver.tap("Split");
    EXPECT_EQ(takeLog(), "1 0 3 split");

    auto content = makePage("a");
    content->view()->setFrame({0, 0, 300, 200});
    const std::weak_ptr weak = content;
    const auto popover = std::make_shared<Popover>(std::move(content));
    connect(popover.get(), &Popover::dismissedByUser, this, noting("dismissed"));
    popover->present({980, 700, 44, 44}, page());
    EXPECT_TRUE(page().bounds().contains(weak.lock()->view()->convertTo(QRectF(0, 0, 300, 200), nullptr)));
    driver.tap(*weak.lock()->view());
    driver.tap({5, 5});
    EXPECT_EQ(takeLog(), "a+ a++ dismissed a- a--");
    EXPECT_TRUE(weak.expired());
}

TEST_F(Controllers, AlertsComeOneAtATime)
{
    const Alert::Answer answer{this, [this](int index) { note(QString::number(index)); }};
    Alert::show("Not shown", "2 clips are not shown.", {"OK"}, answer);
    Alert::show("Changed", "Update now?", {"No", "Yes"}, answer);
    Alert::showSheet("Size", {"Low", "High"}, "Cancel", answer);
    EXPECT_FALSE(driver.find("Changed"));
    driver.tap("OK");
    driver.settle();
    EXPECT_FALSE(driver.find("Low"));
    driver.tap("Yes");
    driver.settle();
    EXPECT_EQ(takeLog(), "0 1");
    driver.tap("High");
    driver.settle();
    EXPECT_EQ(takeLog(), "1");
    EXPECT_EQ(window.canvas().subviews().size(), 1u);
}

TEST_F(Controllers, AlertsWaitBehindAPanelOfWorkInProgress)
{
    const Alert::Answer answer{this, [this](int index) { note(QString::number(index)); }};
    auto first = std::make_optional<Alert::Hold>();
    auto second = std::make_optional<Alert::Hold>();
    Alert::show("Changed", "Update now?", {"No", "Yes"}, answer);
    Alert::show("Done", "Saved.", {"OK"}, answer);
    driver.settle();
    EXPECT_FALSE(driver.find("Changed"));
    first.reset();
    driver.settle();
    EXPECT_FALSE(driver.find("Changed")) << "another panel still works";
    second.reset();
    driver.settle();
    driver.tap("Yes");
    driver.settle();
    driver.tap("OK");
    EXPECT_EQ(takeLog(), "1 0");
}

TEST_F(Controllers, MinimisingResignsActivity)
{
    connect(&window, &Window::becameActive, this, noting("active"));
    connect(&window, &Window::resignedActive, this, noting("resigned"));
    window.showMinimized();
    window.showNormal();
    window.close();
    EXPECT_EQ(takeLog(), "resigned active resigned");
}

TEST(MainLoop, RunsDelayedTasksFromOtherThreads)
{
    const MainLoop mainLoop;
    QEventLoop events;
    Base::SerialQueue worker("worker");
    worker.Async([&] { Base::MainQueue().After(0.01, [&] { events.exit(7); }); });
    EXPECT_EQ(events.exec(), 7);
}

} // namespace
