#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A title layer that shows a picture or a movie: a plane that passes its two images on to its material.
/// It owns those images, and destroys them with its other dependents.
class MediaLayer : public Geometry {
public:
    static constexpr char ClassName[] = "MediaLayer";
    using MyType = IMGEngine::TypeOf<MediaLayer, Geometry, IMGEngine::ObserveSelf>;
    static void InitializeType(MyType& type);

    /// The first two are object ids of image providers: the picture and its mask.
    static inline IMGEngine::ParameterIndex FillImage, ShapeImage, Adjust43X;

    MediaLayer(long objectID, const IMGEngine::ObjectTypePtr& type);

    bool DestroyDependents() override;
    bool Initialize(bool create) override;
    bool SerializeFixup(IMGEngine::IFixupCallback* fixup) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;
};

} // namespace IMGObjectsStandard
