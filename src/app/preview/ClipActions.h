#pragma once

namespace UI {
class Button;
class Gesture;
class View;
} // namespace UI

/// What the preview's buttons and its double tap do to the clips at the playhead. `pane` stands as the sender.
namespace ClipActions {

/// Offers each track that can be cut at the current time, and all of them at once.
void showSplitMenu(const UI::Button& splitButton, UI::View& pane);

/// Opens the attributes panel of the selected clip, and brings the playhead into that clip.
void showInfo(UI::Button& infoButton, const UI::View& pane);

/// Selects the clip under the playhead, and opens its panel where the gesture was.
void showInfoAtPlayhead(const UI::Gesture& gesture, const UI::View& pane);

} // namespace ClipActions
