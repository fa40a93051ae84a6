#pragma once

#include <array>
#include <numbers>

namespace Nemo {

/// Degrees to radians. Deliberately not the exact quotient: stored scenes were made with these digits.
inline constexpr double kRadiansPerDegree = 0.0174532925;

/// The height that a camera sees at distance 1, for a vertical field of view in degrees.
double FrustumHeight(double fovY);

/// A 4x4 transform, stored row by row. Points are column vectors, so the translation is the fourth column.
/// Translate, Scale and the rotations multiply in on the right: the newest one acts on a point first.
struct Matrix {
    std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// The transform that applies this one and then `next`, that is, the product next * this.
    [[nodiscard]] Matrix Multiply(const Matrix& next) const;

    void Translate(double x, double y, double z);
    void Scale(double x, double y, double z);
    void RotateX(double degrees);
    void RotateY(double degrees);
    void RotateZ(double degrees);

    /// A camera looking down -z. Depth runs from 0 at `zNear` to 1 at `zFar`.
    void SetProjection(double fovY, double aspect, double zNear, double zFar, double offsetX, double offsetY);

    /// Inverts the upper-left 3x3 block and drops the translation, which is what normals need.
    void Inverse();
    void Transpose();

    bool operator==(const Matrix&) const = default;
};

} // namespace Nemo
