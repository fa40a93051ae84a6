#include "img/engine/Transform.h"

namespace IMGEngine {

void Transform::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"Distance", Distance, 100.0, "slider,10,190,0.1", "Object", usageConstant},
        {"PositionX", PositionX, 0.0, "slider,-400,400,0.001,-4,4,0.001", "Position", usageKeyGroup},
        {"PositionY", PositionY, 0.0, "slider,-400,400,0.001,-4,4,0.001", "Position", usageKeyGroup},
        {"PositionZ", PositionZ, 0.0, "slider,-4200,3900,0.001,-100,200,0.001", "Position", usageKeyGroup},
        {"RotationX", RotationX, 0.0, "slider,-4000,4000,0.1,-720,720,0.1", "Rotation", usageKeyGroup},
        {"RotationY", RotationY, 0.0, "slider,-4000,4000,0.1,-720,720,0.1", "Rotation", usageKeyGroup},
        {"RotationZ", RotationZ, 0.0, "slider,-4000,4000,0.1,-720,720,0.1", "Rotation", usageKeyGroup},
        {"ScaleX", ScaleX, 1.0, "slider,0.001,10.0,0.001", "Scale", usageKeyGroup},
        {"ScaleY", ScaleY, 1.0, "slider,0.001,10.0,0.001", "Scale", usageKeyGroup},
        {"ScaleZ", ScaleZ, 1.0, "slider,0.001,10.0,0.001", "Scale", usageKeyGroup},
        {"PivotX", PivotX, 0.0, "slider,-40,40,0.001,-4,4,0.001", "Pivot", usageKeyGroup},
        {"PivotY", PivotY, 0.0, "slider,-40,40,0.001,-4,4,0.001", "Pivot", usageKeyGroup},
        {"PivotZ", PivotZ, 0.0, "slider,-4000,4000,0.001,-100,100,0.001", "Pivot", usageKeyGroup},
        {"LocalDepth", LocalDepth, false, "checkbox", "Depth", usageConstant},
        {"DepthTest", DepthTest, false, "checkbox", "Depth", usageConstant},
    });
    type.AllowParentConnection({"Scene", ctSceneToRoot});
    type.AllowParentConnection({ClassName, ctParentToChild});
}

} // namespace IMGEngine
