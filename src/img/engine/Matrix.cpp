#include "img/engine/Matrix.h"

#include <cmath>

namespace IMGEngine {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kRadiansPerDegree = 0.0174532925;

enum Axis : size_t { X, Y, Z, W };

constexpr size_t At(size_t row, size_t column)
{
    return 4 * row + column;
}

} // namespace

Matrix Matrix::Multiply(const Matrix& other) const
{
    Matrix product;
    for (size_t row = X; row <= W; ++row) {
        for (size_t column = X; column <= W; ++column) {
            float sum = 0;
            for (size_t k = X; k <= W; ++k)
                sum += _m[At(row, k)] * other._m[At(k, column)];
            product._m[At(row, column)] = sum;
        }
    }
    return product;
}

void Matrix::Translate(double x, double y, double z)
{
    Matrix translation;
    translation._m[At(W, X)] = static_cast<float>(x);
    translation._m[At(W, Y)] = static_cast<float>(y);
    translation._m[At(W, Z)] = static_cast<float>(z);
    *this = translation.Multiply(*this);
}

void Matrix::Scale(double x, double y, double z)
{
    Matrix scale;
    scale._m[At(X, X)] = static_cast<float>(x);
    scale._m[At(Y, Y)] = static_cast<float>(y);
    scale._m[At(Z, Z)] = static_cast<float>(z);
    *this = scale.Multiply(*this);
}

void Matrix::RotateX(double degrees)
{
    Rotate(Y, Z, degrees);
}

void Matrix::RotateY(double degrees)
{
    Rotate(Z, X, degrees);
}

void Matrix::RotateZ(double degrees)
{
    Rotate(X, Y, degrees);
}

void Matrix::Rotate(size_t from, size_t to, double degrees)
{
    if (degrees == 0)
        return;

    const auto cosine = static_cast<float>(std::cos(degrees * kRadiansPerDegree));
    const auto sine = static_cast<float>(std::sin(degrees * kRadiansPerDegree));
    Matrix rotation;
    rotation._m[At(from, from)] = cosine;
    rotation._m[At(from, to)] = sine;
    rotation._m[At(to, from)] = -sine;
    rotation._m[At(to, to)] = cosine;
    *this = rotation.Multiply(*this);
}

bool Matrix::SetProjection(double fieldOfView, double aspect, double near, double far, double offsetX, double offsetY)
{
    const double top = near * std::tan(fieldOfView * kPi / 360);
    const double right = top * aspect;

    _m = {};
    _m[At(X, X)] = static_cast<float>(near / right);
    _m[At(Y, Y)] = static_cast<float>(near / top);
    _m[At(Z, X)] = static_cast<float>(offsetX);
    _m[At(Z, Y)] = static_cast<float>(offsetY);
    _m[At(Z, Z)] = static_cast<float>(far / (near - far));
    _m[At(Z, W)] = -1;
    _m[At(W, Z)] = static_cast<float>(near * far / (near - far));
    return true;
}

void Matrix::ProjectVertex(float& x, float& y, float& z) const
{
    const auto mapped = [this, x, y, z](Axis axis) {
        return x * _m[At(X, axis)] + y * _m[At(Y, axis)] + z * _m[At(Z, axis)] + _m[At(W, axis)];
    };
    const float w = mapped(W);
    x = mapped(X) / w * 0.5f + 0.5f;
    y = 1 - (mapped(Y) / w * 0.5f + 0.5f);
    z = mapped(Z) / w * 0.5f + 0.5f;
}

} // namespace IMGEngine
