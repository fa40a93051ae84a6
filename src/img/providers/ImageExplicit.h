#pragma once

#include "img/engine/ImageProvider.h"

namespace IMGObjectsStandard {

/// A picture or movie named by its path, or a template's drop zone. Its pixels come from outside the scene graph.
class ImageExplicit : public IMGEngine::ImageProvider {
public:
    static constexpr char ClassName[] = "ImageExplicit";
    using MyType = IMGEngine::TypeOf<ImageExplicit, ImageProvider, IMGEngine::DoNotShowType>;
    static void InitializeType(MyType& type);

    /// DropZone numbers a template's input and MarkIn is seconds into the media. The others are only stored.
    static inline IMGEngine::ParameterIndex DropZone, MarkIn, PreHoldTimeType, PreHold, PostHoldTimeType, PostHold,
        DateModified, IsPSD, LocationGUID, MaxTime;

    ImageExplicit(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
