#pragma once

#include "img/objects/Geometry.h"

namespace IMGObjectsStandard {

/// A picture in a rectangle inside the frame, with soft edges, rounded corners, a border and a drop shadow.
class PIP : public Geometry {
public:
    static constexpr char ClassName[] = "PIP";
    using MyType = IMGEngine::TypeOf<PIP, Geometry>;
    static void InitializeType(MyType& type);

    /// PipX and PipY are 0.5 at the centre. PipRotation does not reach the render node. Neither do values at their
    /// default, and for ShadowDirection and ShadowSoftness the node has other defaults: 0.
    static inline IMGEngine::ParameterIndex PipX, PipY, PipWidth, PipHeight, PipRotation, Softness, CornerRadius,
        GlobalOpacity, BorderSize, BorderSoftness, BorderRed, BorderGreen, BorderBlue, BorderOpacity, ShadowOffset,
        ShadowDirection, ShadowSoftness, ShadowRed, ShadowGreen, ShadowBlue, ShadowOpacity;

    PIP(long objectID, const IMGEngine::ObjectTypePtr& type);
};

} // namespace IMGObjectsStandard
