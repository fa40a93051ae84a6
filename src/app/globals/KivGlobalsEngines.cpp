#include "app/globals/KivGlobals.h"
#include "img/adapter/IIMGInstance.h"
#include "model/timeline/IClip.h"
#include "render/IManager.h"
#include "render/IRender.h"

void KivGlobals::startEngines()
{
    _rmManager = _factory.renderManager();
    if (_rmManager)
        _rmManager->Initialize();
}

void KivGlobals::stopEngines()
{
    if (!_rmManager)
        return;
    getRMRender()->Shutdown();
    _rmManager->Shutdown();
}

std::shared_ptr<IMGAdapter::IIMGInstance> KivGlobals::getRMInstance() const
{
    return _rmManager ? _rmManager->GetInstance() : nullptr;
}

std::shared_ptr<RenderModel::IPlayer> KivGlobals::getRMPlayer() const
{
    return _rmManager ? _rmManager->GetPlayer() : nullptr;
}

std::shared_ptr<RenderModel::IRender> KivGlobals::getRMRender() const
{
    return _rmManager ? _rmManager->GetRender() : nullptr;
}

std::shared_ptr<RenderModel::ISourceProvider> KivGlobals::getRMSourceProvider() const
{
    return _rmManager ? _rmManager->GetSourceProvider() : nullptr;
}

void KivGlobals::replaceDefaultTextForClip(const ClipHandle& clip)
{
    const LibraryModel::AssetType type = clip->GetAssetType();
    const auto engine = getRMInstance();
    if (_isEnglish || !engine || (type != LibraryModel::atTitle && type != LibraryModel::atMontage))
        return;

    const auto scene = engine->GetSceneEdit();
    if (scene->CreateSceneFromString(clip->GetIMGXML()) == -1 || scene->GetObject("TextLayer", 0) == -1)
        return;
    constexpr const char* kPlaceholder = "Your Text Here";
    engine->GetTitlerFunctions()->ReplaceStringInTitle(kPlaceholder, Base::Localized(kPlaceholder));
    clip->SetIMGXML(scene->WriteSceneToString(""), false, false);
}
