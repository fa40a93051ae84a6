#pragma once

#include "img/engine/ImageProvider.h"

namespace IMGObjectsStandard {

/// An image whose name stands for a source that the host knows, not for a file.
class ImageImplicit : public IMGEngine::ImageProvider {
public:
    static constexpr char ClassName[] = "ImageImplicit";
    using MyType = IMGEngine::TypeOf<ImageImplicit, ImageProvider, IMGEngine::DoNotShowType>;
    static void InitializeType(MyType& type);

    ImageImplicit(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
