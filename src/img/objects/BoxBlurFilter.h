#pragma once

#include "img/objects/Filter.h"

namespace IMGObjectsStandard {

/// Blurs an image by separate amounts across and down. A new one blurs vertically only.
class BoxBlurFilter : public Filter {
public:
    static constexpr char ClassName[] = "BoxBlurFilter";
    using MyType = IMGEngine::TypeOf<BoxBlurFilter, Filter>;
    static void InitializeType(MyType& type);

    static inline IMGEngine::ParameterIndex AmountHorizontal, AmountVertical;

    BoxBlurFilter(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
