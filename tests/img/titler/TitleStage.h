#pragma once

#include "img/engine/Stage.h"
#include "img/objects/GlyphShader.h"
#include "img/objects/Material.h"
#include "img/objects/Scene.h"
#include "img/providers/ImageChecker.h"
#include "img/providers/ImageGlyphCache2.h"
#include "img/providers/ImageTextLayer.h"
#include "img/titler/Detail.h"
#include "img/titler/Font.h"
#include "img/titler/GroupLayer.h"
#include "img/titler/Look.h"
#include "img/titler/MediaLayer.h"
#include "img/titler/RollAndCrawl.h"
#include "img/titler/ShapeLayer.h"
#include "img/titler/TextLayer.h"

namespace IMGObjectsStandard {

using namespace IMGEngine;

/// A scene of 720 x 480 with a font of 36 points, in which layers are rebuilt before each frame as in playback.
class TitleStage : public Stage {
protected:
    TitleStage()
        : Stage({Scene::MyType::ConstructType, Material::MyType::ConstructType, GlyphShader::MyType::ConstructType,
                 ImageChecker::MyType::ConstructType, ImageGlyphCache2::MyType::ConstructType,
                 ImageTextLayer::MyType::ConstructType, Detail::MyType::ConstructType, Font::MyType::ConstructType,
                 GroupLayer::MyType::ConstructType, Look::MyType::ConstructType, MediaLayer::MyType::ConstructType,
                 RollAndCrawl::MyType::ConstructType, ShapeLayer::MyType::ConstructType,
                 TextLayer::MyType::ConstructType})
    {
        graph->SetDefaultObjectTime({0, 10});
        SetRaster(720, 480);
        font = Add("Font", scene, {{"PointsHeight", 36}});
    }

    void SetRaster(long width, long height) const
    {
        Set(scene, {{"SceneWidth", width}, {"SceneHeight", height}, {"ScenePixelAspect", 1.0}});
        graph->SetResolution(width, height, 1);
    }

    ObjectPtr AddLook(long detailCount) const
    {
        const ObjectPtr look = Add("Look", scene);
        while (detailCount-- > 0)
            Add("Detail", look);
        return look;
    }

    ObjectPtr AddTitle(const std::string& text, const ObjectPtr& look) const
    {
        const ObjectPtr layer =
            Add("TextLayer", scene, {{"CurrentFontID", font->GetObjectID()}, {"CurrentLookID", look->GetObjectID()}});
        Text(layer).InsertString(text, kNoID, kNoID, 0, 0);
        return layer;
    }

    static ITextLayer& Text(const ObjectPtr& layer) { return *layer->FindInterface<ITextLayer>(); }
    static ObjectPtr DetailOf(const ObjectPtr& look, long index)
    {
        return look->GetChildObjects(ctLookToDetail).at(index);
    }
    static long MaterialCount(const ObjectPtr& layer) { return layer->Children().GetCount(ctObjectToMaterial); }

    /// Behaviours take each pass before the layers that they drive.
    static void Play(GraphFactory& factory, double time = 0)
    {
        factory.SetCurrentTime(time);
        for (const ObjectPtr& object : factory.GetObjects()) {
            if (!object->IsDestroyed() && object->NeedRebuild())
                object->Rebuild();
        }
        for (const auto pass : {&Object::Prepare, &Object::PreProcess, &Object::Process, &Object::PostProcess}) {
            std::vector<ObjectPtr> objects = factory.GetObjects();
            std::ranges::stable_partition(objects, [](const auto& object) { return object->IsKindOf("Behavior"); });
            for (const ObjectPtr& object : objects) {
                if (!object->IsDestroyed())
                    ((*object).*pass)();
            }
        }
    }

    void Play(double time = 0) const { Play(*graph, time); }

    ObjectPtr font;
};

} // namespace IMGObjectsStandard
