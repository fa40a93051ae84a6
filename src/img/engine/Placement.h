#pragma once

#include "img/engine/Matrix.h"

namespace IMGEngine {

class ParameterList;

/// The present position, rotation, scale and pivot of an object or a segment, as steps for a Matrix.
/// X and Y count in a width and height that the caller gives. Z points away from the camera, unlike the matrix's.
struct Placement {
    struct Vector {
        double x, y, z;
    };

    /// Reads the calc values by name, so any list will do.
    explicit Placement(const ParameterList& parameters);

    void Translate(Matrix& matrix, double width, double height) const;
    void Rotate(Matrix& matrix) const;
    void Scale(Matrix& matrix) const;
    void MovePivotToOrigin(Matrix& matrix, double width, double height) const;

    Vector position;
    Vector rotation;
    Vector scale;
    Vector pivot;
};

} // namespace IMGEngine
