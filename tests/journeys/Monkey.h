#pragma once

#include "support/app/Application.h"

#include <random>

/// Works the application at random, with mouse and fingers. It prefers what can be touched to empty ground, and finds
/// its way back to the editor when it has been elsewhere for a while.
class Monkey {
public:
    Monkey(Support::Application& app, unsigned seed);

    /// One whole gesture or command, of which it answers the name.
    const char* act();

    /// Closes whatever may rightly keep an undo step open.
    void putEverythingDown();

    /// The input events that its gestures and commands sent so far.
    long inputEvents() const { return _inputEvents; }

private:
    struct Action {
        const char* name;
        int weight;
        void (Monkey::*perform)();
    };

    void tap();
    void tapButton();
    void doubleTap();
    void longPress();
    void drag();
    void nudge();
    void carry();
    void carryFromBrowser();
    void interruptDrag();
    void pinch();
    void twist();
    void scroll();
    void type();
    void undoOrRedo();
    void rotate();
    void wait();
    void returnToEditor();

    Support::Driver& driver() { return _app.driver(); }
    double between(double low, double high);
    bool chance(double probability) { return between(0, 1) < probability; }
    template <class Item>
    const Item& oneOf(const std::vector<Item>& items);

    QPointF pointIn(const UI::View& view);
    QPointF anywhere();
    /// A point of one of the views that a touch reaches.
    QPointF target(const std::function<bool(const UI::View&)>& accepts = {});
    QPointF targetIn(UI::ViewController* pane);

    Support::Application& _app;
    std::mt19937 _random;
    int _actionsAway = 0;
    long _inputEvents = 0;
};
