#include "img/engine/GraphFactory.h"

#include "base/Assert.h"
#include "img/engine/ObjectSize.h"
#include "img/engine/Placement.h"

#include <cmath>

namespace IMGEngine {
namespace {

constexpr double kDegreesPerRadian = 57.295827908797776;
/// Nearer to a right angle than this, the scale is read from the sine terms.
constexpr double kSmallestCosine = 0.001;

} // namespace

Matrix GraphFactory::GetTransformMatrix(long objectID, const Matrix& parent, double depthOffset) const
{
    const ObjectPtr object = GetObjectByID(objectID);
    KIV_ASSERT(object);
    const ObjectSize size(*object);
    const Placement placement(object->Parms());

    Matrix matrix = parent;
    matrix.Translate(0, 0, depthOffset);
    placement.Translate(matrix, size.width, size.height);
    placement.Rotate(matrix);
    placement.Scale(matrix);
    matrix.Scale(size.contentWidth, size.contentHeight, 1);
    placement.MovePivotToOrigin(matrix, size.width, size.height);
    matrix.Scale(size.width, size.height, 1);
    return matrix;
}

void GraphFactory::PositionObjectToMatrix(long objectID, const Matrix& matrix, double depthOffset)
{
    const ObjectPtr object = GetObjectByID(objectID);
    KIV_ASSERT(object);
    const ObjectSize size(*object);
    const double width = size.width * size.contentWidth;
    const double height = size.height * size.contentHeight;

    const double angle = std::atan2(matrix[1], matrix[0]);
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const bool useCosine = std::abs(cosine) > kSmallestCosine;

    const std::pair<const char*, double> values[] = {
        {"PositionX", matrix[12] / size.width},
        {"PositionY", matrix[13] / size.height},
        {"PositionZ", depthOffset - matrix[14]},
        {"ScaleX", useCosine ? matrix[0] / (width * cosine) : matrix[1] / (width * sine)},
        {"ScaleY", useCosine ? matrix[5] / (height * cosine) : matrix[4] / (-height * sine)},
        {"ScaleZ", matrix[10]},
        {"RotationZ", angle * kDegreesPerRadian},
    };
    for (const auto& [name, value] : values) {
        // An object without a size gives no answer for what counts in it.
        if (std::isfinite(value))
            object->Parms()[name].SetCalcValue(value);
    }
}

} // namespace IMGEngine
