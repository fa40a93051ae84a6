#include "app/storyline/TemplateScene.h"

#include "app/globals/KivGlobals.h"
#include "img/adapter/IIMGInstance.h"
#include "model/timeline/IClip.h"

TemplateScene::TemplateScene(ClipHandle clip)
    : _clip(std::move(clip))
    , _engine(globals().getRMInstance())
{
    _isLoaded = _engine->GetSceneEdit()->CreateSceneFromString(_clip->GetIMGXML()) != -1;
}

long TemplateScene::firstObject(const char* kind) const
{
    return _isLoaded ? _engine->GetSceneEdit()->GetObject(kind, 0) : -1;
}

std::shared_ptr<IMGAdapter::IIMGTextLayer> TemplateScene::textLayer() const
{
    const auto object = _engine->GetSceneEdit()->GetObjectByID(firstObject("TextLayer"));
    return object ? object->GetTextLayer() : nullptr;
}

std::optional<std::string> TemplateScene::text() const
{
    const auto layer = textLayer();
    return layer ? std::optional(layer->GetText()) : std::nullopt;
}

bool TemplateScene::setText(const std::string& text)
{
    const auto layer = textLayer();
    if (layer)
        layer->ReplaceText(text);
    return layer != nullptr;
}

bool TemplateScene::showsPicture() const
{
    const long plane = firstObject("Plane");
    return plane != -1 && _engine->GetParmBool(plane, "Visible");
}

void TemplateScene::showPicture()
{
    if (const long plane = firstObject("Plane"); plane != -1)
        _engine->SetParmBool(plane, "Visible", true);
}

void TemplateScene::store()
{
    if (_isLoaded)
        _clip->SetIMGXML(_engine->GetSceneEdit()->WriteSceneToString(""), true, false);
}
