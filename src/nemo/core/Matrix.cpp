#include "nemo/core/Matrix.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace Nemo {
namespace {

constexpr double kPi = 3.14159265358979;

constexpr size_t At(size_t row, size_t column)
{
    return 4 * row + column;
}

enum Axis : size_t { X, Y, Z };

/// Multiplies in the rotation that turns the axis `from` towards the axis `to`.
void Rotate(Matrix& matrix, Axis from, Axis to, double degrees)
{
    if (degrees == 0)
        return;

    const auto cosine = float(std::cos(degrees * kRadiansPerDegree));
    const auto sine = float(std::sin(degrees * kRadiansPerDegree));
    Matrix rotation;
    rotation.m[At(from, from)] = cosine;
    rotation.m[At(from, to)] = -sine;
    rotation.m[At(to, from)] = sine;
    rotation.m[At(to, to)] = cosine;
    matrix = rotation.Multiply(matrix);
}

} // namespace

double FrustumHeight(double fovY)
{
    return 2 * std::tan(fovY / 360 * kPi);
}

Matrix Matrix::Multiply(const Matrix& next) const
{
    Matrix product;
    for (size_t row = 0; row < 4; ++row) {
        for (size_t column = 0; column < 4; ++column) {
            float sum = 0;
            for (size_t k = 0; k < 4; ++k)
                sum += next.m[At(row, k)] * m[At(k, column)];
            product.m[At(row, column)] = sum;
        }
    }
    return product;
}

void Matrix::Translate(double x, double y, double z)
{
    Matrix translation;
    translation.m[At(X, 3)] = float(x);
    translation.m[At(Y, 3)] = float(y);
    translation.m[At(Z, 3)] = float(z);
    *this = translation.Multiply(*this);
}

void Matrix::Scale(double x, double y, double z)
{
    Matrix scale;
    scale.m[At(X, X)] = float(x);
    scale.m[At(Y, Y)] = float(y);
    scale.m[At(Z, Z)] = float(z);
    *this = scale.Multiply(*this);
}

void Matrix::RotateX(double degrees)
{
    Rotate(*this, Y, Z, degrees);
}

void Matrix::RotateY(double degrees)
{
    Rotate(*this, Z, X, degrees);
}

void Matrix::RotateZ(double degrees)
{
    Rotate(*this, X, Y, degrees);
}

void Matrix::SetProjection(double fovY, double aspect, double zNear, double zFar, double offsetX, double offsetY)
{
    const double height = zNear * FrustumHeight(fovY);
    const double width = height * aspect;

    m = {};
    m[At(0, 0)] = float(2 * zNear / width);
    m[At(0, 2)] = float(offsetX);
    m[At(1, 1)] = float(2 * zNear / height);
    m[At(1, 2)] = float(offsetY);
    m[At(2, 2)] = float(zFar / (zNear - zFar));
    m[At(2, 3)] = float(zNear * zFar / (zNear - zFar));
    m[At(3, 2)] = -1;
}

void Matrix::Inverse()
{
    // Taking rows and columns cyclically gives each cofactor its sign.
    const auto cofactor = [this](size_t row, size_t column) {
        const auto element = [&](size_t down, size_t right) { return m[At((row + down) % 3, (column + right) % 3)]; };
        return element(1, 1) * element(2, 2) - element(1, 2) * element(2, 1);
    };
    const float determinant = m[0] * cofactor(0, 0) + m[1] * cofactor(0, 1) + m[2] * cofactor(0, 2);

    Matrix inverse;
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            inverse.m[At(row, column)] = cofactor(column, row) / determinant;
            inverse.m[At(3, column)] -= m[At(3, row)] * inverse.m[At(row, column)];
        }
    }
    *this = inverse;
}

void Matrix::Transpose()
{
    for (size_t row = 1; row < 4; ++row) {
        for (size_t column = 0; column < row; ++column)
            std::swap(m[At(row, column)], m[At(column, row)]);
    }
}

} // namespace Nemo
