#include "app/globals/KivGlobals.h"
#include "base/Assert.h"
#include "img/adapter/IIMGInstance.h"
#include "model/timeline/IClip.h"
#include "render/IManager.h"
#include "render/IRender.h"

void KivGlobals::startEngines()
{
    _rmManager = _factory.renderManager();
    KIV_ASSERT(_rmManager);
    _rmManager->Initialize();
}

void KivGlobals::stopEngines()
{
    getRMRender()->Shutdown();
    _rmManager->Shutdown();
}

std::shared_ptr<IMGAdapter::IIMGInstance> KivGlobals::getRMInstance() const
{
    return _rmManager->GetInstance();
}

std::shared_ptr<RenderModel::IPlayer> KivGlobals::getRMPlayer() const
{
    return _rmManager->GetPlayer();
}

std::shared_ptr<RenderModel::IRender> KivGlobals::getRMRender() const
{
    return _rmManager->GetRender();
}

std::shared_ptr<RenderModel::ISourceProvider> KivGlobals::getRMSourceProvider() const
{
    return _rmManager->GetSourceProvider();
}

void KivGlobals::replaceDefaultTextForClip(const ClipHandle& clip)
{
    const LibraryModel::AssetType type = clip->GetAssetType();
    if (_isEnglish || (type != LibraryModel::atTitle && type != LibraryModel::atMontage))
        return;

    const auto engine = getRMInstance();
    const auto scene = engine->GetSceneEdit();
    if (scene->CreateSceneFromString(clip->GetIMGXML()) == -1 || scene->GetObject("TextLayer", 0) == -1)
        return;
    constexpr const char* kPlaceholder = "Your Text Here";
    engine->GetTitlerFunctions()->ReplaceStringInTitle(kPlaceholder, Base::Localized(kPlaceholder));
    clip->SetIMGXML(scene->WriteSceneToString(""), false, false);
}
