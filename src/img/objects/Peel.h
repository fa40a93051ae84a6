#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A picture that curls away like a turning page, with a colour or one of two images on its back.
class Peel : public Geometry {
public:
    static constexpr char ClassName[] = "Peel";
    using MyType = IMGEngine::TypeOf<Peel, Geometry>;
    static void InitializeType(MyType& type);

    /// Direction and CurlAmount are degrees. BTex follows BackSide at creation only; UseBackColor and UseBackImage
    /// follow it always, as calc values.
    static inline IMGEngine::ParameterIndex Progress, Radius, Direction, CurlAmount, BackSide, BackColorRed,
        BackColorGreen, BackColorBlue, BTex, UseBackColor, UseBackImage;

    Peel(long objectID, const IMGEngine::ObjectTypePtr& type);

    bool Initialize(bool create) override;
    bool ObserverUpdate(IMGEngine::EventType event, const IMGEngine::ObjectPtr& sender,
                        const IMGEngine::ObjectPtr& source, const std::string& parmName) override;
};

} // namespace IMGObjectsStandard
