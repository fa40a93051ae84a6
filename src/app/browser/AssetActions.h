#pragma once

#include <functional>
#include <memory>

namespace LibraryModel {
class IAsset;
}
namespace UI {
class View;
}

/// The ways in which an icon or a row of the browser feeds the editor.
namespace AssetActions {

using Asset = std::shared_ptr<LibraryModel::IAsset>;

/// A touch in the browser ends the typing of a title and closes the precision trimmer.
void leaveEditingModes();

/// Gives a photo or a transition the length that the user has set for its kind, in the record only.
void applyDefaultDuration(LibraryModel::IAsset& asset);

void selectAndPreview(const Asset& asset);

/// One undo step. The storyline takes videos, photos and sounds this way, and ignores the rest.
void insertAtPlayhead(const Asset& asset);

/// Makes a long press drag a new clip of the asset that `assetAtStart` answers, which may be none. The drag gets
/// every event up to its last, whatever becomes of the pressed view and its list meanwhile.
void makeDragSource(UI::View& view, std::function<Asset()> assetAtStart);

} // namespace AssetActions
