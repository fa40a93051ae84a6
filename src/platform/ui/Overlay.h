#pragma once

#include "platform/ui/View.h"

namespace UI {

/// Covers the canvas, above all pages, and keeps touches from them: the base of popovers, menus and alerts. The window
/// holds it while it shows.
class Overlay : public View {
    Q_OBJECT

public:
    /// True from showing until dismissal.
    bool isPresented() const { return _presented; }

    /// Closes it without telling anybody.
    void dismiss(bool animated = true);

    /// What Esc does.
    virtual void cancel() { dismiss(); }

protected:
    Overlay();

    void show();

    /// It has left the screen.
    virtual void didClose() {}

private:
    void close();

    bool _presented = false;
};

} // namespace UI
