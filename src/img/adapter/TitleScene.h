#pragma once

#include "model/library/ITitleScene.h"

namespace IMGAdapter {

/// A private instance of the title engine in the form that the model knows: the factory to give to
/// `LibraryModel::InstallTitleSceneFactory`.
std::unique_ptr<LibraryModel::ITitleScene> CreateTitleScene();

} // namespace IMGAdapter
