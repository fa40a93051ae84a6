#include "model/library/ITitleScene.h"

namespace LibraryModel {

namespace {

TitleSceneFactory g_factory;

} // namespace

void InstallTitleSceneFactory(TitleSceneFactory factory)
{
    g_factory = std::move(factory);
}

std::unique_ptr<ITitleScene> CreateTitleScene()
{
    return g_factory ? g_factory() : nullptr;
}

} // namespace LibraryModel
