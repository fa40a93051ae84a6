#include "img/engine/Placement.h"

#include "img/engine/ParameterList.h"

namespace IMGEngine {
namespace {

Placement::Vector ReadVector(const ParameterList& parameters, const std::string& name)
{
    const auto read = [&](char axis) { return parameters[name + axis].GetCalcValue().AsDouble(); };
    return {read('X'), read('Y'), read('Z')};
}

} // namespace

Placement::Placement(const ParameterList& parameters)
    : position(ReadVector(parameters, "Position"))
    , rotation(ReadVector(parameters, "Rotation"))
    , scale(ReadVector(parameters, "Scale"))
    , pivot(ReadVector(parameters, "Pivot"))
{
}

void Placement::Translate(Matrix& matrix, double width, double height) const
{
    matrix.Translate(width * position.x, height * position.y, -position.z);
}

void Placement::Rotate(Matrix& matrix) const
{
    matrix.RotateX(-rotation.x);
    matrix.RotateY(-rotation.y);
    matrix.RotateZ(rotation.z);
}

void Placement::Scale(Matrix& matrix) const
{
    matrix.Scale(scale.x, scale.y, scale.z);
}

void Placement::MovePivotToOrigin(Matrix& matrix, double width, double height) const
{
    matrix.Translate(-0.5 * width * pivot.x, -0.5 * height * pivot.y, pivot.z);
}

} // namespace IMGEngine
