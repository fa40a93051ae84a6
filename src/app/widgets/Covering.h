#pragma once

#include "platform/ui/Callback.h"

#include <memory>

namespace UI {
class View;
class ViewController;
} // namespace UI

/// Fades a page in over all of `parent`, whose size it follows. It lives until it removes its own view.
void coverWithPage(UI::View& parent, const std::shared_ptr<UI::ViewController>& page, double fadeSeconds,
                   UI::Callback<> didAppear = {});
