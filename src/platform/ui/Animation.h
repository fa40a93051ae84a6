#pragma once

#include "platform/ui/Callback.h"

#include <memory>

namespace UI {

class View;

/// Runs `changes` at once. The frames and alphas that it sets read as their new values at once, too; only their
/// picture eases there, over `seconds`. Input goes on meanwhile. `completion` is called after that time, and never
/// from inside this call.
void animate(double seconds, const std::function<void()>& changes, Callback<> completion = {});

/// That of the `animate` call whose changes are being made; 0 outside any.
double currentAnimationDuration();

/// Takes `view` from transparent to opaque.
void fadeIn(View& view, double seconds, Callback<> completion = {});

enum class FlipFrom { Left, Right, Top, Bottom };

/// Puts `to` in the place of `from` at once, and shows it as their superview turning over like a card. That superview
/// takes no touches until it lies flat again.
void flip(View& from, std::shared_ptr<View> to, FlipFrom side, double seconds, Callback<> completion = {});

} // namespace UI
