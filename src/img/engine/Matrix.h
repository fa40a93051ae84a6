#pragma once

#include <array>
#include <cstddef>

namespace IMGEngine {

/// A 4x4 transform for row vectors: element 4r + c is row r, column c, and the translation lies in 12 to 14.
/// Every operation multiplies in front, so the one called last acts first on a point. Angles are in degrees.
class Matrix {
public:
    float operator[](size_t index) const { return _m[index]; }
    const float* GetElements() const { return _m.data(); }

    /// Answers this x `other`: the transform that applies this one first.
    [[nodiscard]] Matrix Multiply(const Matrix& other) const;

    void Translate(double x, double y, double z);
    void Scale(double x, double y, double z);
    void RotateX(double degrees);
    void RotateY(double degrees);
    void RotateZ(double degrees);

    /// Replaces the matrix by a perspective looking down -z, with depth 0 at the near plane and 1 at the far one.
    bool SetProjection(double fieldOfView, double aspect, double near, double far, double offsetX, double offsetY);

    /// Maps a point to the view, which runs from (0, 0) at the top left to (1, 1).
    /// A point on the camera plane comes out infinite.
    void ProjectVertex(float& x, float& y, float& z) const;

private:
    /// Turns the axis `from` towards the axis `to`.
    void Rotate(size_t from, size_t to, double degrees);

    std::array<float, 16> _m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

} // namespace IMGEngine
